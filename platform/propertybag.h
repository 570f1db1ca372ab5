#pragma once
// The host's property store: typed values under keys, kept in the order written. Reads take a
// default for a missing key; writes take a default and store nothing when the value equals it.
// The store has an in-memory form and a human-readable text form, one "Key = value" per line:
//
//   # comment
//   Caption = "&Kelvo Click"          string, with \" \\ \n \r \t escapes
//   Enabled = True                    Boolean (True / False)
//   CaptionColor = 16777215           32-bit integer
//   FadeDelay = 75.0                  real number (always has a point or an exponent)
//   Font = Font("MS Sans Serif", 8.25, Bold, Italic, Underline, Strikeout)   flags optional
//   PicNormal = Picture()             the empty picture
//   MouseIcon = Picture(Cursor, 16, 16, "iVBORw0KGgo...")   kind, hot spot, PNG as base64

#include "picture.h"
#include "result.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <variant>
#include <vector>

namespace kelvo {

/// A font as properties and stored files hold it: face name, size in points and style flags.
struct KELVO_EXPORT FontValue {
    /// The face name.
    QString name = QStringLiteral("MS Sans Serif");
    /// The size in points.
    double size = 8.25;  // points
    ///@{
    /// The style flags.
    bool bold = false, italic = false, underline = false, strikeout = false;
    ///@}
    /// Same face, size and flags.
    friend bool operator==(const FontValue&, const FontValue&) = default;
};

/// One value a property store holds.
using PropertyValue = std::variant<bool, std::int32_t, double, QString, FontValue, Picture>;

/// The host's property store: keys with typed values, in the order first written, readable and writable as text.
class KELVO_EXPORT PropertyBag {
public:
    ///@{
    /// A missing key gives the default. A stored value of another type fails, naming the key,
    /// except that numbers convert among Boolean, integer and real (reals round ties to even).
    Result<bool> readBool(const QString& key, bool defaultValue) const;
    Result<std::int32_t> readInt(const QString& key, std::int32_t defaultValue) const;
    Result<double> readDouble(const QString& key, double defaultValue) const;
    Result<QString> readString(const QString& key, const QString& defaultValue) const;
    Result<FontValue> readFont(const QString& key, const FontValue& defaultValue) const;
    Result<OptionalPicture> readPicture(const QString& key, const OptionalPicture& defaultValue) const;
    ///@}

    /// Stores the value unless it equals the default; a stored key keeps its place, a new one goes last.
    /// A value equal to its default removes an earlier stored value of the key.
    void write(const QString& key, const PropertyValue& value, const std::optional<PropertyValue>& defaultValue);
    /// An absent picture is not written.
    void writePicture(const QString& key, const OptionalPicture& value, const OptionalPicture& defaultValue);

    /// Whether a value is stored under the key.
    bool contains(const QString& key) const;
    /// The stored keys, in the order first written.
    QStringList keys() const;  // in the order first written
    /// The value stored under the key; nullptr when there is none.
    const PropertyValue* find(const QString& key) const;
    /// Whether nothing is stored.
    bool isEmpty() const { return entries_.empty(); }

    /// The store as text, one "Key = value" line per entry.
    QString toText() const;
    /// Fails on a malformed line, naming its number.
    static Result<PropertyBag> fromText(const QString& text);

    /// Writes the store's text to a file; fails with the file's name and the reason.
    Status saveFile(const QString& fileName) const;
    /// Reads a store from a file written by saveFile; fails on an unreadable file or a malformed line.
    static Result<PropertyBag> loadFile(const QString& fileName);

private:
    std::vector<std::pair<QString, PropertyValue>> entries_;
};

}  // namespace kelvo
