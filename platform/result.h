#pragma once
// A value or the reason there is none. Loading pictures, reading stores and files can fail
// for reasons the caller reports or deliberately ignores; either way it must see them.

#include "kelvoexport.h"

#include <QString>
#include <utility>
#include <variant>

namespace kelvo {

/// Why an operation failed, in words for a user or a log.
struct KELVO_EXPORT Error {
    /// The reason, naming the key, file or value concerned.
    QString message;
};

/// A Result's storage and questions; Status is this for operations that only succeed or fail.
template <typename T>
class ResultBase {
public:
    /// A success holding the value.
    ResultBase(T value) : state_(std::move(value)) {}
    /// A failure holding the reason.
    ResultBase(Error error) : state_(std::move(error)) {}

    /// Whether the operation succeeded.
    bool ok() const { return state_.index() == 0; }
    /// The same as ok().
    explicit operator bool() const { return ok(); }

    ///@{
    /// The value of a success; only for a successful result.
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    ///@}

    /// The reason of a failure; only for a failed result.
    const QString& error() const { return std::get<1>(state_).message; }

private:
    std::variant<T, Error> state_;
};

/// A value must be looked at, so dropping one is a warning.
template <typename T>
class [[nodiscard]] Result : public ResultBase<T> {
public:
    using ResultBase<T>::ResultBase;
};

/// For operations that only succeed or fail. A setter's status is there for callers that check it,
/// as a widget's setters are: ignoring it (as most programs do) is not a mistake worth a warning.
struct Done {};
/// The outcome of an operation that has no value: success, or an Error that says why not.
using Status = ResultBase<Done>;
/// A successful Status.
inline Status ok() { return Done{}; }
/// A failure with the given reason, for returning as a Result or a Status.
inline Error fail(QString message) { return Error{std::move(message)}; }

}  // namespace kelvo
