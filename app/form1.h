#pragma once
// Form1, the button tester: the button KC and one editor for each of its settings, wired one way
// from editor to button, and the events monitor beside it.

#include "kelvoclick.h"
#include "testerrows.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace kelvo {

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    KelvoClick* button() const { return kc_; }

    // The open-file dialog; tests replace it. Returns the chosen path, or an empty text after a cancel.
    using OpenDialog = std::function<QString()>;
    void setOpenDialog(OpenDialog dialog) { openDialog_ = std::move(dialog); }
    static QString ShowOpenDialog();
    // The title, mode and filters ShowOpenDialog gives its dialog.
    static void SetUpOpenDialog(QFileDialog& dialog);

    // The unobtrusive line where the window reports what it could not do.
    QString statusText() const;

    // The events monitor's text, each entry ended by CR LF.
    QString eventLog() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildRow(const tester::Row& row, int column, int index);
    void wireSwitch(QComboBox* combo, Prop prop);
    void wireEnumeration(QComboBox* combo, Prop prop);
    void wireNumber(QLineEdit* box, int lower, int upper, std::function<void(double)> apply);
    void wirePicture(QLineEdit* pathBox, QWidget* button, Prop prop);
    void report(Prop prop, const Status& status);
    void buildEventsColumn();
    void connectEventsMonitor();
    void logEvent(const char* name, bool clickFamily);
    bool eventFilter(QObject* watched, QEvent* event) override;

    KelvoClick* kc_ = nullptr;
    QLabel* status_ = nullptr;
    QPlainTextEdit* events_ = nullptr;
    QRadioButton* allEvents_ = nullptr;
    QImage background_;
    // Per column: how far it sits right of its designed place, and its combos' width (pixels).
    static constexpr int kComboWidthTwips = 1815;
    std::array<int, 3> columnShifts_{};
    std::array<int, 3> comboWidths_{};
    OpenDialog openDialog_ = &Form1::ShowOpenDialog;
};

// Pixels from the twips the design is laid out in.
constexpr int Px(int twips) { return (twips + 7) / 15; }

}  // namespace kelvo
