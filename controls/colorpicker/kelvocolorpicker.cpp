#include "kelvocolorpicker.h"

#include "accessibility.h"
#include "accessibleframe.h"
#include "fonts.h"
#include "resources.h"
#include "system.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include <utility>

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
    Q_OBJECT
public:
    // `name` is what its label says, for assistive technology.
    Swatch(const QString& name, QWidget* parent) : QWidget(parent), name_(name) {}
    OleColor color() const { return color_; }
    void setColor(OleColor c) {
        if (c == color_) return;
        color_ = c;
        update();
        AnnounceEvent(this, QAccessible::NameChanged);
    }
    // What the swatch shows: a system colour as the colour it stands for now, not as the bytes of
    // its index.
    OleColor shownColor() const { return TranslateColor(color_).value_or(color_); }
    // The colour as text: what assistive technology reads in place of the colour.
    QString colorText() const {
        const OleColor c = shownColor();
        return QStringLiteral("red %1, green %2, blue %3").arg(RedOf(c)).arg(GreenOf(c)).arg(BlueOf(c));
    }
    const QString& name() const { return name_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), ToQColor(shownColor()));
    }

private:
    QString name_;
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
// on it is a click. It is a button for the keyboard too: Tab reaches it (a click does not take the
// focus from a box), Enter presses it, and Space does on its release, as on the handle.
class OkImage : public QWidget {
    Q_OBJECT
public:
    explicit OkImage(KelvoColorPicker* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setCursor(CursorOf(Art().hand, Qt::PointingHandCursor));
        setFocusPolicy(Qt::TabFocus);
    }
    // What a click does; assistive technology's press action.
    void click() { owner_->okClicked(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, Art().ok);
        // Only Tab gives it the focus, so the focus always comes from the keyboard and shows.
        if (hasFocus()) DrawFocusRect(painter, rect().adjusted(1, 1, -2, -2));
    }
    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QWidget::focusOutEvent(e);
        spaceHeld_ = false;  // released elsewhere: no click
        update();
    }
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!e->isAutoRepeat()) owner_->okClicked();
            return;
        case Qt::Key_Space:
            if (!e->isAutoRepeat()) spaceHeld_ = true;
            return;
        default: QWidget::keyPressEvent(e);
        }
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        if (e->key() != Qt::Key_Space || e->isAutoRepeat()) {
            QWidget::keyReleaseEvent(e);
            return;
        }
        if (std::exchange(spaceHeld_, false)) owner_->okClicked();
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
    bool spaceHeld_ = false;
};

// The handle: a frame showing "+" or "-" that expands and collapses the picker when clicked, or
// when Space is pressed and released on it.
class PickerHandle : public KelvoFrame {
    Q_OBJECT
public:
    PickerHandle(KelvoColorPicker* owner, QWidget* parent) : KelvoFrame(parent), owner_(owner) {}
    KelvoColorPicker* owner() const { return owner_; }
    // Whether the Click or DblClick being raised is the primary button's: the frame raises them
    // for every button, and only the primary one works the handle.
    bool primaryClick() const { return clickButton_ == Qt::LeftButton; }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        clickButton_ = e->button();
        KelvoFrame::mouseReleaseEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        clickButton_ = e->button();
        KelvoFrame::mouseDoubleClickEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        const bool space = e->key() == Qt::Key_Space && !e->isAutoRepeat();
        const QPointer<PickerHandle> alive(this);
        KelvoFrame::keyPressEvent(e);
        if (alive && space) spaceHeld_ = true;
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        const bool space = e->key() == Qt::Key_Space && !e->isAutoRepeat();
        const QPointer<PickerHandle> alive(this);
        KelvoFrame::keyReleaseEvent(e);
        if (!alive || !space || !spaceHeld_) return;
        spaceHeld_ = false;
        owner_->handleClicked();
    }
    void focusOutEvent(QFocusEvent* e) override {
        KelvoFrame::focusOutEvent(e);
        spaceHeld_ = false;  // released elsewhere: no toggle
    }

private:
    KelvoColorPicker* owner_;
    bool spaceHeld_ = false;
    Qt::MouseButton clickButton_ = Qt::NoButton;
};

// The panel: the frame that holds everything but the handle, a class of its own so that
// assistive technology names it apart from the picker.
class PickerPanel : public KelvoFrame {
    Q_OBJECT
public:
    explicit PickerPanel(KelvoColorPicker* owner) : KelvoFrame(owner), owner_(owner) {}
    KelvoColorPicker* owner() const { return owner_; }

private:
    KelvoColorPicker* owner_;
};

// Enter and Escape in a channel's box: they confirm as Ok and cancel as the handle. The step is
// queued behind the box's own pending edits, so the digits typed just before count, and the
// box's key handling ends before a host may delete the picker.
class BoxKeys : public QObject {
public:
    explicit BoxKeys(KelvoColorPicker* owner) : QObject(owner), owner_(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const bool confirm = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool cancel = key->key() == Qt::Key_Escape;
        if (!confirm && !cancel) return QObject::eventFilter(watched, event);
        // Claimed before any shortcut of the window's, which would otherwise take the key.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (!key->isAutoRepeat())
            QMetaObject::invokeMethod(owner_, [owner = owner_, confirm] { confirm ? owner->okClicked() : owner->cancelled(); }, Qt::QueuedConnection);
        return true;
    }

private:
    KelvoColorPicker* owner_;
};

// ----- What assistive technology sees.

// The picker itself: a colour chooser named by its caption.
class AccessiblePicker : public QAccessibleWidget {
public:
    explicit AccessiblePicker(KelvoColorPicker* picker) : QAccessibleWidget(picker, QAccessible::ColorChooser) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return static_cast<KelvoColorPicker*>(widget())->caption();
        return QAccessibleWidget::text(t);
    }
};

// The names of the handle and the panel: each says what it is, apart from the picker, which is
// named by its caption alone.
QString HandleName(const QString& caption) { return QStringLiteral("Open or close %1 panel").arg(caption); }
QString PanelName(const QString& caption) { return QStringLiteral("%1 panel").arg(caption); }

// The handle: a button that expands and collapses the picker's panel.
class AccessibleHandle : public AccessibleFrame {
public:
    explicit AccessibleHandle(PickerHandle* handle) : AccessibleFrame(handle, QAccessible::Button) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return HandleName(handle()->owner()->caption());
        return AccessibleFrame::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = AccessibleFrame::state();
        s.expandable = true;
        s.expanded = handle()->owner()->shownExpanded();
        s.collapsed = !s.expanded;
        return s;
    }
    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) names << pressAction() << toggleAction();
        return names + AccessibleFrame::actionNames();
    }
    void doAction(const QString& action) override {
        // The same step as a click on the handle.
        if (action == pressAction() || action == toggleAction()) handle()->owner()->handleClicked();
        else AccessibleFrame::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction() || action == toggleAction()) return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
        return AccessibleFrame::keyBindingsForAction(action);
    }

private:
    PickerHandle* handle() const { return static_cast<PickerHandle*>(widget()); }
};

// The panel: a grouping of the picker's parts, named apart from the picker.
class AccessiblePanel : public AccessibleFrame {
public:
    explicit AccessiblePanel(PickerPanel* panel) : AccessibleFrame(panel) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return PanelName(static_cast<PickerPanel*>(widget())->owner()->caption());
        return AccessibleFrame::text(t);
    }
};

// A swatch: its colour as text, named by its label.
class AccessibleSwatch : public QAccessibleWidget {
public:
    explicit AccessibleSwatch(Swatch* swatch) : QAccessibleWidget(swatch, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        const auto* swatch = static_cast<Swatch*>(widget());
        switch (t) {
        case QAccessible::Name:
            if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
            return swatch->name() + QStringLiteral(": ") + swatch->colorText();
        case QAccessible::Value:
            return QStringLiteral("#%1").arg(ToQRgb(swatch->shownColor()) & 0x00FFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
        default: return QAccessibleWidget::text(t);
        }
    }
};

// The "Ok" image: a button that confirms the colour, as a click on it does.
class AccessibleOk : public QAccessibleWidget {
public:
    explicit AccessibleOk(OkImage* ok) : QAccessibleWidget(ok, QAccessible::Button) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return QStringLiteral("Ok");
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) static_cast<OkImage*>(widget())->click();
        else QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* PickerAccessibleFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const auto is = [&className](const QMetaObject& meta) { return className == QLatin1String(meta.className()); };
    if (is(KelvoColorPicker::staticMetaObject)) return new AccessiblePicker(static_cast<KelvoColorPicker*>(widget));
    if (is(PickerHandle::staticMetaObject)) return new AccessibleHandle(static_cast<PickerHandle*>(widget));
    if (is(PickerPanel::staticMetaObject)) return new AccessiblePanel(static_cast<PickerPanel*>(widget));
    if (is(Swatch::staticMetaObject)) return new AccessibleSwatch(static_cast<Swatch*>(widget));
    if (is(OkImage::staticMetaObject)) return new AccessibleOk(static_cast<OkImage*>(widget));
    return nullptr;
}

}  // namespace colorpicker

// ----- Creation: the children as designed.

KelvoColorPicker::KelvoColorPicker(QWidget* parent)
    : KelvoControl(parent),
      values_(Properties()),
      selection_(*this),
      // The hover timer is on from creation; its ticks start once the picker is first shown.
      hover_(this, [this] { hoverTick(); }, false) {
    InstallFontSubstitutes();
    InstallAccessibleFactory(&PickerAccessibleFactory);
    resize(kCollapsedSize);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // The two frames load their design-time settings as a host loads stored controls, which
    // draws nothing; the theme and the first show draw them.
    auto designedFrame = [](KelvoFrame* frame, const QString& caption) {
        PropertyBag designed;
        designed.write(QStringLiteral("BackColor"), PropertyValue(std::int32_t(kPanelBackColor)), std::nullopt);
        designed.write(QStringLiteral("ForeColor"), PropertyValue(std::int32_t(kPanelForeColor)), std::nullopt);
        designed.write(QStringLiteral("Font"), PropertyValue(kDesignedFont), std::nullopt);
        designed.write(QStringLiteral("Caption"), PropertyValue(caption), std::nullopt);
        (void)frame->ReadProperties(designed);
        return frame;
    };
    container_ = designedFrame(new PickerPanel(this), std::get<QString>(Properties()[Prop::Caption].storeDefault));
    // The panel itself does nothing with the keys: no Tab stop, only its parts are.
    container_->setFocusPolicy(Qt::NoFocus);
    // Until the panel is built the container only holds the handle, so its drawing passes (every
    // theme set makes one) cover the handle's area instead of the whole panel.
    container_->setGeometry(QRect(ChildRect(Child::Container).topLeft(), kCollapsedSize));

    // The panel's children are made when the picker first grows past its handle (buildPanel); a
    // window holding many collapsed pickers then starts as fast as one holding only their handles.
    auto* handle = new PickerHandle(this, container_);
    handle_ = designedFrame(handle, HandleCaption(false));
    handle_->setGeometry(ChildRect(Child::Handle));
    const auto primaryClick = [this, handle] {
        if (handle->primaryClick()) handleClicked();
    };
    connect(handle_, &KelvoFrame::Click, this, primaryClick);
    connect(handle_, &KelvoFrame::DblClick, this, primaryClick);

    (void)InitProperties();
    showSelection();
    setPanelFocusable(false);
    connect(this, &KelvoColorPicker::ColorChange, this, [this] { emit colorChanged(shownColorValue()); });
    connect(this, &KelvoColorPicker::ColorChangeOk, this, [this] { emit colorAccepted(shownColorValue()); });
}

QColor KelvoColorPicker::shownColorValue() const { return ToQColor(TranslateColor(colorValue()).value_or(0)); }

KelvoColorPicker::~KelvoColorPicker() = default;

void KelvoColorPicker::buildPanel() {
    if (panelBuilt()) return;
    container_->setGeometry(ChildRect(Child::Container));
    palette_ = new PaletteBox(this, container_);
    palette_->setGeometry(ChildRect(Child::Palette));
    palette_->setAccessibleName(QStringLiteral("Palette"));

    for (std::size_t i = 0; i < swatches_.size(); ++i) {
        const Child which = i == 0 ? Child::SwatchCurrent : i == 1 ? Child::SwatchSelected : Child::SwatchOld;
        swatches_[i] = new Swatch(LabelText(i == 0 ? Child::LabelCurrent : i == 1 ? Child::LabelSelected : Child::LabelOld), container_);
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
    auto* boxKeys = new BoxKeys(this);
    for (Channel ch : kChannels) {
        const std::size_t i = std::size_t(ch);
        scrollers_[i] = new KelvoScrollerV(container_);
        (void)scrollers_[i]->ReadProperties(designed);
        // Named as the labels above them name them, for assistive technology.
        const QString channelName = LabelText(i == 0 ? Child::LabelRed : i == 1 ? Child::LabelGreen : Child::LabelBlue);
        scrollers_[i]->setAccessibleName(channelName);
        scrollers_[i]->setGeometry(ChildRect(scrollerPlaces[i]));
        connect(scrollers_[i], &KelvoScrollerV::Change, this, [this, ch] { scrollerChanged(ch); });

        boxes_[i] = new QLineEdit(QStringLiteral("255"), container_);
        boxes_[i]->setGeometry(ChildRect(boxPlaces[i]));
        boxes_[i]->setFont(font);
        boxes_[i]->setFrame(false);
        boxes_[i]->setAlignment(Qt::AlignCenter);
        boxes_[i]->setTextMargins(0, 0, 0, 0);
        boxes_[i]->setAccessibleName(channelName);
        boxes_[i]->installEventFilter(boxKeys);
        // Queued: the box's own key handling finishes before the picker's steps run, so a host
        // that deletes the picker in ColorChange does not delete the box inside its key event.
        connect(boxes_[i], &QLineEdit::textEdited, this, [this, ch](const QString& text) { boxEdited(ch, text); }, Qt::QueuedConnection);
    }

    ok_ = new OkImage(this, container_);
    ok_->setGeometry(ChildRect(Child::Ok));

    // Made now, after the rest of the window, the parts would come last in its Tab order; they
    // follow the handle instead, in the panel's reading order: each channel's box, then its
    // scroller, then Ok. Qt moves only widgets that take the focus, as all of these do until
    // setPanelFocusable below.
    QWidget* previous = handle_;
    for (Channel ch : kChannels) {
        for (QWidget* next : {static_cast<QWidget*>(boxes_[std::size_t(ch)]), static_cast<QWidget*>(scrollers_[std::size_t(ch)])}) {
            QWidget::setTabOrder(previous, next);
            previous = next;
        }
    }
    QWidget::setTabOrder(previous, ok_);

    // Children made after their parent was shown stay hidden until shown themselves.
    for (QWidget* child : container_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != handle_) child->show();
    // The handle lies over everything in the container's corner.
    handle_->raise();
    if (panelLook_) (void)applyThemeToPanel(*panelLook_);  // the theme reported any failure when it ran
    showSelection();
    setPanelFocusable(announcedExpanded_);
}

// Asking for a panel child builds the panel: it is there for whoever looks, as designed.
KelvoColorPicker& KelvoColorPicker::withPanel() const {
    auto& self = const_cast<KelvoColorPicker&>(*this);
    self.buildPanel();
    return self;
}

KelvoFrame* KelvoColorPicker::container() const { return withPanel().container_; }
QWidget* KelvoColorPicker::paletteBox() const { return withPanel().palette_; }
QWidget* KelvoColorPicker::okImage() const { return withPanel().ok_; }
QWidget* KelvoColorPicker::swatch(Child which) const { return withPanel().swatches_[SwatchIndex(which)]; }
KelvoScrollerV* KelvoColorPicker::scroller(Channel ch) const { return withPanel().scrollers_[std::size_t(ch)]; }
QLineEdit* KelvoColorPicker::box(Channel ch) const { return withPanel().boxes_[std::size_t(ch)]; }
const QImage& KelvoColorPicker::shownPalette() const { return Art().shownPalette; }

OleColor KelvoColorPicker::swatchColor(Child which) const {
    if (panelBuilt()) return swatches_[SwatchIndex(which)]->color();
    // What the swatches show once built, without building them.
    return which == Child::SwatchCurrent ? selection_.current() : which == Child::SwatchSelected ? selection_.selected() : selection_.old();
}

QLabel* KelvoColorPicker::label(Child which) const {
    for (std::size_t i = 0; i < labels_.size(); ++i)
        if (kLabels[i] == which) return withPanel().labels_[i];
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
        // The picker and its handle are named after the caption too (the panel announces itself).
        AnnounceEvent(this, QAccessible::NameChanged);
        AnnounceEvent(handle_, QAccessible::NameChanged);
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
    // The panel's looks are kept as the theme leaves them, for a panel built later.
    const OleColor labelColor = look->labelColor == LabelColorSource::BorderColor ? container_->borderColor() : container_->captionColor();
    panelLook_ = PanelLook{look->barColorStyle, ToQColor(TranslateColor(labelColor).value_or(labelColor))};
    if (panelBuilt())
        if (Status s = applyThemeToPanel(*panelLook_); !s) return s;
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

Status KelvoColorPicker::applyThemeToPanel(const PanelLook& look) {
    for (KelvoScrollerV* scroller : scrollers_)
        if (Status s = scroller->setBarColorStyle(look.barColorStyle); !s) return s;
    for (QLabel* label : labels_) {
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, look.labelColor);
        label->setPalette(colours);
    }
    return ok();
}

void KelvoColorPicker::setHandleCaption(const QString& caption) {
    if (handle_->caption() != caption) (void)handle_->setCaption(caption);
}

void KelvoColorPicker::resizeStep() {
    const ResizeOutcome out = ResizeStep({animating_, expand(), expandLock(), selection_.shownExpanded(), ChildRect(Child::Container).size()});
    if (out.size && *out.size != size()) {
        // An expanded picker lies over its neighbours to the right and below.
        if (out.shownExpanded) raise();
        resize(*out.size);
    }
    selection_.setShownExpanded(out.shownExpanded);
    if (out.handleVisible) handle_->setVisible(*out.handleVisible);
    setHandleCaption(out.handleCaption);
    // Whatever shows more than the handle shows the panel.
    if (width() > kCollapsedSize.width() || height() > kCollapsedSize.height()) buildPanel();
    announceExpanded();
    // Against what was last said rather than the selection's state: a click on the handle sets
    // that before the animation's first step gets here.
    if (out.shownExpanded != saidExpanded_) {
        saidExpanded_ = out.shownExpanded;
        updateGeometry();
        emit expandedChanged(out.shownExpanded);
    }
}

void KelvoColorPicker::setPanelFocusable(bool focusable) {
    // Collapsed, the panel lies outside the picker: Tab must not lead the focus where nobody sees
    // it. A focus left inside goes to the handle, which stays in view.
    const bool focusInside = container_->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != handle_;
    if (panelBuilt()) {
        for (QLineEdit* box : boxes_) box->setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
        for (KelvoScrollerV* scroller : scrollers_) scroller->setFocusPolicy(focusable && scroller->enabled() ? Qt::TabFocus : Qt::NoFocus);
        ok_->setFocusPolicy(focusable ? Qt::TabFocus : Qt::NoFocus);
    }
    if (!focusable && focusInside && handle_->isVisible()) handle_->setFocus(Qt::OtherFocusReason);
}

void KelvoColorPicker::announceExpanded() {
    if (announcedExpanded_ == selection_.shownExpanded()) return;
    announcedExpanded_ = selection_.shownExpanded();
    setPanelFocusable(announcedExpanded_);
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    AnnounceState(handle_, changed);
}

bool KelvoColorPicker::animateExpand() {
    showSelection();
    const QPointer<KelvoColorPicker> alive(this);
    const int generation = ++animationGeneration_;
    if (selection_.shownExpanded()) {
        buildPanel();
        raise();
    }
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
    // Expanding, collapsing and each frame of the animation change what the picker asks of a
    // layout, so a layout makes room for the panel instead of letting it spill over its neighbours.
    updateGeometry();
}

QSize KelvoColorPicker::sizeHint() const {
    if (animating_) return size();
    return selection_.shownExpanded() ? colorpicker::ChildRect(colorpicker::Child::Container).size() : colorpicker::kCollapsedSize;
}

QSize KelvoColorPicker::minimumSizeHint() const { return sizeHint(); }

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
    setHandleCaption(HandleCaption(selection_.shownExpanded()));
    announceExpanded();
    if (!panelBuilt()) return;
    for (Channel ch : kChannels) {
        const std::size_t i = std::size_t(ch);
        if (boxes_[i]->text() != selection_.boxText(ch)) boxes_[i]->setText(selection_.boxText(ch));
        if (scrollers_[i]->value() != selection_.scrollerValue(ch)) (void)scrollers_[i]->setValue(selection_.scrollerValue(ch));
    }
    swatches_[0]->setColor(selection_.current());
    swatches_[1]->setColor(selection_.selected());
    swatches_[2]->setColor(selection_.old());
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

void KelvoColorPicker::cancelled() {
    if (selection_.cancel(expandLock())) showSelection();
}

bool KelvoColorPicker::isCursorOverPalette() const {
    return panelBuilt() && isCursorOver(palette_);
}

void KelvoColorPicker::hoverTick() {
    if (isCursorOverPalette()) return;
    hover_.setEnabled(false);
    if (selection_.paletteLeft()) showSelection();
}

}  // namespace kelvo

#include "kelvocolorpicker.moc"
