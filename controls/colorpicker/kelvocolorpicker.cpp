#include "kelvocolorpicker.h"

#include "fonts.h"
#include "resources.h"
#include "system.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

namespace kelvo {

using namespace colorpicker;

namespace {

constexpr int kPaletteCursorId = 201;
constexpr int kOkCursorId = 202;
const FontValue kDesignedFont{QStringLiteral("MS Sans Serif"), 8.25};

// The executable's pictures, loaded once: every picker shows the same ones. A missing resource
// leaves an empty picture and the system's cursor; picking then reads the box's black. Cursors are
// kept as pictures and made per widget, as no pixmap may outlive the application.
struct PickerArt {
    QImage shownPalette;
    QImage ok;
    OptionalPicture eyedropper;
    OptionalPicture hand;
};

const PickerArt& Art() {
    static const PickerArt art = [] {
        PickerArt a;
        auto palette = LoadResourceBitmap(QStringLiteral("CPPALETTE"));
        a.shownPalette = ShownPalette(palette ? palette->image() : QImage());
        if (auto ok = LoadResourceBitmap(QStringLiteral("CPOK"))) a.ok = ok->image();
        if (auto cursor = LoadResourceCursor(kPaletteCursorId)) a.eyedropper = *cursor;
        if (auto cursor = LoadResourceCursor(kOkCursorId)) a.hand = *cursor;
        return a;
    }();
    return art;
}

QCursor CursorOf(const OptionalPicture& picture, Qt::CursorShape fallback) {
    if (!picture) return QCursor(fallback);
    return QCursor(QPixmap::fromImage(picture->image()), picture->hotSpot().x(), picture->hotSpot().y());
}

std::size_t SwatchIndex(Child which) {
    return which == Child::SwatchCurrent ? 0 : which == Child::SwatchSelected ? 1 : 2;
}

}  // namespace

namespace colorpicker {

// A picture box that only shows its back colour.
class Swatch : public QWidget {
public:
    using QWidget::QWidget;
    OleColor color() const { return color_; }
    void setColor(OleColor c) {
        if (c == color_) return;
        color_ = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), ToQColor(color_));
    }

private:
    OleColor color_ = 0x00FFFFFF;
};

// The palette: shows the palette image on black and hands presses, moves and releases to the
// picker. Moves are reported without a button held too, for the preview.
class PaletteBox : public QWidget {
public:
    explicit PaletteBox(KelvoColorPicker* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(CursorOf(Art().eyedropper, Qt::CrossCursor));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The palette runs linearly between its anchors, so on a high-density screen the image
        // enlarged with interpolation shows what the formula would at the screen's resolution; at
        // ratio 1 it is copied pixel for pixel. Picks read the image's own pixels.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(0, 0, Art().shownPalette);
    }
    void mousePressEvent(QMouseEvent* e) override { owner_->palettePressed(e->position().toPoint()); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { owner_->palettePressed(e->position().toPoint()); }
    void mouseMoveEvent(QMouseEvent* e) override { owner_->paletteMoved(e->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent*) override { owner_->paletteReleased(); }
    // Leaving is what ends a preview; the hover tick that sees it is asked for at once.
    void leaveEvent(QEvent* e) override {
        QWidget::leaveEvent(e);
        owner_->hover_.wake();
    }

private:
    KelvoColorPicker* owner_;
};

// The "Ok" image: the picture at its own size, cut to the image's box; a left press and release
// on it is a click.
class OkImage : public QWidget {
public:
    explicit OkImage(KelvoColorPicker* owner, QWidget* parent) : QWidget(parent), owner_(owner) { setCursor(CursorOf(Art().hand, Qt::PointingHandCursor)); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, Art().ok);
    }
    void mousePressEvent(QMouseEvent* e) override { pressed_ = e->button() == Qt::LeftButton; }
    void mouseDoubleClickEvent(QMouseEvent* e) override { pressed_ = e->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        pressed_ = false;
        if (click) owner_->okClicked();
    }

private:
    KelvoColorPicker* owner_;
    bool pressed_ = false;
};

}  // namespace colorpicker

// ----- Creation: the children as designed.

KelvoColorPicker::KelvoColorPicker(QWidget* parent)
    : KelvoControl(parent),
      values_(Properties()),
      selection_(*this),
      // The hover timer is on from creation; its ticks start once the picker is first shown.
      hover_(this, [this] { hoverTick(); }, false) {
    InstallFontSubstitutes();
    resize(kCollapsedSize);

    // The two frames load their design-time settings as a host loads stored controls, which
    // draws nothing; the theme and the first show draw them.
    auto designedFrame = [](QWidget* parent, const QString& caption) {
        PropertyBag designed;
        designed.write(QStringLiteral("BackColor"), PropertyValue(std::int32_t(kPanelBackColor)), std::nullopt);
        designed.write(QStringLiteral("ForeColor"), PropertyValue(std::int32_t(kPanelForeColor)), std::nullopt);
        designed.write(QStringLiteral("Font"), PropertyValue(kDesignedFont), std::nullopt);
        designed.write(QStringLiteral("Caption"), PropertyValue(caption), std::nullopt);
        auto* frame = new KelvoFrame(parent);
        (void)frame->ReadProperties(designed);
        return frame;
    };
    container_ = designedFrame(this, std::get<QString>(Properties()[Prop::Caption].storeDefault));
    container_->setGeometry(ChildRect(Child::Container));

    palette_ = new PaletteBox(this, container_);
    palette_->setGeometry(ChildRect(Child::Palette));

    for (std::size_t i = 0; i < swatches_.size(); ++i) {
        const Child which = i == 0 ? Child::SwatchCurrent : i == 1 ? Child::SwatchSelected : Child::SwatchOld;
        swatches_[i] = new Swatch(container_);
        swatches_[i]->setGeometry(ChildRect(which));
    }

    const QFont font = MakeFont(kDesignedFont);
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const Child which = kLabels[i];
        labels_[i] = new QLabel(LabelText(which), container_);
        labels_[i]->setGeometry(ChildRect(which));
        labels_[i]->setFont(font);
        labels_[i]->setAttribute(Qt::WA_TranslucentBackground);
        labels_[i]->setAlignment(which == Child::LabelRed || which == Child::LabelGreen || which == Child::LabelBlue
                                     ? Qt::AlignHCenter | Qt::AlignTop
                                     : Qt::AlignLeft | Qt::AlignTop);
        QPalette colours = labels_[i]->palette();
        colours.setColor(QPalette::WindowText, Qt::white);
        labels_[i]->setPalette(colours);
    }

    // The scrollers as designed: only their arrow colour is stored, the rest is the store's defaults.
    PropertyBag designed;
    designed.write(QStringLiteral("BarColor3"), PropertyValue(std::int32_t(kScrollerBarColor3)), std::nullopt);
    const Child scrollerPlaces[3] = {Child::ScrollerRed, Child::ScrollerGreen, Child::ScrollerBlue};
    const Child boxPlaces[3] = {Child::BoxRed, Child::BoxGreen, Child::BoxBlue};
    for (Channel ch : kChannels) {
        const std::size_t i = std::size_t(ch);
        scrollers_[i] = new KelvoScrollerV(container_);
        (void)scrollers_[i]->ReadProperties(designed);
        scrollers_[i]->setGeometry(ChildRect(scrollerPlaces[i]));
        connect(scrollers_[i], &KelvoScrollerV::Change, this, [this, ch] { scrollerChanged(ch); });

        boxes_[i] = new QLineEdit(QStringLiteral("255"), container_);
        boxes_[i]->setGeometry(ChildRect(boxPlaces[i]));
        boxes_[i]->setFont(font);
        boxes_[i]->setFrame(false);
        boxes_[i]->setAlignment(Qt::AlignCenter);
        boxes_[i]->setTextMargins(0, 0, 0, 0);
        // Queued: the box's own key handling finishes before the picker's steps run, so a host
        // that deletes the picker in ColorChange does not delete the box inside its key event.
        connect(boxes_[i], &QLineEdit::textEdited, this, [this, ch](const QString& text) { boxEdited(ch, text); }, Qt::QueuedConnection);
    }

    ok_ = new OkImage(this, container_);
    ok_->setGeometry(ChildRect(Child::Ok));

    // Created last, so that it lies over everything in the container's corner.
    handle_ = designedFrame(container_, HandleCaption(false));
    handle_->setGeometry(ChildRect(Child::Handle));
    connect(handle_, &KelvoFrame::Click, this, &KelvoColorPicker::handleClicked);
    connect(handle_, &KelvoFrame::DblClick, this, &KelvoColorPicker::handleClicked);

    (void)InitProperties();
    showSelection();
}

KelvoColorPicker::~KelvoColorPicker() = default;

QWidget* KelvoColorPicker::palette() const { return palette_; }
QWidget* KelvoColorPicker::okImage() const { return ok_; }
QWidget* KelvoColorPicker::swatch(Child which) const { return swatches_[SwatchIndex(which)]; }
OleColor KelvoColorPicker::swatchColor(Child which) const { return swatches_[SwatchIndex(which)]->color(); }
const QImage& KelvoColorPicker::shownPalette() const { return Art().shownPalette; }

QLabel* KelvoColorPicker::label(Child which) const {
    for (std::size_t i = 0; i < labels_.size(); ++i)
        if (kLabels[i] == which) return labels_[i];
    return nullptr;
}

// ----- Properties and lifecycle.

Status KelvoColorPicker::InitProperties() {
    for (const PropertyInfo& info : Properties()) {
        if (info.has(prop::NotInitialised)) continue;
        const Prop id = Properties().idOf(info);
        if (info.has(prop::Elsewhere)) putElsewhere(id, info.first);
        else values_[id] = info.first;
    }
    return ok();
}

Status KelvoColorPicker::ReadProperties(const PropertyBag& bag) { return ReadAllProperties(*this, values_, bag); }

Status KelvoColorPicker::WriteProperties(PropertyBag& bag) const { return WriteAllProperties(*this, values_, bag); }

Value KelvoColorPicker::property(Prop id) const {
    switch (id) {
    case Prop::ColorValue: return selection_.colorValue();
    case Prop::Caption: return container_->caption();
    default: return values_[id];
    }
}

void KelvoColorPicker::putElsewhere(Prop id, Value value) {
    if (id == Prop::ColorValue) selection_.setColorValue(std::get<std::int32_t>(value));
    else if (id == Prop::Caption) (void)container_->setCaption(std::get<QString>(value));
}

Status KelvoColorPicker::setProperty(Prop id, Value value) {
    const PropertyInfo& info = Properties()[id];
    auto v = ApplySetRules(info, std::move(value));
    if (!v) return Error{v.error()};
    Status applied = ok();
    switch (id) {
    case Prop::ColorValue:
        selection_.setColorValue(std::get<std::int32_t>(*v));
        applied = applyPickerTheme();
        break;
    case Prop::Caption:
        applied = container_->setCaption(std::get<QString>(*v));
        break;
    case Prop::CPTheme:
        values_[id] = std::move(v).value();
        applied = applyPickerTheme();
        break;
    case Prop::Expand:
    case Prop::ExpandLock:
        values_[id] = std::move(v).value();
        resizeStep();
        break;
    }
    if (!applied) return Error{QStringLiteral("%1: %2").arg(info.nameString(), applied.error())};
    notifyChanged(info);
    return ok();
}

Status KelvoColorPicker::Refresh() {
    resizeStep();
    return applyPickerTheme();
}

// ----- Theme, resize step and animation.

Status KelvoColorPicker::applyPickerTheme() {
    selection_.resetOldAndSelected();
    showSelection();
    const std::int32_t theme = cpTheme();
    // Only the theme writes the children's looks, so applying the theme they already show would
    // give them the same values again; that is skipped, which spares each ColorValue set and each
    // show several redraws of both frames and all three scrollers.
    if (themeShown_ == theme) return ok();
    themeShown_.reset();
    for (KelvoFrame* frame : {container_, handle_}) {
        if (Status s = frame->setFrameStyle(theme); !s) return s;
        if (Status s = frame->setAlignment(kThemeCaptionAlignment); !s) return s;
    }
    const PickerTheme* look = PickerThemeFor(theme);
    if (!look) {
        themeShown_ = theme;
        return ok();
    }
    for (KelvoScrollerV* scroller : scrollers_)
        if (Status s = scroller->setBarColorStyle(look->barColorStyle); !s) return s;
    const OleColor labelColor = look->labelColor == LabelColorSource::BorderColor ? container_->borderColor() : container_->captionColor();
    for (QLabel* label : labels_) {
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, ToQColor(TranslateColor(labelColor).value_or(labelColor)));
        label->setPalette(colours);
    }
    for (const HandleSetting& setting : look->handle) {
        Status s = ok();
        switch (setting.property) {
        case HandleProperty::CaptionStyle: s = handle_->setCaptionStyle(setting.value); break;
        case HandleProperty::BorderStyle: s = handle_->setBorderStyle(setting.value); break;
        case HandleProperty::BorderSides: s = handle_->setBorderSides(setting.value); break;
        case HandleProperty::BorderSize: s = handle_->setBorderSize(setting.value); break;
        case HandleProperty::Alignment: s = handle_->setAlignment(setting.value); break;
        }
        if (!s) return s;
    }
    themeShown_ = theme;
    return ok();
}

void KelvoColorPicker::setHandleCaption(const QString& caption) {
    if (handle_->caption() != caption) (void)handle_->setCaption(caption);
}

void KelvoColorPicker::resizeStep() {
    const ResizeOutcome out = ResizeStep({animating_, expand(), expandLock(), selection_.shownExpanded(), container_->size()});
    if (out.size && *out.size != size()) {
        // An expanded picker lies over its neighbours to the right and below.
        if (out.shownExpanded) raise();
        resize(*out.size);
    }
    selection_.setShownExpanded(out.shownExpanded);
    if (out.handleVisible) handle_->setVisible(*out.handleVisible);
    setHandleCaption(out.handleCaption);
}

bool KelvoColorPicker::animateExpand() {
    showSelection();
    const QPointer<KelvoColorPicker> alive(this);
    const int generation = ++animationGeneration_;
    if (selection_.shownExpanded()) raise();
    for (const AnimationFrame& frame : AnimationFrames(selection_.shownExpanded())) {
        animating_ = true;
        resize(frame.size);
        if (frame.letPendingRun) {
            system().processEvents();
            if (!alive) return false;
            // A click on the handle in the meantime ran a whole animation of its own, which
            // ended at the size the picker now must have.
            if (generation != animationGeneration_) return true;
        }
        if (frame.sleepMs > 0) system().sleep(frame.sleepMs);
    }
    animating_ = false;
    return true;
}

void KelvoColorPicker::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    resizeStep();
}

void KelvoColorPicker::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    (void)applyPickerTheme();  // a failing child set has no caller here to tell
    if (!everShown_) {
        everShown_ = true;
        hover_.setEnabled(true);
        hover_.wake();
    }
}

// ----- Showing the selection and raising its events.

void KelvoColorPicker::showSelection() {
    for (Channel ch : kChannels) {
        const std::size_t i = std::size_t(ch);
        if (boxes_[i]->text() != selection_.boxText(ch)) boxes_[i]->setText(selection_.boxText(ch));
        if (scrollers_[i]->value() != selection_.scrollerValue(ch)) (void)scrollers_[i]->setValue(selection_.scrollerValue(ch));
    }
    swatches_[0]->setColor(selection_.current());
    swatches_[1]->setColor(selection_.selected());
    swatches_[2]->setColor(selection_.old());
    setHandleCaption(HandleCaption(selection_.shownExpanded()));
}

bool KelvoColorPicker::raiseEvent(PickerEvent event) {
    showSelection();
    return raiseSafely([this, event] {
        switch (event) {
        case PickerEvent::ColorChangeOk: emit ColorChangeOk(); break;
        case PickerEvent::ColorChange: emit ColorChange(); break;
        case PickerEvent::ExpandClick: emit ExpandClick(); break;
        }
    });
}

bool KelvoColorPicker::letPendingRun() {
    showSelection();
    const QPointer<KelvoColorPicker> alive(this);
    system().processEvents();
    return !alive.isNull();
}

// ----- Input.

void KelvoColorPicker::handleClicked() {
    if (selection_.handleClicked()) showSelection();
}

void KelvoColorPicker::boxEdited(Channel ch, const QString& text) {
    if (selection_.boxEdited(ch, text)) showSelection();
}

void KelvoColorPicker::scrollerChanged(Channel ch) {
    if (selection_.scrollerMoved(ch, scrollers_[std::size_t(ch)]->value())) showSelection();
}

void KelvoColorPicker::palettePressed(QPoint at) {
    if (selection_.paletteDown(PaletteColorAt(Art().shownPalette, at))) showSelection();
}

void KelvoColorPicker::paletteMoved(QPoint at) {
    hover_.setEnabled(true);
    hover_.wake();
    if (selection_.paletteMoved(PaletteColorAt(Art().shownPalette, at))) showSelection();
}

void KelvoColorPicker::paletteReleased() { selection_.paletteUp(); }

void KelvoColorPicker::okClicked() {
    if (selection_.okClicked(expandLock())) showSelection();
}

bool KelvoColorPicker::isCursorOverPalette() const { return system().widgetAt(system().cursorPos()) == palette_; }

void KelvoColorPicker::hoverTick() {
    if (isCursorOverPalette()) return;
    hover_.setEnabled(false);
    if (selection_.paletteLeft()) showSelection();
}

}  // namespace kelvo
