#include "kelvoclick.h"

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
#include <cmath>
#include <limits>

namespace kelvo {

namespace {

constexpr OleColor kWhite = 0x00FFFFFF;
constexpr int kHandCursorId = 101;

Value zeroOf(Kind kind) {
    switch (kind) {
    case Kind::Bool: return false;
    case Kind::Int16:
    case Kind::Enum:
    case Kind::Color: return std::int32_t(0);
    case Kind::Float: return 0.0;
    case Kind::String: return QString();
    case Kind::Font: return FontValue{};
    case Kind::Picture: return OptionalPicture{};
    }
    return false;
}

// Brings a value to the kind of its row; numbers convert among themselves as a host's would.
Result<Value> coerce(const PropertyInfo& info, Value value) {
    auto number = [&]() -> std::optional<double> {
        if (auto* b = std::get_if<bool>(&value)) return *b ? -1.0 : 0.0;
        if (auto* i = std::get_if<std::int32_t>(&value)) return double(*i);
        if (auto* d = std::get_if<double>(&value)) return *d;
        return std::nullopt;
    };
    const auto mismatch = [&] { return fail(QStringLiteral("%1: value of the wrong type").arg(QLatin1String(info.name.data(), info.name.size()))); };
    switch (info.kind) {
    case Kind::Bool:
        if (auto n = number()) return Value(*n != 0);
        return mismatch();
    case Kind::Int16:
    case Kind::Enum:
    case Kind::Color: {
        if (std::holds_alternative<std::int32_t>(value)) return value;
        auto n = number();
        if (!n) return mismatch();
        if (std::isnan(*n) || *n < std::numeric_limits<std::int32_t>::min() - 0.5 || *n > std::numeric_limits<std::int32_t>::max() + 0.5)
            return fail(QStringLiteral("%1: overflow").arg(QLatin1String(info.name.data(), info.name.size())));
        return Value(std::int32_t(RoundEven(*n)));
    }
    case Kind::Float:
        if (auto n = number()) return Value(*n);
        return mismatch();
    case Kind::String:
        if (std::holds_alternative<QString>(value)) return value;
        return mismatch();
    case Kind::Font:
        if (std::holds_alternative<FontValue>(value)) return value;
        return mismatch();
    case Kind::Picture:
        if (std::holds_alternative<OptionalPicture>(value)) return value;
        return mismatch();
    }
    return mismatch();
}

}  // namespace

KelvoClick::KelvoClick(QWidget* parent)
    : QWidget(parent), tmrFade_(1, false, this), overTimer_(1, true, this) {
    for (const PropertyInfo& info : ButtonProperties())
        values_[std::size_t(info.id)] = info.has(NotInitialised) ? info.first : zeroOf(info.kind);
    lblCap_.font = std::get<FontValue>(property(Prop::Font));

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
    setMaximumSize(kMaxButtonExtent, kMaxButtonExtent);
    setUpInteraction();
}

KelvoClick::~KelvoClick() = default;

Value KelvoClick::specialValue(Special special) const {
    switch (special) {
    case Special::AmbientFont: return ambientFont_;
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

Status KelvoClick::store(Prop id, Value value) {
    const PropertyInfo& info = InfoOf(id);
    auto coerced = coerce(info, std::move(value));
    if (!coerced) return fail(coerced.error());
    Value v = std::move(coerced).value();
    // A 16-bit property receives its value as a 16-bit number before any limit applies, so a value
    // beyond that range fails as an overflow instead of being clamped into the limits.
    if (info.kind == Kind::Int16) {
        const auto i = std::get<std::int32_t>(v);
        if (i < std::numeric_limits<std::int16_t>::min() || i > std::numeric_limits<std::int16_t>::max())
            return fail(QStringLiteral("%1: overflow").arg(QLatin1String(info.name.data(), info.name.size())));
    }
    if (info.has(Ranged)) {
        if (info.kind == Kind::Float) v = double(Clamp(RoundEven(std::get<double>(v)), info.lo, info.hi));
        else v = Clamp(std::get<std::int32_t>(v), info.lo, info.hi);
    }
    if (info.has(Translated))
        if (auto rgb = TranslateColor(std::get<std::int32_t>(v))) v = *rgb;
    values_[std::size_t(id)] = std::move(v);
    return ok();
}

void KelvoClick::notify(Prop id) {
    const auto key = InfoOf(id).key;
    emit PropertyChanged(QString::fromLatin1(key.data(), qsizetype(key.size())));
}

Status KelvoClick::setProperty(Prop id, Value value) {
    if (auto stored = store(id, std::move(value)); !stored) return stored;
    if (auto effect = applyEffect(id); !effect) return effect;
    const PropertyInfo& info = InfoOf(id);
    if (id == Prop::AutoSize) resizeProcedure();
    else if (!info.has(NoRedraw)) DrawButton(ButtonStateNormal);
    notify(id);
    return ok();
}

Status KelvoClick::applyEffect(Prop id) {
    switch (id) {
    case Prop::Enabled: QWidget::setEnabled(enabled()); break;
    case Prop::Font: lblCap_.font = buttonFont(); break;
    case Prop::CaptionColor: lblCap_.foreColor = captionColor(); break;
    case Prop::Caption: lblCap_.caption = caption(); grabAccessKey(); break;
    case Prop::FadeDelay: tmrFade_.setInterval(RoundEven(fadeDelay())); break;
    case Prop::MouseIcon: applyMouseIcon(); break;
    case Prop::ButtonStyle: {
        if (auto loaded = LoadStyle(buttonStyle()); !loaded) return loaded;
        return setMaskColor(buttonStyle() == kStyleVistaTaskBar ? kWhite : 0);
    }
    case Prop::Settings:
        // A command rather than a state, run in a fixed order: save (2), then load (1), then reset
        // (3). A load replaces the stored command with the file's own, so a file saved by the
        // save command does not save again, and a file holding the reset command resets at once.
        // Failures are not the setter's to report; the button keeps what it had.
        if (settings() == 2) (void)SaveButtonSettings(settingsFile());
        if (settings() == 1) (void)LoadButtonSettings(settingsFile());
        if (settings() == 3) {
            (void)InitProperties();
            (void)LoadStyle(buttonStyle());
            DrawButton(ButtonStateNormal);
        }
        values_[std::size_t(Prop::Settings)] = std::int32_t(0);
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
    values_[std::size_t(Prop::Font)] = ambientFont_;
    for (Prop id : {Prop::Tint, Prop::TintColor, Prop::TintBright, Prop::PicNormal, Prop::PicOver, Prop::PicDown, Prop::CustomPic,
                    Prop::ButtonIcon, Prop::ButtonIconShow}) {
        const PropertyInfo& info = InfoOf(id);
        values_[std::size_t(id)] = info.firstSpecial == Special::None ? info.first : specialValue(info.firstSpecial);
    }
    // MaskColor goes through its set, so it redraws and notifies while later members still hold their old values.
    if (auto s = setMaskColor(0); !s) return s;
    for (auto i = std::size_t(Prop::ButtonIconPos); i <= std::size_t(Prop::BorderColor); ++i) {
        const PropertyInfo& info = ButtonProperties()[i];
        values_[i] = info.firstSpecial == Special::None ? info.first : specialValue(info.firstSpecial);
    }
    values_[std::size_t(Prop::MouseIcon)] = specialValue(Special::HandCursor);
    applyMouseIcon();
    setPixelSize(81, 33);
    for (Prop id : {Prop::Shadow, Prop::ShadowColor, Prop::ShadowSize, Prop::ShadowStyle, Prop::ButtonIconShadow})
        values_[std::size_t(id)] = InfoOf(id).first;
    return ok();
}

Status KelvoClick::ReadProperties(const PropertyBag& bag) {
    for (const PropertyInfo& info : ButtonProperties()) {
        const QString key = QString::fromLatin1(info.key.data(), qsizetype(info.key.size()));
        const Value fallback = info.defaultSpecial == Special::None ? info.storeDefault : specialValue(info.defaultSpecial);
        // Each kind reads with its own typed call; the result joins the one Value the table stores.
        auto take = [](auto result) -> Result<Value> {
            if (!result) return fail(result.error());
            return Value(*result);
        };
        Result<Value> read = fail({});
        switch (info.kind) {
        case Kind::Bool: read = take(bag.readBool(key, std::get<bool>(fallback))); break;
        case Kind::Int16:
        case Kind::Enum:
        case Kind::Color: read = take(bag.readInt(key, std::get<std::int32_t>(fallback))); break;
        case Kind::Float: read = take(bag.readDouble(key, std::get<double>(fallback))); break;
        case Kind::String: read = take(bag.readString(key, std::get<QString>(fallback))); break;
        case Kind::Font: read = take(bag.readFont(key, std::get<FontValue>(fallback))); break;
        case Kind::Picture: read = take(bag.readPicture(key, std::get<OptionalPicture>(fallback))); break;
        }
        if (!read) return fail(read.error());
        values_[std::size_t(info.id)] = std::move(read).value();

        switch (info.id) {
        case Prop::Enabled: QWidget::setEnabled(enabled()); break;
        case Prop::Font: lblCap_.font = buttonFont(); break;
        case Prop::CaptionColor: lblCap_.foreColor = captionColor(); break;
        case Prop::Caption: lblCap_.caption = caption(); grabAccessKey(); break;
        case Prop::MouseIcon: applyMouseIcon(); break;
        case Prop::ButtonStyle:
            if (auto loaded = LoadStyle(buttonStyle()); !loaded) return loaded;
            break;
        case Prop::Sound: {
            const QString tmp = system().environment(QStringLiteral("tmp"));
            tempFolder_ = tmp.isEmpty() ? system().environment(QStringLiteral("temp")) : tmp;
            break;
        }
        default: break;
        }
    }
    return ok();
}

Status KelvoClick::WriteProperties(PropertyBag& bag) const {
    for (const PropertyInfo& info : ButtonProperties()) {
        const QString key = QString::fromLatin1(info.key.data(), qsizetype(info.key.size()));
        const Value& value = property(info.id);
        if (info.id == Prop::MouseIcon) {  // written with no default; an absent cursor is not written
            bag.writePicture(key, std::get<OptionalPicture>(value), std::nullopt);
            continue;
        }
        const Value fallback = info.defaultSpecial == Special::None ? info.storeDefault : specialValue(info.defaultSpecial);
        if (info.kind == Kind::Picture) {
            bag.writePicture(key, std::get<OptionalPicture>(value), std::get<OptionalPicture>(fallback));
            continue;
        }
        auto toStore = [](const Value& v) -> PropertyValue {
            return std::visit(
                [](const auto& x) -> PropertyValue {
                    using T = std::decay_t<decltype(x)>;
                    if constexpr (std::is_same_v<T, OptionalPicture>) return x ? *x : Picture();
                    else return x;
                },
                v);
        };
        bag.write(key, toStore(value), toStore(fallback));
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
    for (Surface* s : {&pic_, &pic2_, &picTemp_}) s->resize(width(), height());
    face_.resize(width(), height());
    if (borderSize() > 0) {
        (void)LoadStyle(buttonStyle());
        DrawButton(ButtonStateNormal);
    }
}

// ----- Skins.

Status KelvoClick::LoadStyle(int style) {
    if (buttonStyle() == kStyleGradient || customPic()) return ok();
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
    const float inner = float(width() + height()) / 100.0f;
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
    if (!customPic() && buttonStyle() == kStyleGradient && state >= 0 && state <= 2)
        gradientChannels_ = {RedOf(c1), RedOf(c2), GreenOf(c1), GreenOf(c2), BlueOf(c1), std::int16_t(BlueOf(c2))};

    buildMask();
    paintFace();
    drawBorder();
    if (arrowShow()) drawArrow();
    if (texture()) drawTexture();
    if (shadow()) drawShadow();
    if (alpha()) blendWithBackground();

    if (fade() && state != lastDrawState_.value_or(0)) {
        fadeLevel_ = 0;
        tmrFade_.setEnabled(true);
    } else {
        if (fade()) tmrFade_.setEnabled(false);
        showFace();
    }
    if (state == ButtonStateOver && enableEffects()) runHoverEffect();
    applyShape();
    lastDrawState_ = state;
}

void KelvoClick::buildMask() {
    const int w = picTemp_.width(), h = picTemp_.height();
    if (roundBorder()) {
        picTemp_.clear();
        const QSize corner = cornerEllipse();
        picTemp_.roundRect(0, 0, w, h, corner.width(), corner.height());
    } else if (buttonStyle() == kStyleGradient) {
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
    if (buttonStyle() == kStyleGradient) {
        DrawGradient(pic_, gradientStyle(), gradientChannels_);
        return;
    }
    // A missing picture makes the paint steps fail: the surfaces keep what they had.
    if (!currentPicture_ || currentPicture_->isEmpty()) return;
    // Stretching the picture over the face first would be undone at once: making it the face's
    // background picture clears the face.
    pic_.setPicture(currentPicture_);
    if (tint()) {
        // Tinting works on the picture at its own resolution, before it is stretched. The result
        // depends only on the picture and the three tint settings, so redraws reuse it.
        const TintKey key{currentPicture_->image().cacheKey(), tintColor(), tintBright(), tintType()};
        if (!tinted_ || tintKey_ != key) {
            pic_.setAutoSize(true);
            (void)TintPicture(pic_, pic_, tintColor(), tintBright(), tintType());
            pic_.setAutoSize(false);
            tinted_ = Picture(pic_.snapshot());
            tintKey_ = key;
        }
        pic_.setPicture(tinted_);
        pic_.resize(width(), height());
    }
    const QImage background = pic_.picture()->image();
    pic_.paintPicture(background, Rect::of(pic_.image()));
    if (!roundBorder()) picTemp_.paintPicture(background, Rect::of(picTemp_.image()));
}

void KelvoClick::drawBorder() {
    pic_.setDrawWidth(RoundEven(std::min(borderSize(), 1000.0)));
    const double w = pic_.width(), h = pic_.height();
    switch (borderStyle()) {
    case 1: pic_.box(0, 0, w, h, borderColor()); break;
    case 2: {
        // Rings from the outermost inwards, each 10 per channel lighter, the innermost the colour itself.
        // A stored or loaded size is not clamped; drawing keeps to the range a set allows, so a
        // huge value cannot keep the loop running for ever.
        const double size = std::min(borderSize(), 1000.0);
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
        const int corner = RoundEven((width() + height()) / 10.0);
        return {corner, corner};
    }
    return {RoundEven(roundWidth()), RoundEven(roundHeight())};
}

void KelvoClick::drawArrow() {
    DrawArrow(pic_, ArrowLook{arrowPosition(), arrowSize(), arrowSplit(), arrowDirection(), arrowColor()}, arrow_);
}

bool KelvoClick::hitArrowPart(QPointF pos) const {
    return arrowShow() && arrowSplit() && OnArrowPart(arrowPosition(), arrow_.splitPos, float(pos.x()), float(pos.y()));
}

void KelvoClick::drawTexture() { DrawTexture(pic_, pic2_, textureImage(), textureSize(), textureType(), textureAlpha()); }

void KelvoClick::drawShadow() {
    const QSize corner = cornerEllipse();
    const ShadowLook look{shadowStyle(), shadowSize(), shadowColor(), maskColor(), corner.width(), corner.height()};
    DrawShadow({pic_, picTemp_, picShadow_, pic2_}, look, containerBackground());
}

const QImage& KelvoClick::containerBackground() {
    // Taken once per drawing: the shadow and the translucency both lay it over the face, and the
    // container cannot change while the button draws.
    if (!drawBackground_.isNull() && drawBackground_.size() == size()) return drawBackground_;
    QImage image(width(), height(), QImage::Format_RGB32);
    QWidget* container = parentWidget();
    image.fill(container ? container->palette().color(container->backgroundRole()) : palette().color(QPalette::Window));
    if (container && !image.isNull()) {
        // The container's background and drawing under the control, without its children; the
        // region's top left lands at the target's origin.
        QPainter painter(&image);
        container->render(&painter, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
    }
    drawBackground_ = std::move(image);
    return drawBackground_;
}

void KelvoClick::blendWithBackground() {
    const double value = alphaValue();
    if (!(value >= 0 && value <= 255)) return;  // not a byte: the layer leaves the face as it is
    const QImage& background = containerBackground();
    pic2_.resize(width(), height());
    StretchBlt(pic2_.image(), Rect::of(pic2_.image()), background, Rect::of(background));
    (void)AlphaBlend(pic_.image(), Rect::of(pic_.image()), pic2_.image(), Rect::of(pic2_.image()),
                     BlendFunction{0, 0, std::uint8_t(RoundEven(value)), kAlphaFormatConstant}.pack());
}

void KelvoClick::showFace() {
    drawButtonIcon(pic_);
    BitBlt(face_.image(), 0, 0, width(), height(), pic_.image(), 0, 0);
    drawCaption();
    Refresh();
}

QImage KelvoClick::shapeMask() const {
    const QImage& mask = picTemp_.image();
    QImage shape(mask.size(), QImage::Format_RGB32);
    if (shape.isNull()) return shape;  // no memory for it: the caller keeps the shape it has
    const auto key = TranslateColor(maskColor());
    const QRgb see = key ? (ToQRgb(*key) & 0x00FFFFFFu) : 0xFFFFFFFFu;
    for (int y = 0; y < mask.height(); ++y) {
        const auto* in = reinterpret_cast<const quint32*>(mask.constScanLine(y));
        auto* out = reinterpret_cast<quint32*>(shape.scanLine(y));
        for (int x = 0, w = mask.width(); x < w; ++x) out[x] = (in[x] & 0x00FFFFFFu) == see ? 0xFF000000u : 0xFFFFFFFFu;
    }
    return shape;
}

void KelvoClick::applyShape() {
    if (picTemp_.image().isNull()) return;
    // Most redraws keep the shape; handing the window system a new mask is the costly part.
    const QImage shape = shapeMask();
    if (shape.isNull() || shape == appliedShape_) return;
    appliedShape_ = shape;
    // createMaskFromColor marks the opaque (white) pixels; the bitmap's set bits are what stays visible.
    const QImage bits = shape.createMaskFromColor(0xFFFFFFFFu, Qt::MaskOutColor);
    const QRegion region(QBitmap::fromImage(bits));
    // Qt reads an empty mask as "no mask", which would show the whole rectangle. A face that is
    // see-through everywhere gets a mask lying wholly outside the control: nothing shows and no
    // point of the control takes input.
    setMask(region.isEmpty() ? QRegion(-1, -1, 1, 1) : region);
}

void KelvoClick::Refresh() { update(); }

void KelvoClick::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, face_.image());
}

}  // namespace kelvo
