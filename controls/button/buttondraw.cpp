#include "buttondraw.h"

#include "colorfx.h"
#include "kelvoclick.h"
#include "shadow.h"
#include "texture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace kelvo {

namespace {

constexpr OleColor kWhite = 0x00FFFFFF;

}  // namespace

ButtonSurfaces::ButtonSurfaces() {
    pic = Surface(0, 0);
    pic2 = Surface(0, 0);
    // The mask surface: black background, outlines in the window-text colour, solid white fill.
    picTemp = Surface(0, 0, 0);
    picTemp.setForeColor(kSystemColorFlag | 8);
    picTemp.setFillStyle(FillStyle::Solid);
    picTemp.setFillColor(kWhite);
    picShadow = Surface(0, 0, kShadowKey);
    picShadow.setFillStyle(FillStyle::Solid);
    picShadow.setFillColor(kWhite);
    picIcon = Surface(0, 0, 0);
    picIcon.setAutoSize(true);
}

namespace {

// Work images between drawings. Buttons draw one at a time on the GUI thread, so a handful serves a
// window of any number of them; the lock keeps drawings on other threads (a renderer) safe.
class WorkPool {
public:
    QImage take(QSize size) {
        const std::lock_guard lock(mutex_);
        for (auto it = images_.begin(); it != images_.end(); ++it)
            if (it->size() == size) {
                QImage image = std::move(*it);
                images_.erase(it);
                return image;
            }
        return {};
    }
    void give(QImage image) {
        if (image.isNull() || image.sizeInBytes() > kKeptBytes) return;
        const std::lock_guard lock(mutex_);
        images_.push_back(std::move(image));
        // The newest are kept: what buttons of other sizes left goes first.
        qsizetype bytes = 0;
        for (const QImage& kept : images_) bytes += kept.sizeInBytes();
        while (images_.size() > kKept || bytes > kKeptBytes) {
            bytes -= images_.front().sizeInBytes();
            images_.erase(images_.begin());
        }
    }

private:
    // A few images, and no more memory than a pair of very large faces takes, outlive the buttons.
    static constexpr std::size_t kKept = 6;
    static constexpr qsizetype kKeptBytes = 8 << 20;
    std::mutex mutex_;
    std::vector<QImage> images_;
};

WorkPool& Pool() {
    static WorkPool pool;
    return pool;
}

}  // namespace

void ButtonSurfaces::lendWork() {
    for (Surface* s : {&pic, &picTemp}) Pool().give(std::exchange(s->image(), QImage()));
    workLent = true;
}

void ButtonSurfaces::takeWork(bool blank, QSize size) {
    if (!workLent) return;
    workLent = false;
    if (size.isEmpty()) size = face.image().size();
    for (Surface* s : {&pic, &picTemp}) {
        QImage image = blank ? QImage() : Pool().take(size);
        // A surface without pixels is made as a new one is, cleared to its colour and picture.
        if (image.isNull() || image.format() != face.image().format()) s->resize(size.width(), size.height());
        else s->image() = std::move(image);
    }
}

void ButtonSurfaces::resize(QSize device) {
    face.resize(device.width(), device.height());
    if (!workLent)
        for (Surface* s : {&pic, &picTemp}) s->resize(device.width(), device.height());
    // Once used, the frame carries what it holds from one drawing to the next, as it always did.
    if (!pic2.image().isNull()) pic2.resize(device.width(), device.height());
}

Surface& ButtonSurfaces::frame() {
    if (pic2.image().size() != pic.image().size()) pic2.resize(pic.width(), pic.height());
    return pic2;
}

Surface& ButtonSurfaces::silhouette() {
    // The silhouette is shrunk or stretched to this size whatever the face's, which is part of the look.
    if (picShadow.image().isNull()) picShadow.resize(104, 51);
    return picShadow;
}

float UpOffsetFor(int state, bool upMotion, QSize device, float last) {
    const float inner = float(device.width() + device.height()) / 100.0f;
    switch (state) {
    case ButtonStateNormal: return 0;
    case ButtonStateOver: return upMotion ? -inner : last;
    case ButtonStateDown: return upMotion ? inner : last;
    default: return last;
    }
}

QSize CornerEllipseOf(const ButtonLook& look) {
    if (look.roundSizeAuto) {
        const int corner = RoundEven((look.device.width() + look.device.height()) / 10.0);
        return {corner, corner};
    }
    return {RoundEven(look.roundWidth), RoundEven(look.roundHeight)};
}

bool NeedsBackground(const ButtonLook& look) {
    // The translucency takes the background only for an alpha that is a byte; it leaves the face
    // as it is otherwise.
    return look.shadow || (look.alpha && look.alphaValue >= 0 && look.alphaValue <= 255);
}

namespace {

// The colour a gradient face's mask is filled with: one that can never be the mask colour keeps the
// whole rectangle opaque. A system colour as mask colour overflows this sum, and there is no fill.
std::optional<OleColor> GradientMaskFill(const ButtonLook& look) {
    const std::int64_t colour = std::int64_t(kWhite) - look.maskColor;
    if (colour < std::numeric_limits<std::int32_t>::min() || colour > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return OleColor(colour);
}

}  // namespace

bool RepaintsWorkWhole(const ButtonLook& look) {
    if (look.texture || NeedsBackground(look)) return false;
    if (look.style == ButtonStyle::Gradient) return look.roundBorder || GradientMaskFill(look).has_value();
    const OptionalPicture& picture = look.picture;
    if (!picture || picture->isEmpty()) return false;  // the face keeps what it had
    // A skin with see-through pixels is laid over what the mask had, unless the mask is the rounded one.
    return look.roundBorder || !picture->image().hasAlphaChannel();
}

void BuildMask(ButtonSurfaces& s, const ButtonLook& look) {
    if (!look.buildMask) return;
    Surface& mask = s.picTemp;
    const int w = mask.width(), h = mask.height();
    const OptionalPicture& picture = look.picture;
    if (look.roundBorder) {
        mask.clear();
        const QSize corner = CornerEllipseOf(look);
        mask.roundRect(0, 0, w, h, corner.width(), corner.height());
    } else if (look.style == ButtonStyle::Gradient) {
        if (const auto colour = GradientMaskFill(look)) mask.fillBox(0, 0, w, h, *colour);
    } else if (picture && !picture->isEmpty() && picture->image().hasAlphaChannel()) {
        // An opaque picture needs no copy here: the face step stretches the same (or the tinted)
        // picture over the whole mask and would overwrite every pixel of it.
        mask.paintPicture(picture->image(), Rect::of(mask.image()));
    }
}

void PaintFace(ButtonSurfaces& s, const ButtonLook& look) {
    Surface& pic = s.pic;
    if (look.style == ButtonStyle::Gradient) {
        DrawGradient(pic, look.gradientStyle, look.gradient);
        return;
    }
    const OptionalPicture& picture = look.picture;
    // A missing picture makes the paint steps fail: the surfaces keep what they had.
    if (!picture || picture->isEmpty()) return;
    // Stretching the picture over the face first would be undone at once: making it the face's
    // background picture clears the face.
    TintCache& cache = s.tintCache;
    const qint64 key = picture->image().cacheKey();
    const bool reuseTint = look.tint && cache.holds(key, look.tintColor, look.tintBright, look.tintType);
    // An opaque picture is stretched over every pixel below, so what clearing for it would draw is
    // never seen.
    const auto setCovering = [&pic](const Picture& covering) {
        if (covering.image().hasAlphaChannel()) pic.setPicture(covering);
        else pic.setPictureUncleared(covering);
    };
    if (!reuseTint) {
        if (look.tint) pic.setPicture(picture);  // the tint reads the picture from the surface
        else setCovering(*picture);
    }
    if (look.tint) {
        // Tinting works on the picture at its own resolution, before it is stretched. The result
        // depends only on the picture and the three tint settings, so redraws reuse it.
        if (!reuseTint) {
            pic.setAutoSize(true);
            (void)TintPicture(pic, pic, look.tintColor, look.tintBright, look.tintType);
            pic.setAutoSize(false);
            cache = {key, look.tintColor, look.tintBright, look.tintType, Picture(pic.snapshot())};
        }
        if (cache.tinted) setCovering(*cache.tinted);
        else pic.setPicture(cache.tinted);
        pic.resize(look.device.width(), look.device.height());
    }
    const QImage background = pic.picture()->image();
    pic.paintPicture(background, Rect::of(pic.image()));
    if (!look.roundBorder && look.buildMask) {
        // The same stretch onto a surface of the same size gives the same pixels: an opaque picture
        // is copied over from the face rather than stretched twice.
        Surface& mask = s.picTemp;
        if (!background.hasAlphaChannel() && mask.image().size() == pic.image().size())
            BitBlt(mask.image(), 0, 0, pic.width(), pic.height(), pic.image(), 0, 0);
        else
            mask.paintPicture(background, Rect::of(mask.image()));
    }
}

void DrawBorder(Surface& pic, const ButtonLook& look) {
    pic.setDrawWidth(RoundEven(std::min(look.borderSize, 1000.0)));
    const double w = pic.width(), h = pic.height();
    switch (look.borderStyle) {
    case BorderStyle::Border_SimpleBox: pic.box(0, 0, w, h, look.borderColor); break;
    case BorderStyle::Border_Shaded3D: {
        // Rings from the outermost inwards, each 10 per channel lighter, the innermost the colour itself.
        // A stored or loaded size is not clamped; drawing keeps to the range a set allows, so a
        // huge value cannot keep the loop running for ever.
        const double size = std::min(look.borderSize, 1000.0);
        const OleColor c = look.borderColor;
        for (double i = size; i >= 0; i -= 1) {
            const double shade = 10 * i - 10 * size;
            const OleColor ring = Rgb(ClampByte(RoundEven(RedOf(c) + shade)), ClampByte(RoundEven(GreenOf(c) + shade)),
                                      ClampByte(RoundEven(BlueOf(c) + shade)));
            pic.box(i, i, w - i, h - i, ring);
        }
        break;
    }
    default: break;
    }
}

void DrawTextureLayer(ButtonSurfaces& s, const ButtonLook& look) {
    Surface& scratch = s.frame();
    const OptionalPicture& texture = look.textureImage;
    // At size 1 the texture is stretched over the whole face, the same for every drawing of the
    // same texture at the same size: it is kept, and the mixing works on a copy of it.
    auto& [key, stretched] = s.stretchedTexture;
    if (!texture || texture->isEmpty() || look.textureSize != 1) {
        DrawTexture(s.pic, scratch, texture, look.textureSize, look.textureType, look.textureAlpha);
        return;
    }
    if (key == texture->image().cacheKey() && stretched.size() == scratch.image().size() && scratch.image().format() == stretched.format()) {
        scratch.image() = stretched;
    } else {
        if (!PaintTexture(scratch, *texture, 1)) return;
        key = texture->image().cacheKey(), stretched = scratch.image();
    }
    MixTexture(s.pic, scratch, look.textureType, look.textureAlpha);
}

void DrawShadowLayer(ButtonSurfaces& s, const ButtonLook& look, const QImage& background) {
    const QSize corner = CornerEllipseOf(look);
    const ShadowLook shadow{look.shadowStyle, look.shadowSize, look.shadowColor, look.maskColor, corner.width(), corner.height()};
    DrawShadow({s.pic, s.picTemp, s.silhouette(), s.frame()}, shadow, background);
}

void BlendWithBackground(ButtonSurfaces& s, const ButtonLook& look, const QImage& background) {
    const double value = look.alphaValue;
    if (!(value >= 0 && value <= 255)) return;  // not a byte: the layer leaves the face as it is
    Surface& under = s.frame();
    // The frame surface holds the background afterwards; one of its size is shared, not copied.
    if (background.size() == under.image().size() && background.format() == QImage::Format_RGB32 &&
        background.devicePixelRatio() == under.image().devicePixelRatio())
        under.image() = background;
    else
        StretchBlt(under.image(), Rect::of(under.image()), background, Rect::of(background));
    (void)AlphaBlend(s.pic.image(), Rect::of(s.pic.image()), under.image(), Rect::of(under.image()),
                     BlendFunction{0, 0, std::uint8_t(RoundEven(value)), kAlphaFormatConstant}.pack());
}

void ShowButtonFace(ButtonSurfaces& s, const ButtonLook& look) {
    DrawButtonIcon(s, look, s.pic, look.iconHalo);
    if (look.handOver && s.pic.image().size() == s.face.image().size() && s.pic.image().format() == s.face.image().format())
        std::swap(s.face.image(), s.pic.image());  // a large face costs a copy of every pixel otherwise
    else
        BitBlt(s.face.image(), 0, 0, s.face.width(), s.face.height(), s.pic.image(), 0, 0);
    DrawButtonCaption(s, look);
}

ButtonFace DrawButtonFace(ButtonSurfaces& s, const ButtonLook& look, const QImage& background) {
    BuildMask(s, look);
    PaintFace(s, look);
    DrawBorder(s.pic, look);
    if (look.arrowShow) DrawArrow(s.pic, look.arrow, s.arrow);
    if (look.texture) DrawTextureLayer(s, look);
    if (look.shadow) DrawShadowLayer(s, look, background);
    if (look.alpha) BlendWithBackground(s, look, background);
    if (look.showNow) ShowButtonFace(s, look);
    return {look.upOffset, s.arrow, s.icon, s.caption, &s.picTemp.image()};
}

// ----- The look of a control.

ButtonLook LookOf(const KelvoClick& b, int state) {
    const qreal ratio = b.drawRatio();
    const auto drawn = [&](Prop id) { return std::get<double>(ScaledForRatio(InfoOf(id), b.property(id), ratio)); };
    ButtonLook look;
    look.device = b.deviceSize();
    look.style = b.buttonStyle();
    look.upOffset = UpOffsetFor(state, b.upMotion(), look.device, b.upOffset());
    look.gradient = b.gradientChannels();
    const bool custom = b.customPic();
    const bool known = state >= ButtonStateNormal && state <= ButtonStateDown;
    if (!known) look.picture = b.currentPicture();
    else if (!custom) look.picture = b.skinPicture(state);
    else look.picture = state == ButtonStateNormal ? b.picNormal() : state == ButtonStateOver ? b.picOver() : b.picDown();
    if (!custom && look.style == ButtonStyle::Gradient && known) {
        const Prop first[] = {Prop::GradientNormal1, Prop::GradientOver1, Prop::GradientDown1};
        const Prop second[] = {Prop::GradientNormal2, Prop::GradientOver2, Prop::GradientDown2};
        const OleColor c1 = std::get<std::int32_t>(b.property(first[state])), c2 = std::get<std::int32_t>(b.property(second[state]));
        look.gradient = {RedOf(c1), RedOf(c2), GreenOf(c1), GreenOf(c2), BlueOf(c1), std::int16_t(BlueOf(c2))};
    }
    look.maskColor = b.maskColor();
    look.gradientStyle = b.gradientStyle();
    look.roundBorder = b.roundBorder(), look.roundSizeAuto = b.roundSizeAuto();
    look.roundWidth = drawn(Prop::RoundWidth), look.roundHeight = drawn(Prop::RoundHeight);
    look.borderStyle = b.borderStyle(), look.borderSize = drawn(Prop::BorderSize), look.borderColor = b.borderColor();
    // A layer that is off reads nothing more, so its values are left at their defaults: each
    // accessor copies its value, and a drawing runs on every hover.
    if ((look.tint = b.tint())) look.tintColor = b.tintColor(), look.tintBright = b.tintBright(), look.tintType = b.tintType();
    if ((look.arrowShow = b.arrowShow()))
        look.arrow = ArrowLook{b.arrowPosition(), drawn(Prop::ArrowSize), b.arrowSplit(), b.arrowDirection(), b.arrowColor()};
    if ((look.texture = b.texture())) {
        look.textureImage = b.textureImage(), look.textureSize = b.textureSize();
        look.textureAlpha = b.textureAlpha(), look.textureType = b.textureType();
    }
    if ((look.shadow = b.shadow())) look.shadowStyle = b.shadowStyle(), look.shadowSize = drawn(Prop::ShadowSize), look.shadowColor = b.shadowColor();
    if ((look.alpha = b.alpha())) look.alphaValue = b.alphaValue();
    if ((look.iconShow = b.buttonIconShow())) {
        look.iconShadow = b.buttonIconShadow(), look.icon = b.buttonIcon();
        look.iconSize = b.buttonIconSize();
    }
    look.iconPos = b.buttonIconPos();  // the flash effect slides the face by it, icon or not
    look.caption = b.caption(), look.captionColor = b.captionColor();
    look.font = std::get<FontValue>(ScaledForRatio(InfoOf(Prop::Font), b.buttonFont(), ratio));
    look.captionShadow = b.captionShadow(), look.captionShadowColor = b.captionShadowColor();
    look.captionAutoAlign = b.captionAutoAlign(), look.captionAlignment = b.captionAlignment();
    return look;
}

}  // namespace kelvo
