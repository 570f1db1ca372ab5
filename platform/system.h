#pragma once
// The seam between the controls and the outside world: pointer, windows under a point, time,
// pauses, pending events, random numbers, environment, screen metrics. Tests install a double
// with SetSystem and drive every control without a real pointer, clock or sleep.

#include <QPoint>
#include <QString>
#include <cstdint>

class QWidget;

namespace kelvo {

class System {
public:
    virtual ~System() = default;

    virtual QPoint cursorPos() = 0;                       // screen pixels
    virtual QWidget* widgetAt(QPoint screenPos) = 0;      // the top-most widget whose shape holds the point
    virtual std::int64_t milliseconds() = 0;              // monotonic clock
    virtual void sleep(int milliseconds) = 0;             // pauses the calling thread
    virtual void processEvents() = 0;                     // lets pending events run
    virtual double random() = 0;                          // uniform in [0, 1)
    virtual QString environment(const QString& name) = 0; // empty when unset
    virtual int twipsPerPixelX() { return 15; }
    virtual int twipsPerPixelY() { return 15; }
};

// The real system, on Qt.
class QtSystem : public System {
public:
    QPoint cursorPos() override;
    QWidget* widgetAt(QPoint screenPos) override;
    std::int64_t milliseconds() override;
    void sleep(int milliseconds) override;
    void processEvents() override;
    double random() override;
    QString environment(const QString& name) override;
};

// The real system without its pauses, for recording and measuring animations frame by frame.
class NoPausesSystem : public QtSystem {
public:
    void sleep(int) override {}
};

// The system every control uses; the real one unless a test installed another.
System& system();
// Installs `replacement` (not owned) and returns the previous one; nullptr restores the real system.
System* SetSystem(System* replacement);

inline constexpr int kTwipsPerPixel = 15;

}  // namespace kelvo
