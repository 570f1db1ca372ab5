#include "kelvocolorpicker.h"

#include "accessibility.h"
#include "accessiblepicker.h"
#include "fonts.h"
#include "pickerwidgets.h"
#include "system.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace kelvo {

using namespace colorpicker;

namespace {

const FontValue kDesignedFont{QStringLiteral("MS Sans Serif"), 8.25};

std::size_t SwatchIndex(Child which) {
    return which == Child::SwatchCurrent ? 0 : which == Child::SwatchSelected ? 1 : 2;
}

}  // namespace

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

KelvoColorPicker& KelvoColorPicker::withPanel() {
    buildPanel();
    return *this;
}

KelvoFrame* KelvoColorPicker::container() { return withPanel().container_; }
QWidget* KelvoColorPicker::paletteBox() { return withPanel().palette_; }
QWidget* KelvoColorPicker::okImage() { return withPanel().ok_; }
QWidget* KelvoColorPicker::swatch(Child which) { return withPanel().swatches_[SwatchIndex(which)]; }
KelvoScrollerV* KelvoColorPicker::scroller(Channel ch) { return withPanel().scrollers_[std::size_t(ch)]; }
QLineEdit* KelvoColorPicker::box(Channel ch) { return withPanel().boxes_[std::size_t(ch)]; }
const QImage& KelvoColorPicker::shownPalette() const { return Art().shownPalette; }

OleColor KelvoColorPicker::swatchColor(Child which) const {
    if (panelBuilt()) return swatches_[SwatchIndex(which)]->color();
    // What the swatches show once built, without building them.
    return which == Child::SwatchCurrent ? selection_.current() : which == Child::SwatchSelected ? selection_.selected() : selection_.old();
}

QLabel* KelvoColorPicker::label(Child which) {
    for (std::size_t i = 0; i < labels_.size(); ++i)
        if (kLabels[i] == which) return withPanel().labels_[i];
    return nullptr;
}

// ----- Properties and lifecycle.

Status KelvoColorPicker::InitProperties() {
    for (const PropertyInfo& info : Properties()) {
        if (info.has(prop::NotInitialised)) continue;
        StoreRow(*this, values_, Properties().idOf(info), info.first);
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
    // The frame's set of a caption the rules already passed cannot fail.
    else if (id == Prop::Caption) (void)container_->setCaption(std::get<QString>(value));
}

Status KelvoColorPicker::setProperty(Prop id, Value value) { return setTableProperty<KelvoColorPicker>(values_, id, std::move(value)); }

Status KelvoColorPicker::applyEffect(Prop id) {
    Status applied = ok();
    switch (id) {
    case Prop::ColorValue:
    case Prop::CPTheme: applied = applyPickerTheme(); break;
    case Prop::Caption:
        // The picker and its handle are named after the caption too (the panel announces itself).
        AnnounceEvent(this, QAccessible::NameChanged);
        AnnounceEvent(handle_, QAccessible::NameChanged);
        break;
    case Prop::Expand:
    case Prop::ExpandLock: resizeStep(); break;
    }
    if (!applied) return fail(QStringLiteral("%1: %2").arg(Properties()[id].nameString(), applied.error()));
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
    return applyThemeLooks();
}

Status KelvoColorPicker::applyThemeLooks() {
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

bool KelvoColorPicker::event(QEvent* event) {
    // The first show polishes the picker while its frames are still hidden: the theme's looks set
    // now reach each frame as one drawing when it shows, not as one drawing per look.
    if (event->type() == QEvent::Polish) (void)applyThemeLooks();
    return KelvoControl::event(event);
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
