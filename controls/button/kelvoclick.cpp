#include "kelvoclick.h"

#include "accessibility.h"
#include "accessibleclick.h"
#include "colorfx.h"
#include "shadow.h"
#include "texture.h"
#include "resources.h"
#include "system.h"

#include <QBitmap>
#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvo {

namespace {

constexpr OleColor kWhite = 0x00FFFFFF;
constexpr int kHandCursorId = 101;

}  // namespace

KelvoClick::KelvoClick(QWidget* parent)
    : KelvoControl(parent), tmrFade_(1, false, this), hover_(this, [this] { overTimerTick(); }, true) {
    lblCap_.font = buttonFont();

    pic_ = Surface(0, 0);
    pic2_ = Surface(0, 0);
    // The mask surface: black background, outlines in the window-text colour, solid white fill.
    picTemp_ = Surface(0, 0, 0);
    picTemp_.setForeColor(kSystemColorFlag | 8);
    picTemp_.setFillStyle(FillStyle::Solid);
    picTemp_.setFillColor(kWhite);
    picShadow_ = Surface(104, 51, kShadowKey);
    picShadow_.setFillStyle(FillStyle::Solid);
    picShadow_.setFillColor(kWhite);
    picIcon_ = Surface(0, 0, 0);
    picIcon_.setAutoSize(true);

    tmrFade_.setHandler([this] { fadeTick(); });
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // As a push button: as wide as a layout likes, as high as its face needs.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setMaximumSize(kMaxButtonExtent, kMaxButtonExtent);
    // The work images are of the face's size in device pixels, so the same limit holds there.
    setLargestFace(kMaxButtonExtent);
    setUpInteraction();
    InstallAccessibleFactory(&ClickAccessibleFactory);
    // A button made in code, by uic or by a form loader draws at once: it starts from the values
    // InitProperties gives, which a host may give again or replace by reading its store.
    (void)InitProperties();
    connect(this, &KelvoClick::Click, this, &KelvoClick::clicked);
}

KelvoClick::~KelvoClick() = default;

Value KelvoClick::specialValue(Special special) const {
    switch (special) {
    case Special::AmbientFont: return ambientFont();
    case Special::EmptyPicture: return OptionalPicture(Picture());
    case Special::AbsentPicture: return OptionalPicture();
    case Special::HandCursor: {
        auto cursor = LoadResourceCursor(kHandCursorId);
        return cursor ? OptionalPicture(*cursor) : OptionalPicture();
    }
    case Special::None: break;
    }
    return {};
}

// ----- Property sets: store, own effect, redraw in the normal state, notify.

Value KelvoClick::property(Prop id) const {
    switch (id) {
    case Prop::Enabled: return QWidget::isEnabled();
    case Prop::CaptionColor: return std::int32_t(lblCap_.foreColor);
    case Prop::Caption: return lblCap_.caption;
    default: return values_[id];
    }
}

void KelvoClick::putElsewhere(Prop id, Value value) {
    switch (id) {
    case Prop::Enabled: setOwnEnabled(std::get<bool>(value)); break;
    case Prop::CaptionColor: lblCap_.foreColor = std::get<std::int32_t>(value); break;
    case Prop::Caption:
        lblCap_.caption = std::get<QString>(value);
        grabAccessKey();
        AnnounceEvent(this, QAccessible::NameChanged);
        break;
    default: values_[id] = std::move(value); break;
    }
}

void KelvoClick::assign(Prop id, Value value) {
    if (InfoOf(id).has(prop::Elsewhere)) putElsewhere(id, std::move(value));
    else values_[id] = std::move(value);
}

Status KelvoClick::store(Prop id, Value value) {
    auto v = ApplySetRules(InfoOf(id), std::move(value));
    if (!v) return fail(v.error());
    assign(id, std::move(v).value());
    return ok();
}

void KelvoClick::notify(Prop id) { notifyChanged(InfoOf(id)); }

Status KelvoClick::setProperty(Prop id, Value value) {
    if (auto stored = store(id, std::move(value)); !stored) return stored;
    if (auto effect = applyEffect(id); !effect) return effect;
    if (id == Prop::AutoSize) resizeProcedure();
    else if (!InfoOf(id).has(prop::NoRedraw)) DrawButton(ButtonStateNormal);
    notify(id);
    return ok();
}

Status KelvoClick::applyEffect(Prop id) {
    switch (id) {
    case Prop::Font:
        lblCap_.font = buttonFont();
        adoptFont(&std::get<FontValue>(values_[Prop::Font]));
        break;
    case Prop::FadeDelay: tmrFade_.setInterval(RoundEven(fadeDelay())); break;
    case Prop::MouseIcon: applyMouseIcon(); break;
    case Prop::ButtonStyle: {
        if (auto loaded = LoadStyle(buttonStyle()); !loaded) return loaded;
        return setMaskColor(buttonStyle() == ButtonStyle::VistaTaskBar ? kWhite : 0);
    }
    case Prop::Settings:
        // A command rather than a state, run in a fixed order: save (2), then load (1), then reset
        // (3). A load replaces the stored command with the file's own, so a file saved by the
        // save command does not save again, and a file holding the reset command resets at once.
        // Failures are not the setter's to report; the button keeps what it had.
        if (settings() == Settings::SettingsSave) (void)SaveButtonSettings(settingsFile());
        if (settings() == Settings::SettingsLoad) (void)LoadButtonSettings(settingsFile());
        if (settings() == Settings::SettingsReset) {
            (void)InitProperties();
            (void)LoadStyle(buttonStyle());
            DrawButton(ButtonStateNormal);
        }
        values_[Prop::Settings] = std::int32_t(0);
        break;
    default: break;
    }
    return ok();
}

void KelvoClick::applyMouseIcon() {
    const OptionalPicture& icon = mouseIcon();
    if (!icon || icon->isEmpty()) {
        unsetCursor();
        return;
    }
    const QPoint hot = icon->kind() == Picture::Kind::Cursor ? icon->hotSpot() : QPoint(-1, -1);
    setCursor(QCursor(QPixmap::fromImage(icon->image()), hot.x(), hot.y()));
}

// ----- Lifecycle.

Status KelvoClick::InitProperties() {
    cursorOutside_ = false;
    const auto first = [this](Prop id) {
        const PropertyInfo& info = InfoOf(id);
        assign(id, info.firstSpecial == Special::None ? info.first : specialValue(info.firstSpecial));
    };
    values_[Prop::Font] = ambientFont();
    adoptFont(nullptr);
    for (Prop id : {Prop::Tint, Prop::TintColor, Prop::TintBright, Prop::PicNormal, Prop::PicOver, Prop::PicDown, Prop::CustomPic,
                    Prop::ButtonIcon, Prop::ButtonIconShow})
        first(id);
    // MaskColor goes through its set, so it redraws and notifies while later members still hold their old values.
    if (auto s = setMaskColor(0); !s) return s;
    for (auto i = int(Prop::ButtonIconPos); i <= int(Prop::BorderColor); ++i) first(Prop(i));
    values_[Prop::MouseIcon] = specialValue(Special::HandCursor);
    applyMouseIcon();
    setPixelSize(81, 33);
    for (Prop id : {Prop::Shadow, Prop::ShadowColor, Prop::ShadowSize, Prop::ShadowStyle, Prop::ButtonIconShadow})
        values_[id] = InfoOf(id).first;
    return ok();
}

Status KelvoClick::ReadProperties(const PropertyBag& bag) {
    Status read = ReadAllProperties(*this, values_, bag);
    // A stored font is the button's own; without one it follows its container.
    adoptFont(bag.contains(InfoOf(Prop::Font).keyString()) ? &std::get<FontValue>(values_[Prop::Font]) : nullptr);
    return read;
}

void KelvoClick::fontFromWidget(const FontValue& font) {
    if (font != buttonFont()) (void)setButtonFont(font);
}

void KelvoClick::enabledFromWidget() { notify(Prop::Enabled); }

void KelvoClick::systemColorsChanged() {
    // The state as it stands, without a fade or hover animation.
    redrawingForRatio_ = true;
    DrawButton(lastDrawState_.value_or(ButtonStateNormal));
    redrawingForRatio_ = false;
}

Status KelvoClick::afterRead(Prop id) {
    switch (id) {
    case Prop::Font: lblCap_.font = buttonFont(); break;
    case Prop::MouseIcon: applyMouseIcon(); break;
    case Prop::ButtonStyle: return LoadStyle(buttonStyle());
    case Prop::Sound: {
        const QString tmp = system().environment(QStringLiteral("tmp"));
        tempFolder_ = tmp.isEmpty() ? system().environment(QStringLiteral("temp")) : tmp;
        break;
    }
    default: break;
    }
    return ok();
}

Status KelvoClick::WriteProperties(PropertyBag& bag) const {
    // The cursor is written with no default: an absent cursor is not written at all.
    for (const PropertyInfo& info : ButtonProperties()) {
        if (IdOf(info) == Prop::MouseIcon) {
            bag.writePicture(info.keyString(), mouseIcon(), std::nullopt);
            continue;
        }
        const Value fallback = info.defaultSpecial == Special::None ? info.storeDefault : specialValue(info.defaultSpecial);
        WriteStoredValue(bag, info, property(IdOf(info)), fallback);
    }
    return ok();
}

// ----- Sizing.

void KelvoClick::setPixelSize(int width, int height) {
    // A size the button cannot hold fails like any other step of the resize procedure.
    if (width > kMaxButtonExtent || height > kMaxButtonExtent) return;
    resize(width, height);
    if (size() != processedSize_) resizeProcedure();
}

void KelvoClick::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (size() != processedSize_) resizeProcedure();
}

void KelvoClick::resizeProcedure() {
    processedSize_ = size();
    cursorOutside_ = false;
    // AutoSize takes the current picture's size in pixels: a 300 × 60 skin gives a 300 × 60 button.
    if (autoSize() && currentPicture_ && !currentPicture_->isEmpty()) {
        setPixelSize(currentPicture_->width(), height());
        setPixelSize(width(), currentPicture_->height());
    }
    sizeSurfaces();
    if (borderSize() > 0) {
        (void)LoadStyle(buttonStyle());
        DrawButton(ButtonStateNormal);
    }
}

void KelvoClick::sizeSurfaces() {
    const QSize device = deviceSize();
    for (Surface* s : {&pic_, &pic2_, &picTemp_, &face_}) s->resize(device.width(), device.height());
}

void KelvoClick::drawRatioChanged() {
    sizeSurfaces();
    if (tmrFade_.isEnabled()) finishFade();
    redrawingForRatio_ = true;
    DrawButton(lastDrawState_.value_or(ButtonStateNormal));
    redrawingForRatio_ = false;
}

// ----- Skins.

Status KelvoClick::LoadStyle(int style) {
    if (buttonStyle() == ButtonStyle::Gradient || customPic()) return ok();
    if (style < 0 || style >= int(kSkinNames.size())) return fail(QStringLiteral("there is no skin for style %1").arg(style));
    std::array<OptionalPicture, 3> loaded;
    for (int state = 0; state < 3; ++state) {
        const auto name = QString::fromLatin1(kSkinNames[style].data(), qsizetype(kSkinNames[style].size())) + QString::number(state);
        auto picture = LoadResourceBitmap(name);
        if (!picture) return fail(picture.error());
        loaded[state] = *picture;
    }
    skinPicture_ = std::move(loaded);
    return ok();
}

// ----- The render pipeline.

void KelvoClick::DrawButton(int state) {
    ++drawCount_;
    drawState_ = state;
    drawBackground_ = QImage();
    const QSize device = deviceSize();
    const float inner = float(device.width() + device.height()) / 100.0f;
    OleColor c1 = 0, c2 = 0;
    switch (state) {
    case ButtonStateNormal:
        upOffset_ = 0;
        currentPicture_ = customPic() ? picNormal() : skinPicture_[0];
        c1 = gradientNormal1(), c2 = gradientNormal2();
        break;
    case ButtonStateOver:
        if (upMotion()) upOffset_ = -inner;
        currentPicture_ = customPic() ? picOver() : skinPicture_[1];
        c1 = gradientOver1(), c2 = gradientOver2();
        break;
    case ButtonStateDown:
        if (upMotion()) upOffset_ = inner;
        currentPicture_ = customPic() ? picDown() : skinPicture_[2];
        c1 = gradientDown1(), c2 = gradientDown2();
        break;
    default: break;
    }
    if (!customPic() && buttonStyle() == ButtonStyle::Gradient && state >= 0 && state <= 2)
        gradientChannels_ = {RedOf(c1), RedOf(c2), GreenOf(c1), GreenOf(c2), BlueOf(c1), std::int16_t(BlueOf(c2))};

    buildMask();
    paintFace();
    drawBorder();
    if (arrowShow()) drawArrow();
    if (texture()) drawTexture();
    if (shadow()) drawShadow();
    if (alpha()) blendWithBackground();

    if (fade() && state != lastDrawState_.value_or(0) && !redrawingForRatio_) {
        fadeLevel_ = 0;
        tmrFade_.setEnabled(true);
    } else {
        if (fade()) tmrFade_.setEnabled(false);
        showFace();
    }
    if (state == ButtonStateOver && enableEffects() && !redrawingForRatio_) runHoverEffect();
    applyShape();
    lastDrawState_ = state;
}

void KelvoClick::buildMask() {
    const int w = picTemp_.width(), h = picTemp_.height();
    if (roundBorder()) {
        picTemp_.clear();
        const QSize corner = cornerEllipse();
        picTemp_.roundRect(0, 0, w, h, corner.width(), corner.height());
    } else if (buttonStyle() == ButtonStyle::Gradient) {
        // A colour that can never be the mask colour keeps the whole rectangle opaque. A system
        // colour as mask colour overflows this sum, and the box is skipped.
        const std::int64_t colour = std::int64_t(kWhite) - maskColor();
        if (colour >= std::numeric_limits<std::int32_t>::min() && colour <= std::numeric_limits<std::int32_t>::max())
            picTemp_.fillBox(0, 0, w, h, OleColor(colour));
    } else if (currentPicture_ && !currentPicture_->isEmpty() && currentPicture_->image().hasAlphaChannel()) {
        // An opaque picture needs no copy here: the face step stretches the same (or the tinted)
        // picture over the whole mask and would overwrite every pixel of it.
        picTemp_.paintPicture(currentPicture_->image(), Rect::of(picTemp_.image()));
    }
}

void KelvoClick::paintFace() {
    if (buttonStyle() == ButtonStyle::Gradient) {
        DrawGradient(pic_, gradientStyle(), gradientChannels_);
        return;
    }
    // A missing picture makes the paint steps fail: the surfaces keep what they had.
    if (!currentPicture_ || currentPicture_->isEmpty()) return;
    // Stretching the picture over the face first would be undone at once: making it the face's
    // background picture clears the face.
    const TintKey key{currentPicture_->image().cacheKey(), tintColor(), tintBright(), tintType()};
    const bool reuseTint = tint() && tinted_ && tintKey_ == key;
    if (!reuseTint) pic_.setPicture(currentPicture_);  // a reused tint replaces it at once below
    if (tint()) {
        // Tinting works on the picture at its own resolution, before it is stretched. The result
        // depends only on the picture and the three tint settings, so redraws reuse it.
        if (!reuseTint) {
            pic_.setAutoSize(true);
            (void)TintPicture(pic_, pic_, tintColor(), tintBright(), tintType());
            pic_.setAutoSize(false);
            tinted_ = Picture(pic_.snapshot());
            tintKey_ = key;
        }
        pic_.setPicture(tinted_);
        const QSize device = deviceSize();
        pic_.resize(device.width(), device.height());
    }
    const QImage background = pic_.picture()->image();
    pic_.paintPicture(background, Rect::of(pic_.image()));
    if (!roundBorder()) {
        // The same stretch onto a surface of the same size gives the same pixels: an opaque picture
        // is copied over from the face rather than stretched twice.
        if (!background.hasAlphaChannel() && picTemp_.image().size() == pic_.image().size())
            BitBlt(picTemp_.image(), 0, 0, pic_.width(), pic_.height(), pic_.image(), 0, 0);
        else
            picTemp_.paintPicture(background, Rect::of(picTemp_.image()));
    }
}

void KelvoClick::drawBorder() {
    const double borderSize = drawnLength(Prop::BorderSize);
    pic_.setDrawWidth(RoundEven(std::min(borderSize, 1000.0)));
    const double w = pic_.width(), h = pic_.height();
    switch (borderStyle()) {
    case BorderStyle::Border_SimpleBox: pic_.box(0, 0, w, h, borderColor()); break;
    case BorderStyle::Border_Shaded3D: {
        // Rings from the outermost inwards, each 10 per channel lighter, the innermost the colour itself.
        // A stored or loaded size is not clamped; drawing keeps to the range a set allows, so a
        // huge value cannot keep the loop running for ever.
        const double size = std::min(borderSize, 1000.0);
        const OleColor c = borderColor();
        for (double i = size; i >= 0; i -= 1) {
            const double shade = 10 * i - 10 * size;
            const OleColor ring = Rgb(ClampByte(RoundEven(RedOf(c) + shade)), ClampByte(RoundEven(GreenOf(c) + shade)),
                                      ClampByte(RoundEven(BlueOf(c) + shade)));
            pic_.box(i, i, w - i, h - i, ring);
        }
        break;
    }
    default: break;
    }
}

// The corner ellipse of the rounded mask and of the rounded shadow: a tenth of the width and height
// together, or the set size.
QSize KelvoClick::cornerEllipse() const {
    if (roundSizeAuto()) {
        const QSize device = deviceSize();
        const int corner = RoundEven((device.width() + device.height()) / 10.0);
        return {corner, corner};
    }
    return {RoundEven(drawnLength(Prop::RoundWidth)), RoundEven(drawnLength(Prop::RoundHeight))};
}

void KelvoClick::drawArrow() {
    DrawArrow(pic_, ArrowLook{arrowPosition(), drawnLength(Prop::ArrowSize), arrowSplit(), arrowDirection(), arrowColor()}, arrow_);
}

bool KelvoClick::hitArrowPart(QPointF pos) const {
    // The split is where the face has it; a logical point is measured in the face's pixels.
    const qreal ratio = drawRatio();
    return arrowShow() && arrowSplit() && OnArrowPart(arrowPosition(), arrow_.splitPos, float(pos.x() * ratio), float(pos.y() * ratio));
}

void KelvoClick::drawTexture() { DrawTexture(pic_, pic2_, textureImage(), textureSize(), textureType(), textureAlpha()); }

void KelvoClick::drawShadow() {
    const QSize corner = cornerEllipse();
    const ShadowLook look{shadowStyle(), drawnLength(Prop::ShadowSize), shadowColor(), maskColor(), corner.width(), corner.height()};
    DrawShadow({pic_, picTemp_, picShadow_, pic2_}, look, drawBackground());
}

const QImage& KelvoClick::drawBackground() {
    // Taken once per drawing: the shadow and the translucency both lay it over the face, and the
    // container cannot change while the button draws.
    if (drawBackground_.isNull() || drawBackground_.size() != deviceSize()) drawBackground_ = containerBackground();
    return drawBackground_;
}

void KelvoClick::blendWithBackground() {
    const double value = alphaValue();
    if (!(value >= 0 && value <= 255)) return;  // not a byte: the layer leaves the face as it is
    const QImage& background = drawBackground();
    pic2_.resize(pic_.width(), pic_.height());
    StretchBlt(pic2_.image(), Rect::of(pic2_.image()), background, Rect::of(background));
    (void)AlphaBlend(pic_.image(), Rect::of(pic_.image()), pic2_.image(), Rect::of(pic2_.image()),
                     BlendFunction{0, 0, std::uint8_t(RoundEven(value)), kAlphaFormatConstant}.pack());
}

void KelvoClick::showFace() {
    drawButtonIcon(pic_);
    BitBlt(face_.image(), 0, 0, face_.width(), face_.height(), pic_.image(), 0, 0);
    drawCaption();
    Refresh();
}

QImage KelvoClick::shapeMask() const { return logicalShape(deviceShape()); }

QImage KelvoClick::logicalShape(const QImage& device) const {
    const qreal ratio = drawRatio();
    if (ratio == 1 || device.isNull()) return device;
    QImage shape(size(), QImage::Format_RGB32);
    if (shape.isNull()) return shape;
    const auto sample = [](int i, qreal r, int extent) { return std::clamp(int(std::floor((i + 0.5) * r)), 0, extent - 1); };
    for (int y = 0; y < shape.height(); ++y) {
        const auto* in = reinterpret_cast<const quint32*>(device.constScanLine(sample(y, ratio, device.height())));
        auto* out = reinterpret_cast<quint32*>(shape.scanLine(y));
        for (int x = 0, w = shape.width(); x < w; ++x) out[x] = in[sample(x, ratio, device.width())];
    }
    return shape;
}

QRgb KelvoClick::seeThroughColour() const {
    const auto key = TranslateColor(maskColor());
    return key ? (ToQRgb(*key) & 0x00FFFFFFu) : 0xFFFFFFFFu;
}

QImage KelvoClick::deviceShape() const {
    const QImage& mask = picTemp_.image();
    QImage shape(mask.size(), QImage::Format_RGB32);
    if (shape.isNull()) return shape;  // no memory for it: the caller keeps the shape it has
    const QRgb see = seeThroughColour();
    for (int y = 0; y < mask.height(); ++y) {
        const auto* in = reinterpret_cast<const quint32*>(mask.constScanLine(y));
        auto* out = reinterpret_cast<quint32*>(shape.scanLine(y));
        for (int x = 0, w = mask.width(); x < w; ++x) out[x] = (in[x] & 0x00FFFFFFu) == see ? 0xFF000000u : 0xFFFFFFFFu;
    }
    return shape;
}

bool KelvoClick::shapeUnchanged(QRgb see) const {
    // At a ratio other than 1 the shape is sampled down from the face and cannot be read back, and
    // holes left from such a ratio go only with a shape built anew.
    const QImage& mask = picTemp_.image();
    if (drawRatio() != 1 || !holes_.isNull() || appliedShape_.isNull() || appliedSee_ != see || appliedShape_.size() != mask.size() || mask.depth() != 32)
        return false;
    for (int y = 0; y < mask.height(); ++y) {
        const auto* in = reinterpret_cast<const quint32*>(mask.constScanLine(y));
        const auto* shown = reinterpret_cast<const quint32*>(appliedShape_.constScanLine(y));
        // A whole row without a branch, which the compiler turns into vector code.
        quint32 differ = 0;
        for (int x = 0, w = mask.width(); x < w; ++x)
            differ |= shown[x] ^ ((in[x] & 0x00FFFFFFu) == see ? 0xFF000000u : 0xFFFFFFFFu);
        if (differ) return false;
    }
    return true;
}

void KelvoClick::applyShape() {
    if (picTemp_.image().isNull()) return;
    // Most redraws keep the shape. Reading the mask against the shape in place costs one pass and
    // nothing new; building a shape takes a new image as large as the face and another pass.
    const QRgb see = seeThroughColour();
    if (shapeUnchanged(see)) return;
    ++shapeCount_;
    const QImage device = deviceShape();
    updateHoles(device);
    // Most redraws keep the shape; handing the window system a new mask is the costly part.
    const QImage shape = logicalShape(device);
    if (shape.isNull()) return;
    appliedSee_ = see;
    if (shape == appliedShape_) return;
    appliedShape_ = shape;
    // createMaskFromColor marks the opaque (white) pixels; the bitmap's set bits are what stays visible.
    const QImage bits = shape.createMaskFromColor(0xFFFFFFFFu, Qt::MaskOutColor);
    const QRegion region(QBitmap::fromImage(bits));
    // Qt reads an empty mask as "no mask", which would show the whole rectangle. A face that is
    // see-through everywhere gets a mask lying wholly outside the control: nothing shows and no
    // point of the control takes input.
    setMask(region.isEmpty() ? QRegion(-1, -1, 1, 1) : region);
}

void KelvoClick::updateHoles(const QImage& device) {
    // The window's shape is made of whole logical pixels; at ratio 1 it is the face's own.
    QImage holes;
    if (drawRatio() != 1 && !device.isNull()) {
        holes = QImage(device.size(), QImage::Format_ARGB32_Premultiplied);
        bool any = false;
        for (int y = 0; !holes.isNull() && y < device.height(); ++y) {
            const auto* in = reinterpret_cast<const quint32*>(device.constScanLine(y));
            auto* out = reinterpret_cast<quint32*>(holes.scanLine(y));
            for (int x = 0, w = device.width(); x < w; ++x) {
                const bool seeThrough = in[x] == 0xFF000000u;
                out[x] = seeThrough ? 0u : 0xFFFFFFFFu;
                any |= seeThrough;
            }
        }
        if (!any) holes = QImage();
    }
    holes_ = holes;
    // With holes the container paints under the control first, and shows through them.
    setAttribute(Qt::WA_OpaquePaintEvent, holes_.isNull());
}

void KelvoClick::Refresh() { update(); }

QImage KelvoClick::renderedImage() const {
    QImage face = shownImage().convertToFormat(QImage::Format_ARGB32);
    const QImage shape = deviceShape();
    if (shape.size() != face.size()) return face;
    for (int y = 0; y < face.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(face.scanLine(y));
        const auto* in = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        for (int x = 0; x < face.width(); ++x)
            if (qRed(in[x]) == 0) out[x] = 0;
    }
    return face;
}

void KelvoClick::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!holes_.isNull() && holes_.size() == face_.image().size()) {
        QImage shown = face_.image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter cut(&shown);
        cut.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        cut.drawImage(0, 0, holes_);
        cut.end();
        paintShownFace(painter, shown);
    } else {
        paintShownFace(painter, face_.image());
    }
    // Over the face as shown, never into it: the face's own pixels stay what they are.
    if (focusCueShown()) DrawFocusRect(painter, rect().adjusted(3, 3, -4, -4));
}

}  // namespace kelvo
