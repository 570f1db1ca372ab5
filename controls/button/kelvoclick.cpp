#include "kelvoclick.h"

#include "accessibility.h"
#include "accessibleclick.h"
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

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace kelvo {

namespace {

// Whether the mask's see-through pixels (of colour `see`) are exactly the set bits of a
// one-bit-a-pixel image, least significant bit first. Eight pixels become one byte at a time, so a
// large face is read back in less time than it takes to draw it.
#if defined(__x86_64__) || defined(__i386__)
// Eight pixels a register: returns how far the row agrees, a multiple of eight.
__attribute__((target("avx2"))) int SameSeeThroughBitsAvx2(const quint32* in, const uchar* row, int width, QRgb see) {
    const __m256i colour = _mm256_set1_epi32(int(see)), rgb = _mm256_set1_epi32(0x00FFFFFF);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i hit = _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x)), rgb), colour);
        if (_mm256_movemask_ps(_mm256_castsi256_ps(hit)) != row[x >> 3]) return -1;
    }
    return x;
}
#endif

bool SameSeeThroughBits(const QImage& mask, QRgb see, const QImage& bits) {
    const int width = mask.width();
#if defined(__x86_64__) || defined(__i386__)
    const bool avx2 = CurrentKernelPath() == KernelPath::Avx2;
#endif
    for (int y = 0; y < mask.height(); ++y) {
        const auto* in = reinterpret_cast<const quint32*>(mask.constScanLine(y));
        const uchar* row = bits.constScanLine(y);
        int x = 0;
#if defined(__x86_64__) || defined(__i386__)
        if (avx2) {
            x = SameSeeThroughBitsAvx2(in, row, width, see);
            if (x < 0) return false;
        }
#endif
#ifdef __SSE2__
        const __m128i colour = _mm_set1_epi32(int(see)), rgb = _mm_set1_epi32(0x00FFFFFF);
        for (; x + 8 <= width; x += 8) {
            const __m128i low = _mm_cmpeq_epi32(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)), rgb), colour);
            const __m128i high = _mm_cmpeq_epi32(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x + 4)), rgb), colour);
            const int byte = _mm_movemask_ps(_mm_castsi128_ps(low)) | _mm_movemask_ps(_mm_castsi128_ps(high)) << 4;
            if (byte != row[x >> 3]) return false;
        }
#endif
        for (; x < width; ++x) {
            const bool seeThrough = (in[x] & 0x00FFFFFFu) == see;
            if (seeThrough != bool(row[x >> 3] >> (x & 7) & 1)) return false;
        }
    }
    return true;
}

constexpr OleColor kWhite = 0x00FFFFFF;
constexpr int kHandCursorId = 101;

}  // namespace

KelvoClick::KelvoClick(QWidget* parent)
    : KelvoControl(parent), tmrFade_(1, false, this), hover_(this, [this] { overTimerTick(); }, true) {
    lblCap_.font = buttonFont();

    tmrFade_.setHandler([this] { fadeTick(); });
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // As a push button: as wide as a layout likes, as high as its face needs.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // No larger than the largest face. Only the width is a maximum: Qt's layouts keep a Fixed
    // vertical policy at the size hint only while the maximum height is unset, so the height is
    // brought back by the resize instead.
    setMaximumWidth(kMaxButtonExtent);
    // The work images are of the face's size in device pixels, so the same limit holds there.
    setLargestFace(kMaxButtonExtent);
    setUpInteraction();
    InstallAccessibleFactory(&ClickAccessibleFactory);
    // The work surfaces get pixels at the first drawing; before it a button holds its face alone.
    surfaces_.workLent = true;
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

void KelvoClick::assign(Prop id, Value value) { StoreRow(*this, values_, id, std::move(value)); }

Status KelvoClick::setProperty(Prop id, Value value) { return setTableProperty<KelvoClick>(values_, id, std::move(value)); }

Status KelvoClick::redraw(Prop id) {
    if (id == Prop::AutoSize) resizeProcedure();
    else redrawNormal();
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
            redrawNormal();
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
    // Buttons mostly share one picture (the hand): its cursor is made once, not once per button.
    // Kept for the process and never destroyed: a pixmap must not be freed after the application.
    struct Made {
        qint64 key = 0;
        QPoint hot;
        QCursor cursor;
    };
    static auto* last = new Made;
    if (last->key != icon->image().cacheKey() || last->hot != hot) *last = {icon->image().cacheKey(), hot, QCursor(QPixmap::fromImage(icon->image()), hot.x(), hot.y())};
    setCursor(last->cursor);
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

void KelvoClick::enabledFromWidget() { notifyChanged(InfoOf(Prop::Enabled)); }

void KelvoClick::systemColorsChanged() { redrawAsItStands(); }

void KelvoClick::redrawAsItStands() {
    if (mayWaitToBeSeen()) {
        faceStale_ = true;
        return;
    }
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

Status KelvoClick::WriteProperties(PropertyBag& bag) const { return WriteAllProperties(*this, values_, bag); }

// ----- Sizing.

void KelvoClick::setPixelSize(int width, int height) {
    // A size the button cannot hold fails like any other step of the resize procedure.
    if (width > kMaxButtonExtent || height > kMaxButtonExtent) return;
    resize(width, height);
    if (size() != processedSize_) resizeProcedure();
}

void KelvoClick::resizeEvent(QResizeEvent* event) {
    if (height() > kMaxButtonExtent) {
        resize(width(), kMaxButtonExtent);  // delivers the resize that counts
        return;
    }
    QWidget::resizeEvent(event);
    if (size() != processedSize_) resizeProcedure();
}

void KelvoClick::resizeProcedure() {
    processedSize_ = size();
    cursorOutside_ = false;
    if (autoSize()) (void)settled();
    // AutoSize takes the current picture's size in pixels: a 300 × 60 skin gives a 300 × 60 button.
    if (autoSize() && currentPicture_ && !currentPicture_->isEmpty()) {
        setPixelSize(currentPicture_->width(), height());
        setPixelSize(width(), currentPicture_->height());
    }
    sizeSurfaces();
    if (borderSize() > 0) {
        (void)LoadStyle(buttonStyle());
        redrawNormal();
    }
}

bool KelvoClick::mayWaitToBeSeen() const {
    // A window of many buttons would otherwise compose each face several times before it shows
    // once. The deferred drawing is the same one: in the normal state, from a normal state, so it
    // neither fades nor runs an effect.
    return !isVisible() && lastDrawState_.value_or(ButtonStateNormal) == ButtonStateNormal && !tmrFade_.isEnabled();
}

void KelvoClick::redrawNormal() {
    if (mayWaitToBeSeen()) faceStale_ = true;
    else DrawButton(ButtonStateNormal);
}

const ButtonSurfaces& KelvoClick::settled() const {
    // Reading a stale face draws it: the drawing is what the reader is asking about, not a change
    // of the button's state, so it may happen behind a const accessor.
    if (faceStale_) const_cast<KelvoClick*>(this)->DrawButton(ButtonStateNormal);
    return surfaces_;
}

void KelvoClick::reclaimWork() {
    if (!surfaces_.workLent) return;
    if (!workLook_) {
        surfaces_.takeWork(true);
        return;
    }
    // The lent drawing repainted the work surfaces whole from its look, so drawing it again gives
    // the same pixels; the face is left as it is. At another size since, the surfaces keep what
    // fits, as a resize keeps it.
    ButtonLook look = *workLook_;
    look.showNow = false;
    look.buildMask = true;
    look.handOver = false;
    surfaces_.takeWork(false, workSize_);
    (void)DrawButtonFace(surfaces_, look, QImage());
    DrawButtonIcon(surfaces_, look, surfaces_.pic, look.iconHalo);
    const QSize now = surfaces_.face.image().size();
    if (workSize_ != now)
        for (Surface* work : {&surfaces_.pic, &surfaces_.picTemp}) work->resize(now.width(), now.height());
    workLook_.reset();
}

const ButtonSurfaces& KelvoClick::withWork() const {
    (void)settled();
    // As with a stale face: the pixels are what the reader asks about, not a change of state.
    const_cast<KelvoClick*>(this)->reclaimWork();
    return surfaces_;
}

void KelvoClick::showEvent(QShowEvent* event) {
    (void)settled();
    KelvoControl::showEvent(event);
}

void KelvoClick::sizeSurfaces() { surfaces_.resize(deviceSize()); }

void KelvoClick::drawRatioChanged() {
    sizeSurfaces();
    if (tmrFade_.isEnabled()) finishFade();
    redrawAsItStands();
}

// ----- Skins.

Status KelvoClick::LoadStyle(int style) {
    if (buttonStyle() == ButtonStyle::Gradient || customPic()) return ok();
    if (style < 0 || style >= int(kSkinNames.size())) return fail(QStringLiteral("there is no skin for style %1").arg(style));
    // The normal look's skin now; the hover and pressed ones when a drawing first needs them, as
    // most buttons in a window are never hovered or pressed.
    auto normal = LoadResourceBitmap(SkinName(style, ButtonStateNormal));
    if (!normal) return fail(normal.error());
    skinPicture_ = {*normal, std::nullopt, std::nullopt};
    skinPending_ = {false, true, true};
    skinStyle_ = style;
    return ok();
}

QString KelvoClick::SkinName(int style, int state) {
    return QString::fromLatin1(kSkinNames[std::size_t(style)].data(), qsizetype(kSkinNames[std::size_t(style)].size())) + QString::number(state);
}

const OptionalPicture& KelvoClick::skinPicture(int state) const {
    static const OptionalPicture none;
    if (state < ButtonState::ButtonStateNormal || state > ButtonState::ButtonStateDown) return none;
    const auto i = std::size_t(state);
    if (skinPending_[i]) {
        // A built-in skin that loads for one state loads for all; should it not, the state has
        // no skin and draws as a missing picture does.
        auto picture = LoadResourceBitmap(SkinName(skinStyle_, state));
        skinPicture_[i] = picture ? OptionalPicture(*picture) : OptionalPicture();
        skinPending_[i] = false;
    }
    return skinPicture_[i];
}

const std::array<OptionalPicture, 3>& KelvoClick::skinPictures() const {
    for (int state = 0; state < 3; ++state) (void)skinPicture(state);
    return skinPicture_;
}

// ----- The render pipeline.

void KelvoClick::DrawButton(int state) {
    faceStale_ = false;
    ++drawCount_;
    drawState_ = state;
    ButtonLook look = LookOf(*this, state);
    upOffset_ = look.upOffset;
    currentPicture_ = look.picture;
    gradientChannels_ = look.gradient;

    // A new state fades in when the button fades; the fade's frames then show the face.
    const bool fading = fade() && state != lastDrawState_.value_or(0) && !redrawingForRatio_;
    if (fading) {
        fadeLevel_ = 0;
        tmrFade_.setEnabled(true);
    } else if (fade()) {
        tmrFade_.setEnabled(false);
    }
    look.showNow = !fading;
    look.iconHalo = iconHalo();
    // The container's image is taken only for a layer that lays it under the face: it is the
    // costly part of a drawing.
    const QImage background = NeedsBackground(look) ? containerBackground() : QImage();
    const bool whole = RepaintsWorkWhole(look);
    const bool effect = state == ButtonStateOver && enableEffects() && !redrawingForRatio_;
    // Between drawings the work surfaces matter only to a running fade, a hover effect and readers
    // of what they hold, so a still button lends them to the next button's drawing: what they held
    // can be drawn again from the look. Such a drawing hands its pixels to the face rather than
    // copying them, and leaves out a mask that would only give the shape the window already has.
    const bool lend = whole && !effect && !fading;
    const MaskInputs inputs = maskInputsOf(look);
    look.buildMask = !(lend && appliedInputs_ == inputs);
    look.handOver = lend;
    if (whole) surfaces_.takeWork(false);
    else reclaimWork();  // this drawing shows what the last one left there
    (void)DrawButtonFace(surfaces_, look, background);
    if (!fading) Refresh();

    if (effect) runHoverEffect(look);
    if (look.buildMask) appliedInputs_ = applyShape() ? std::optional(inputs) : std::nullopt;
    lastDrawState_ = state;
    if (lend) {
        workLook_ = std::move(look);
        workSize_ = surfaces_.face.image().size();  // a resize may still be on its way to the button
        surfaces_.lendWork();
    } else {
        workLook_.reset();
    }
}

KelvoClick::MaskInputs KelvoClick::maskInputsOf(const ButtonLook& look) const {
    const OptionalPicture& picture = look.picture;
    // The surfaces' size, which is the look's once a pending resize has reached the button.
    return {surfaces_.face.image().size(),
            drawRatio(),
            seeThroughColour(),
            ToQRgb(TranslateColor(kSystemColorFlag | 8).value_or(0)),  // the rounded mask's outline
            look.maskColor,
            look.roundBorder,
            CornerEllipseOf(look),
            look.style,
            picture ? picture->image().cacheKey() : 0,
            look.tint,
            look.tintColor,
            look.tintBright,
            look.tintType};
}

bool KelvoClick::hitArrowPart(QPointF pos) const {
    // The split is where the face has it; a logical point is measured in the face's pixels.
    const qreal ratio = drawRatio();
    return arrowShow() && arrowSplit() && OnArrowPart(arrowPosition(), settled().arrow.splitPos, float(pos.x() * ratio), float(pos.y() * ratio));
}

QImage KelvoClick::shapeMask() const { return logicalShape((withWork(), deviceShape())); }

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
    const QImage& mask = surfaces_.picTemp.image();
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
    const QImage& mask = surfaces_.picTemp.image();
    if (drawRatio() != 1 || !holes_.isNull() || appliedShape_.isNull() || appliedSee_ != see || appliedShape_.size() != mask.size() || mask.depth() != 32)
        return false;
    return SameSeeThroughBits(mask, see, appliedShape_);
}

bool KelvoClick::applyShape() {
    if (surfaces_.picTemp.image().isNull()) return false;
    // Most redraws keep the shape. Reading the mask against the shape in place costs one pass and
    // nothing new; building a shape takes a new image as large as the face and another pass.
    const QRgb see = seeThroughColour();
    if (shapeUnchanged(see)) return true;
    ++shapeCount_;
    const QImage device = deviceShape();
    updateHoles(device);
    // Most redraws keep the shape; handing the window system a new mask is the costly part.
    const QImage shape = logicalShape(device);
    if (shape.isNull()) return false;
    appliedSee_ = see;
    // One bit a pixel, set where the face is see-through: a window of many buttons keeps this
    // rather than a copy of each face's shape at full depth.
    const QImage bits = shape.createMaskFromColor(0xFFFFFFFFu, Qt::MaskOutColor);
    if (bits == appliedShape_) return true;
    appliedShape_ = bits;
    const QRegion region(QBitmap::fromImage(bits));
    // Qt reads an empty mask as "no mask", which would show the whole rectangle. A face that is
    // see-through everywhere gets a mask lying wholly outside the control: nothing shows and no
    // point of the control takes input.
    setMask(region.isEmpty() ? QRegion(-1, -1, 1, 1) : region);
    updateOpaque();
    return true;
}

void KelvoClick::updateOpaque() {
    // An opaque shaped control makes Qt cut its mask out of everything painted beneath it, and with
    // many rounded siblings that region grows with each of them: a window of a few hundred buttons
    // spent most of its first paint there. A shaped face is painted over its container instead, which
    // costs one plain fill of the container under it. With holes the container must show through.
    setAttribute(Qt::WA_OpaquePaintEvent, holes_.isNull() && (mask().isEmpty() || mask() == QRegion(rect())));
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
    updateOpaque();
}

void KelvoClick::Refresh() { update(); }

QImage KelvoClick::renderedImage() const {
    QImage face = withWork().face.image().convertToFormat(QImage::Format_ARGB32);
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
    (void)settled();
    QPainter painter(this);
    if (!holes_.isNull() && holes_.size() == surfaces_.face.image().size()) {
        QImage shown = surfaces_.face.image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter cut(&shown);
        cut.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        cut.drawImage(0, 0, holes_);
        cut.end();
        paintShownFace(painter, shown);
    } else {
        paintShownFace(painter, surfaces_.face.image());
    }
    // Over the face as shown, never into it: the face's own pixels stay what they are.
    if (focusCueShown()) DrawFocusRect(painter, rect().adjusted(3, 3, -4, -4));
}

}  // namespace kelvo
