/*
 * Builds one scrolling page that shows the suite's controls section by section. The constructor
 * gives the page the button-face colour and a vertical column, then adds buttons, frames,
 * scrollers and pickers in that order. Each section is a heading and note from addHeading, then a
 * grid from addSection. The button section pairs still pictures of each state, drawn off screen by
 * ButtonFace, with a live button set up the same way by SetUpButton.
 */
#include "gallery.h"

#include "kelvoclick.h"
#include "kelvocolorpicker.h"
#include "kelvoframe.h"
#include "kelvoscrollerv.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kelvo::gallery {

namespace {

// The page is the system button face: the classic light grey, or the palette's button colour when
// system colours follow the palette (--palette-colors).
QColor PageColour() { return ToQColor(TranslateColor(kSystemColorFlag | 15).value_or(Rgb(0xF0, 0xF0, 0xF0))); }
// Shared by the still faces and the live buttons, so each row's pictures and live button are the
// same size.
constexpr QSize kButtonSize(112, 34);

// The style must be a valid index into ButtonStyle::names; it is not range-checked here.
QString ButtonStyleName(int style) {
    const std::string_view name = ButtonStyle::names[std::size_t(style)];
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// Used for both the pictures and the live button so they look the same: defaults first, then the
// style, a caption naming it, and for pale styles a dark caption.
void SetUpButton(KelvoClick& button, int style) {
    (void)button.InitProperties();
    (void)button.setButtonStyle(style);
    (void)button.setCaption(ButtonStyleName(style));
    // White captions read well on the dark and saturated skins; the pale ones take a dark one.
    static const QList<int> pale{ButtonStyle::Cream, ButtonStyle::Crystal, ButtonStyle::Ice,  ButtonStyle::Longhorn,
                                 ButtonStyle::Mac,   ButtonStyle::Office2007, ButtonStyle::Silver, ButtonStyle::WinXP};
    if (pale.contains(style)) (void)button.setCaptionColor(Rgb(0x20, 0x20, 0x20));
}

// A button's face in one state, as a picture: the over and down looks only last while the pointer
// is there, so the gallery keeps them still beside the live button.
QPixmap ButtonFace(int style, int state) {
    // WA_DontShowOnScreen lets the container, and the button in it, count as shown without a
    // window appearing. The page colour makes the face's surroundings match the gallery.
    QWidget container;
    container.setAttribute(Qt::WA_DontShowOnScreen);
    container.setPalette(QPalette(PageColour()));
    container.setAutoFillBackground(true);
    container.resize(kButtonSize);
    container.show();
    KelvoClick button(&container);
    button.show();
    SetUpButton(button, style);
    button.resize(kButtonSize);
    // If a fade is still running, it is finished, so the captured picture is the state's final
    // look rather than a frame partway through.
    button.DrawButton(state);
    if (button.fadeRunning()) button.finishFade();
    // The face has the screen's device pixels; shown at its logical size it stays crisp.
    QImage face = button.renderedImage();
    face.setDevicePixelRatio(button.drawRatio());
    return QPixmap::fromImage(face);
}

// A muted note label. When system colours follow the palette, it takes the palette's disabled text
// colour so it still reads on a dark scheme.
QLabel* Caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, SystemColorsFollowPalette() ? palette.color(QPalette::Disabled, QPalette::WindowText)
                                                                       : QColor(0x55, 0x55, 0x55));
    label->setPalette(palette);
    return label;
}

}  // namespace

// page_ starts without a parent; setWidget below makes the scroll area take it.
GalleryWindow::GalleryWindow(QWidget* parent) : QScrollArea(parent), page_(new QWidget) {
    setWindowTitle(QStringLiteral("Kelvo Gallery"));
    page_->setPalette(QPalette(PageColour()));
    page_->setAutoFillBackground(true);
    column_ = new QVBoxLayout(page_);
    column_->setContentsMargins(28, 20, 28, 28);
    column_->setSpacing(10);

    addButtons();
    addFrames();
    addScrollers();
    addPickers();
    // The stretch keeps the sections packed at the top when the window is taller than the page.
    column_->addStretch(1);

    setWidget(page_);
    // Lets the page widen with the window, so the grids' stretch columns take up the spare width.
    setWidgetResizable(true);
    resize(960, 800);
}

void GalleryWindow::addHeading(const QString& title, const QString& note) {
    // A rule goes only between sections: the first heading finds the column empty and gets none.
    if (column_->count() > 0) {
        column_->addSpacing(14);
        auto* rule = new QFrame(page_);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        column_->addWidget(rule);
    }
    auto* heading = new QLabel(title, page_);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    heading->setFont(font);
    column_->addWidget(heading);
    column_->addWidget(Caption(note, page_));
}

// The grid holds no widgets of its own; each section creates its widgets with page_ as their
// parent.
QGridLayout* GalleryWindow::addSection() {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(10);
    column_->addLayout(grid);
    return grid;
}

void GalleryWindow::addButtons() {
    addHeading(QStringLiteral("KelvoClick"),
               QStringLiteral("The fourteen button styles in their three states; the last column is live: point at it and press it."));
    QGridLayout* grid = addSection();
    const QStringList columns{QStringLiteral("Style"), QStringLiteral("Normal"), QStringLiteral("Over"), QStringLiteral("Down"),
                              QStringLiteral("Live")};
    for (int c = 0; c < columns.size(); ++c) {
        QLabel* label = Caption(columns[c], page_);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        grid->addWidget(label, 0, c);
    }
    // Row 0 holds the column titles, so style s sits on row s + 1. Each face goes in column 1 +
    // state and is named from columns[1 + state], so the three states must count from 0 in title
    // order.
    for (int style = 0; style < int(ButtonStyle::count); ++style) {
        const int row = style + 1;
        grid->addWidget(new QLabel(ButtonStyleName(style), page_), row, 0);
        for (int state : {ButtonStateNormal, ButtonStateOver, ButtonStateDown}) {
            auto* face = new QLabel(page_);
            face->setPixmap(ButtonFace(style, state));
            // A picture alone says nothing to a screen reader: named by its row and column.
            face->setAccessibleName(QStringLiteral("%1, %2").arg(ButtonStyleName(style), columns[1 + state].toLower()));
            grid->addWidget(face, row, 1 + state);
        }
        auto* live = new KelvoClick(page_);
        SetUpButton(*live, style);
        live->setFixedSize(kButtonSize);
        grid->addWidget(live, row, 4);
    }
    // The empty column 5 takes the spare width, keeping the grid at the left.
    grid->setColumnStretch(5, 1);
}

void GalleryWindow::addFrames() {
    addHeading(QStringLiteral("KelvoFrame"), QStringLiteral("The seven frame presets (FrameStyle 0 to 6)."));
    QGridLayout* grid = addSection();
    for (int preset = 0; preset < 7; ++preset) {
        auto* frame = new KelvoFrame(page_);
        (void)frame->InitProperties();
        (void)frame->setFrameStyle(preset);
        (void)frame->setCaption(QStringLiteral("FrameStyle %1").arg(preset));
        frame->setFixedSize(180, 110);
        // Four per row: presets 0 to 3 fill row 0, and 4 to 6 fill row 1. For example, preset 5
        // goes to row 1, column 1.
        grid->addWidget(frame, preset / 4, preset % 4);
    }
    grid->setColumnStretch(4, 1);
}

void GalleryWindow::addScrollers() {
    addHeading(QStringLiteral("KelvoScrollerV"), QStringLiteral("The eight themes (BarThemeStyle 0 to 7)."));
    QGridLayout* grid = addSection();
    for (int theme = 0; theme < 8; ++theme) {
        auto* bar = new KelvoScrollerV(page_);
        (void)bar->InitProperties();
        (void)bar->setBarMode(scroller::BarMode::BarModeTheme);
        (void)bar->setBarThemeStyle(theme);
        bar->setFixedSize(17, 170);
        // A bar shows no text, so its theme is given to screen readers by name.
        bar->setAccessibleName(QStringLiteral("Scroller theme %1").arg(theme));
        grid->addWidget(bar, 0, theme, Qt::AlignHCenter);
        grid->addWidget(Caption(QStringLiteral("Theme %1").arg(theme), page_), 1, theme, Qt::AlignHCenter);
    }
    grid->setColumnStretch(8, 1);
}

void GalleryWindow::addPickers() {
    addHeading(QStringLiteral("KelvoColorPicker"),
               QStringLiteral("The eight themes (CPTheme 0 to 7), open; a click on a handle closes or opens it."));
    QGridLayout* grid = addSection();
    for (int theme = 0; theme < 8; ++theme) {
        // The picker sizes itself as it opens, so it sits in room for its open panel rather than in
        // a layout cell that would squeeze it.
        auto* room = new QWidget(page_);
        // The room is the open panel's size plus 26 pixels of height for the label above it (the
        // picker sits at y 22) and a little margin.
        room->setFixedSize(colorpicker::kAnimatedExpandedSize + QSize(6, 26));
        auto* label = Caption(QStringLiteral("Theme %1").arg(theme), room);
        label->move(0, 0);
        auto* picker = new KelvoColorPicker(room);
        (void)picker->setCPTheme(theme);
        (void)picker->setCaption(QStringLiteral("Theme %1").arg(theme));
        picker->move(0, 22);
        (void)picker->setExpand(true);
        // Four rooms per row, aligned top-left so the grid never stretches them.
        grid->addWidget(room, theme / 4, theme % 4, Qt::AlignLeft | Qt::AlignTop);
    }
    grid->setColumnStretch(4, 1);
}

}  // namespace kelvo::gallery
