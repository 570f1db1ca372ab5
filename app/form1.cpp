#include "form1.h"

#include "color.h"
#include "fonts.h"
#include "kelvocolorpicker.h"
#include "picture.h"
#include "propertybag.h"
#include "resources.h"

#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <algorithm>

namespace kelvo {

namespace {

constexpr QRgb kBackColor = 0xFF3A8EB2;  // RGB(58, 142, 178)
const QString kMonitorFont = QStringLiteral("MS Sans Serif");

QFont designFont(bool bold) {
    FontValue v{kMonitorFont, 8.25};
    v.bold = bold;
    return MakeFont(v);
}

// Makes a combo editable without a completer. Qt gives an editable combo a completer over its
// list, and building one (a proxy model wired to the list) costs several times the rest of the
// combo; the window has dozens and wants none. A line edit that already has a completer keeps it,
// so a bare one stands in until the combo has taken the line edit, and then goes.
void MakeEditableWithoutCompleter(QComboBox& combo) {
    auto* edit = new QLineEdit(&combo);
    const QPointer<QCompleter> standIn = new QCompleter(edit);
    edit->setCompleter(standIn);
    combo.setLineEdit(edit);
    combo.setCompleter(nullptr);  // may delete the stand-in itself
    delete standIn.data();
}

QString memberText(std::string_view name, int value) {
    return QString::fromLatin1(name.data(), qsizetype(name.size())) + QStringLiteral(" = ") + QString::number(value);
}

// The list items of an enumeration combo: each member, " = " and its value.
QStringList enumerationItems(const PropertyInfo& info) {
    QStringList items;
    if (std::ranges::find(kSoundSlotRows, IdOf(info)) != kSoundSlotRows.end()) {
        for (std::size_t i = 0; i < SoundSlot::count; ++i) items << memberText(SoundSlot::names[i], SoundSlot::values[i]);
        return items;
    }
    for (std::size_t i = 0; i < info.members.size(); ++i) items << memberText(info.members[i], int(i));
    return items;
}

// The list items of a row edited by a combo, or nothing for the other rows.
std::optional<QStringList> comboItems(const tester::Row& row) {
    if (!row.prop) return std::nullopt;
    const PropertyInfo& info = InfoOf(*row.prop);
    if (info.kind == Kind::Bool) return QStringList{QStringLiteral("True"), QStringLiteral("False")};
    if ((info.kind == Kind::Enum || info.kind == Kind::Int16) && !info.has(prop::Ranged)) return enumerationItems(info);
    return std::nullopt;
}

// Combos start as wide as designed and widen to show their longest item in the font and style the
// window really has; a column's combos share one width. The next columns move right by what a
// column's combos then need beyond the room the design left, keeping at least this gap before
// the next labels, so nothing overlaps and every column stays aligned.
constexpr int kColumnGapPx = 6;

// The colour rows' pickers: their captions, and their start colours in the order the load step
// gives them.
struct PickerRow {
    Prop prop;
    const char* caption;
    OleColor start;
};
constexpr PickerRow kPickerRows[] = {
    {Prop::ArrowColor, "Arrow Color", 0x00FFFFFF},
    {Prop::BorderColor, "Border Color", 0x00000000},
    {Prop::CaptionColor, "Caption Color", 0x00FFFFFF},
    {Prop::CaptionShadowColor, "Caption Shadow Color", 0x00404040},
    {Prop::GradientDown1, "Gradient Down 1", 0x0000FF00},
    {Prop::GradientDown2, "Gradient Down 2", 0x0000FFFF},
    {Prop::GradientNormal1, "Gradient Normal 1", 0x000000FF},
    {Prop::GradientNormal2, "Gradient Normal 2", 0x0000FFFF},
    {Prop::GradientOver1, "Gradient Over 1", 0x00FF0000},
    {Prop::GradientOver2, "Gradient Over 2", 0x000000FF},
    {Prop::MaskColor, "Mask Color", 0x00000000},
    {Prop::ShadowColor, "Shadow Color", 0x00000000},
    {Prop::TintColor, "Tint Color", 1500000},  // RGB(96, 227, 22)
};

const PickerRow* pickerRowOf(Prop prop) {
    for (const PickerRow& row : kPickerRows)
        if (row.prop == prop) return &row;
    return nullptr;
}

PropertyBag designTimeData() {
    QFile file(QStringLiteral(":/kelvo/design/KC.kcp"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    auto bag = PropertyBag::fromText(QString::fromUtf8(file.readAll()));
    return bag ? *bag : PropertyBag();
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kelvo Controls - Button Tester"));
    setFixedSize(960, 674);
    // The window's font is the controls' ambient font: the designed face under its designed name.
    setFont(HostFont(FontValue{kMonitorFont, 8.25}));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(kBackColor));
    setPalette(pal);
    // The picture covers the window; the paint event fills only what it leaves uncovered, so the
    // window is not filled first only to be painted over.
    setAttribute(Qt::WA_OpaquePaintEvent);
    background_.load(QStringLiteral(":/kelvo/picture/BACKGROUND.jpg"));
    if (auto icon = LoadResourceIcon(QStringLiteral("AAA"))) setWindowIcon(*icon);

    // The button first, so every editor can be wired to it; it reads its design-time data like any
    // loaded control, and its first drawing comes from its first resize.
    const PropertyBag design = designTimeData();
    kc_ = new KelvoClick(this);
    kc_->setObjectName(QStringLiteral("KC"));
    (void)kc_->ReadProperties(design);
    kc_->setGeometry(Px(11955), Px(5160), 134, 50);
    const QString toolTip = design.readString(QStringLiteral("ToolTipText"), QString()).value();
    kc_->setToolTip(toolTip);

    const auto& columns = tester::Columns();
    // One measuring combo for every list: an editable combo is costly to make, and the window
    // has dozens of lists.
    QComboBox probe(this);
    MakeEditableWithoutCompleter(probe);
    probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (int c = 0; c < int(columns.size()); ++c) {
        comboWidths_[c] = Px(kComboWidthTwips);
        for (const tester::Row& row : columns[c]) {
            const auto items = comboItems(row);
            if (!items) continue;
            probe.clear();
            probe.addItems(*items);
            comboWidths_[c] = std::max(comboWidths_[c], probe.sizeHint().width());
        }
        if (c + 1 < int(columns.size())) {
            const int right = Px(tester::kLabelLeftTwips[c] + tester::kEditorOffsetTwips) + columnShifts_[c] + comboWidths_[c];
            columnShifts_[c + 1] = std::max(columnShifts_[c], right + kColumnGapPx - Px(tester::kLabelLeftTwips[c + 1]));
        }
    }
    for (int c = 0; c < int(columns.size()); ++c)
        for (int r = 0; r < tester::kRowsPerColumn; ++r) buildRow(columns[c][r], c, r);
    findChild<QLineEdit*>(QStringLiteral("txtToolTipText"))->setText(toolTip);
    // The load step: each picker's start colour, in table order. A set from code raises no picker
    // event, so neither the swatches nor the button change until each picker's first hover tick.
    for (const PickerRow& row : kPickerRows)
        if (auto* picker = findChild<KelvoColorPicker*>(QStringLiteral("kcp") + InfoOf(row.prop).nameString()))
            (void)picker->setColorValue(row.start);
    buildEventsColumn();
    connectEventsMonitor();
}

void Form1::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The opaque controls leave a region of many rectangles to paint. Qt copies a picture straight
    // only into a rectangular clip; into the whole region it would blend it span by span, on
    // threads it starts for the purpose, so each rectangle is painted by itself.
    const QRect picture(QPoint(), background_.size());  // unscaled from the top left; the window shows 960 × 674 of it
    for (const QRect& area : event->region()) {
        painter.setClipRect(area);
        const QRect shown = area & picture;
        if (shown != area) painter.fillRect(area, palette().window());
        if (!shown.isEmpty()) painter.drawImage(shown.topLeft(), background_, shown);
    }
}

void Form1::SetUpOpenDialog(QFileDialog& dialog) {
    dialog.setWindowTitle(QStringLiteral("Select A File To Open"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Each name already lists its patterns for the user; the patterns the dialog filters by follow
    // in a second pair of brackets, which the dialog is told to keep out of sight so the list does
    // not say everything twice.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters{
        QStringLiteral("Image Files (*.BMP,*.GIF,*.JPG) (*.bmp *.gif *.jpg)"),
        QStringLiteral("Icons and Cursors (*.ICO, *.CUR) (*.ico *.cur)"),
        QStringLiteral("All Files (*.*) (*)"),
    };
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
}

QString Form1::ShowOpenDialog() {
    QFileDialog dialog;
    SetUpOpenDialog(dialog);
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
}

QString Form1::statusText() const { return status_->text(); }

void Form1::report(Prop prop, const Status& status) {
    const auto name = InfoOf(prop).name;
    status_->setText(status ? QString()
                            : QStringLiteral("%1 unchanged: %2").arg(QString::fromLatin1(name.data(), qsizetype(name.size())), status.error()));
}

void Form1::buildRow(const tester::Row& row, int column, int index) {
    const int top = tester::kFirstRowTopTwips + (tester::kLastRowTopTwips - tester::kFirstRowTopTwips) * index / (tester::kRowsPerColumn - 1);
    const int labelLeft = tester::kLabelLeftTwips[column], editorLeft = labelLeft + tester::kEditorOffsetTwips;
    const int shift = columnShifts_[column];
    auto* label = new QLabel(QString::fromLatin1(row.label), this);
    label->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(row.editor).mid(3));
    label->setFont(designFont(true));
    label->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    label->setGeometry(Px(labelLeft) + shift, Px(top), Px(1965), Px(330));

    const QString design = QString::fromUtf8(row.design);
    const QString name = QString::fromLatin1(row.editor);

    auto numberBox = [&](int width) {
        auto* box = new QLineEdit(design, this);
        box->setObjectName(name);
        box->setGeometry(Px(editorLeft) + shift, Px(top), Px(width), Px(285));
        return box;
    };
    if (row.host != tester::Host::None) {
        if (row.host == tester::Host::ToolTip) {
            auto* box = numberBox(1800);
            connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { kc_->setToolTip(text); });
            return;
        }
        const bool width = row.host == tester::Host::Width;
        wireNumber(numberBox(570), 1, 200, [this, width](double v) {
            const int pixels = RoundEven(v);
            if (width) kc_->resize(pixels, kc_->height());
            else kc_->resize(kc_->width(), pixels);
        });
        return;
    }

    const PropertyInfo& info = InfoOf(*row.prop);
    switch (info.kind) {
    case Kind::Bool:
    case Kind::Enum:
    case Kind::Int16:
    case Kind::Int32:
        if (!info.has(prop::Ranged)) {
            auto* combo = new QComboBox(this);
            combo->setObjectName(name);
            // Typed text is never applied (only picks are), so Return in the edit field must neither
            // pick the item whose text was typed nor add the text to the list; completing the
            // typing to an item would only suggest otherwise.
            MakeEditableWithoutCompleter(*combo);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->installEventFilter(this);
            combo->lineEdit()->installEventFilter(this);
            combo->addItems(*comboItems(row));
            // The design-time text is one of the items; making it the current one keeps the arrow
            // keys and the open list in step with what is shown.
            combo->setCurrentIndex(combo->findText(design));
            // The start of the text names the item, so it is what shows, at start and after every
            // pick (the combo would leave the cursor, and so the view, at the end).
            combo->lineEdit()->setCursorPosition(0);
            connect(combo, &QComboBox::currentIndexChanged, combo, [combo] { combo->lineEdit()->setCursorPosition(0); });
            combo->setGeometry(Px(editorLeft) + shift, Px(top), comboWidths_[column], Px(315));
            if (info.kind == Kind::Bool) wireSwitch(combo, IdOf(info));
            else wireEnumeration(combo, IdOf(info));
            return;
        }
        [[fallthrough]];
    case Kind::Float: {
        const Prop prop = IdOf(info);
        const bool int16 = info.kind == Kind::Int16;
        wireNumber(numberBox(570), info.lo, info.hi, [this, prop, int16](double v) {
            (void)kc_->setProperty(prop, int16 ? Value(std::int32_t(RoundEven(v))) : Value(double(float(v))));
        });
        return;
    }
    case Kind::String: {
        auto* box = numberBox(1800);
        const Prop prop = IdOf(info);
        connect(box, &QLineEdit::textChanged, this, [this, prop](const QString& text) { (void)kc_->setProperty(prop, text); });
        return;
    }
    case Kind::Picture: {
        auto* box = numberBox(1470);
        auto* pick = new QPushButton(QStringLiteral("..."), this);
        pick->setObjectName(QStringLiteral("cmd") + name.mid(3));
        pick->setGeometry(Px(editorLeft + 1500) + shift, Px(top), Px(300), Px(300));
        pick->setStyleSheet(QStringLiteral("background-color: rgb(255, 128, 0); border: 1px solid rgb(120, 60, 0);"));
        wirePicture(box, pick, IdOf(info));
        return;
    }
    case Kind::Color: {
        auto* swatch = new QLabel(this);
        swatch->setObjectName(name);
        swatch->setAutoFillBackground(true);
        QPalette pal = swatch->palette();
        pal.setColor(QPalette::Window, QColor(design));
        swatch->setPalette(pal);
        swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
        swatch->setGeometry(Px(editorLeft) + shift, Px(top), Px(900), Px(330));

        // The row's picker, collapsed beside the swatch, wired one way: to the swatch and the button.
        const PickerRow* pickerRow = pickerRowOf(*row.prop);
        if (!pickerRow) return;
        auto* picker = new KelvoColorPicker(this);
        picker->setObjectName(QStringLiteral("kcp") + info.nameString());
        (void)picker->InitProperties();
        (void)picker->setCPTheme(1);
        (void)picker->setCaption(QString::fromLatin1(pickerRow->caption));
        picker->setGeometry(swatch->x() + Px(945), Px(top), Px(315), Px(300));
        const Prop prop = *row.prop;
        const auto apply = [this, picker, swatch, prop] {
            const OleColor colour = picker->colorValue();
            QPalette shown = swatch->palette();
            if (auto rgb = TranslateColor(colour)) shown.setColor(QPalette::Window, ToQColor(*rgb));
            swatch->setPalette(shown);
            (void)kc_->setProperty(prop, std::int32_t(picker->colorValue()));
        };
        connect(picker, &KelvoColorPicker::ColorChangeOk, this, apply);
        connect(picker, &KelvoColorPicker::ColorChange, this, apply);
        return;
    }
    case Kind::Font: return;
    }
}

// Rule A: only a picked item counts, and only the exact text "True" means true.
void Form1::wireSwitch(QComboBox* combo, Prop prop) {
    connect(combo, &QComboBox::activated, this, [this, combo, prop](int) {
        (void)kc_->setProperty(prop, combo->currentText() == QLatin1String("True"));
    });
}

// Rule B: the value is the number in the last two characters of the picked item.
void Form1::wireEnumeration(QComboBox* combo, Prop prop) {
    connect(combo, &QComboBox::activated, this, [this, combo, prop](int) {
        const QString text = combo->currentText();
        (void)kc_->setProperty(prop, std::int32_t(RoundEven(LeadingNumber(text.right(2)))));
    });
}

// Rule C: every change is read as a number, clamped, written back when that changes the text
// (which runs this once more, finding nothing to change), and handed on.
void Form1::wireNumber(QLineEdit* box, int lower, int upper, std::function<void(double)> apply) {
    connect(box, &QLineEdit::textChanged, this, [box, lower, upper, apply = std::move(apply)](const QString& text) {
        const int value = Clamp(RoundEven(LeadingNumber(text)), lower, upper);
        const QString clamped = QString::number(value);
        if (clamped != text) box->setText(clamped);
        apply(double(float(RoundEven(LeadingNumber(box->text())))));
    });
}

// Rule E: the dialog's answer goes into the path box and the picture it names into the property; a
// cancel clears the picture. A file that cannot be read leaves the property as it was, and says so.
void Form1::wirePicture(QLineEdit* pathBox, QWidget* button, Prop prop) {
    connect(static_cast<QPushButton*>(button), &QPushButton::clicked, this, [this, pathBox, prop] {
        pathBox->setText(openDialog_());
        auto picture = LoadPicture(pathBox->text());
        if (!picture) {
            report(prop, fail(picture.error()));
            return;
        }
        report(prop, kc_->setProperty(prop, OptionalPicture(*picture)));
    });
}

void Form1::buildEventsColumn() {
    const int left = Px(11955);
    auto* title = new QLabel(QStringLiteral("Events Monitor"), this);
    title->setObjectName(QStringLiteral("lblEvents"));
    title->setFont(designFont(true));
    title->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    title->setGeometry(Px(11985), Px(105), Px(1965), Px(240));

    auto* clicks = new QRadioButton(QStringLiteral("Clicks Only"), this);
    clicks->setObjectName(QStringLiteral("optClicks"));
    clicks->setGeometry(left, Px(435), Px(1980), Px(375));
    clicks->setChecked(true);
    auto* all = new QRadioButton(QStringLiteral("All Events"), this);
    all->setObjectName(QStringLiteral("optAll"));
    all->setGeometry(left, Px(810), Px(1980), Px(375));
    for (QRadioButton* option : {clicks, all}) {
        option->setFont(designFont(false));
        option->setStyleSheet(QStringLiteral("QRadioButton { background-color: rgb(58, 142, 178); color: black; }"));
    }

    allEvents_ = all;
    events_ = new QPlainTextEdit(this);
    events_->setObjectName(QStringLiteral("txtEvents"));
    // The title above names the list for the eye; a screen reader reaching the list hears it too.
    events_->setAccessibleName(title->text());
    events_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    events_->setGeometry(left, Px(1230), Px(1980), Px(3045));

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblStatus"));
    status_->setWordWrap(true);
    status_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    status_->setGeometry(left - 20, Px(6200), 960 - left + 15, 80);
}

// The monitor logs the click family in both modes and everything else only in "All Events" mode,
// read when the event arrives.
void Form1::connectEventsMonitor() {
    auto log = [this](const char* name, bool clickFamily) { return [this, name, clickFamily] { logEvent(name, clickFamily); }; };
    connect(kc_, &KelvoClick::Click, this, log("Click", true));
    connect(kc_, &KelvoClick::DblClick, this, log("DblClick", true));
    connect(kc_, &KelvoClick::ArrowMouseDown, this, log("ArrowMouseDown", true));
    connect(kc_, &KelvoClick::RightClick, this, log("RightClick", true));
    connect(kc_, &KelvoClick::RightDblClick, this, log("RightDblClick", true));
    connect(kc_, &KelvoClick::KeyDown, this, [this](qint16&, qint16&) { logEvent("KeyDown", false); });
    connect(kc_, &KelvoClick::KeyPress, this, [this](qint16&) { logEvent("KeyPress", false); });
    connect(kc_, &KelvoClick::KeyUp, this, [this](qint16&, qint16&) { logEvent("KeyUp", false); });
    connect(kc_, &KelvoClick::MouseDown, this, [this](qint16&, qint16&, float&, float&) { logEvent("MouseDown", false); });
    connect(kc_, &KelvoClick::MouseMove, this, [this](qint16&, qint16&, float&, float&) { logEvent("MouseMove", false); });
    connect(kc_, &KelvoClick::MouseUp, this, [this](qint16&, qint16&, float&, float&) { logEvent("MouseUp", false); });
    connect(kc_, &KelvoClick::MouseIn, this, log("MouseIn", false));
    connect(kc_, &KelvoClick::MouseOut, this, log("MouseOut", false));
    // The host's own events for the control: focus, drag and drop, and validation as focus leaves.
    kc_->setAcceptDrops(true);
    kc_->installEventFilter(this);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // Return in a combo's edit field: the combo would pick an item whose text matches the typing.
    if (event->type() == QEvent::KeyPress && watched != kc_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool inCombo = qobject_cast<QComboBox*>(watched) || qobject_cast<QComboBox*>(watched->parent());
        if (inCombo && (key == Qt::Key_Return || key == Qt::Key_Enter)) return true;
    }
    if (watched == kc_) {
        switch (event->type()) {
        case QEvent::FocusIn: logEvent("GotFocus", false); break;
        case QEvent::FocusOut:
            logEvent("Validate", false);
            logEvent("LostFocus", false);
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
            logEvent("DragOver", false);
            event->accept();
            break;
        case QEvent::Drop: logEvent("DragDrop", false); break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::logEvent(const char* name, bool clickFamily) {
    if (!clickFamily && !allEvents_->isChecked()) return;
    // Appended at the end, whatever the user typed, and the newest entry kept in view.
    QTextCursor cursor(events_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString::fromLatin1(name) + QLatin1Char('\n'));
    events_->moveCursor(QTextCursor::End);
    events_->ensureCursorVisible();
}

QString Form1::eventLog() const {
    QString text = events_->toPlainText();
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

}  // namespace kelvo
