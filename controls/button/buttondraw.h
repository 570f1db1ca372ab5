#pragma once
// Drawing the button: the face of one state composed on work surfaces from a snapshot of the
// values it reads, layer by layer (mask, skin or gradient, tint, border, arrow, texture, shadow,
// translucency), then shown with its icon and caption. Free functions over the surfaces and the
// look, so a face needs no widget and tests call every step directly; the control builds the look
// from its properties and shows what the drawing leaves on the face surface.
//
// The surfaces carry more than pixels from one drawing to the next, as the control always has: a
// position a layer does not know keeps the last icon, caption and arrow placement, an empty icon
// keeps the last icon's proportions, and the tinted skin is kept for the next drawing with the same
// picture and tint.

#include "arrow.h"
#include "buttonenums.h"
#include "gradient.h"
#include "picture.h"
#include "propertybag.h"
#include "surface.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <utility>

namespace kelvo {

class KelvoClick;

/// What a drawing reads of the control's values, lengths already in device pixels.
struct KELVO_EXPORT ButtonLook {
    QSize device{81, 33};     ///< the face in device pixels
    int style = ButtonStyle::Aqua;  ///< the ButtonStyle
    OptionalPicture picture;  ///< the state's skin or custom picture; absent or empty draws no skin
    float upOffset = 0;       ///< how far the icon and caption move up (negative) or down
    OleColor maskColor = 0;   ///< the see-through colour of the mask

    ///@{
    /// The gradient style's kind and the state's two colours as channels.
    int gradientStyle = 0;
    GradientChannels gradient;
    ///@}

    ///@{
    /// The tint: whether it is on, its colour, brightness and TintType.
    bool tint = false;
    OleColor tintColor = 0x0016E360;
    int tintBright = 0, tintType = 0;
    ///@}

    ///@{
    /// The rounded shape: whether the corners are rounded, whether their size follows the face,
    /// and the set corner size.
    bool roundBorder = false, roundSizeAuto = true;
    double roundWidth = 5, roundHeight = 5;
    ///@}

    ///@{
    /// The border: its BorderStyle, width and colour.
    int borderStyle = BorderStyle::Border_None;
    double borderSize = 1;
    OleColor borderColor = 0;
    ///@}

    ///@{
    /// The drop-down arrow: whether it shows, and how.
    bool arrowShow = false;
    ArrowLook arrow;
    ///@}

    ///@{
    /// The texture: whether it is on, its picture, scale, strength and TextureType.
    bool texture = false;
    OptionalPicture textureImage;
    double textureSize = 1, textureAlpha = 100;
    int textureType = 0;
    ///@}

    ///@{
    /// The shadow: whether it is on, its ShadowStyle, size and colour.
    bool shadow = false;
    int shadowStyle = 0;
    double shadowSize = 6;
    OleColor shadowColor = 0;
    ///@}

    ///@{
    /// Translucency over the container: whether it is on, and its strength.
    bool alpha = false;
    double alphaValue = 150;
    ///@}

    ///@{
    /// The icon: whether it shows, whether it casts a shadow, its picture, ButtonIconPos and size
    /// in percent of the face.
    bool iconShow = false, iconShadow = true;
    OptionalPicture icon;
    int iconPos = ButtonIconPos::LeftIcon;
    double iconSize = 80;
    ///@}

    ///@{
    /// The caption: its text, colour, font (at the face's device ratio), shadow and its colour,
    /// whether it aligns itself around the icon, and its CaptionAlignment.
    QString caption = QStringLiteral("Kelvo Click");
    OleColor captionColor = 0x00FFFFFF;
    FontValue font;
    bool captionShadow = false, captionAutoAlign = true;
    OleColor captionShadowColor = 0x00404040;
    int captionAlignment = 0;
    ///@}

    /// Whether the drawing shows the face at once (icon, copy to the face surface, caption). A face a
    /// fade blends in is shown by the fade's frames instead.
    bool showNow = true;
    /// Whether the icon gets its halo: not on the frames of a running fade.
    bool iconHalo = true;
    /// Whether the drawing builds the mask. A host that knows the shape is the one it already has
    /// and keeps no mask between drawings leaves it out.
    bool buildMask = true;
    /// Whether showing moves the composed pixels to the face surface instead of copying them, so
    /// that pic holds nothing of this drawing afterwards: for a host that lends pic away at once.
    bool handOver = false;
};

/// Where the icon went, in pixels of the face. The top keeps single precision, as the layout has
/// always computed it.
struct KELVO_EXPORT ButtonIconRect {
    ///@{
    /// In pixels of the face.
    double left = 0, top = 0, width = 0, height = 0;
    ///@}
};

/// The tinted skin of the last drawing and what it was tinted from.
struct KELVO_EXPORT TintCache {
    ///@{
    /// What the kept skin was tinted from: the picture's key, the colour, brightness and type.
    qint64 picture = 0;
    OleColor colour = 0;
    int bright = 0, type = 0;
    ///@}
    /// The tinted skin, absent until a drawing tints one.
    OptionalPicture tinted;
    /// Whether the kept skin is the one these would tint.
    bool holds(qint64 p, OleColor c, int b, int t) const { return tinted && picture == p && colour == c && bright == b && type == t; }
};

/// The face shown on screen and the hidden work surfaces, with what carries from one drawing to the
/// next.
struct KELVO_EXPORT ButtonSurfaces {
    /// Empty surfaces of a new button's face size.
    ButtonSurfaces();
    ///@{
    /// The face as shown; the face being composed; the frame an animation builds and the background
    /// the layers lay under the face; the mask, whose MaskColor pixels are see-through; the
    /// silhouette scratch of the shadow and the icon's halo; the icon picture.
    Surface face, pic, pic2, picTemp, picShadow, picIcon;
    ///@}
    ArrowPlacement arrow;   ///< where the last arrow drawing put the arrow
    ButtonIconRect icon;    ///< where the last icon drawing put the icon
    double iconAspect = 0;  ///< the icon's width over its height; kept when the icon is empty
    EdgeRect caption;       ///< the caption's rectangle, already moved up-left by one pixel
    TintCache tintCache;    ///< the tinted skin kept for the next drawing
    /// The texture stretched over the face (at texture size 1) and the texture's key, kept for the
    /// next drawing with the same texture at the same face size.
    std::pair<qint64, QImage> stretchedTexture;

    /// Whether pic and picTemp have handed their pixels to the shared pool (lendWork); they hold
    /// none until takeWork.
    bool workLent = false;

    /// Sizes the face, composing and mask surfaces to the face in device pixels, and the frame
    /// surface once a drawing has used it. Lent work surfaces take the face's size when taken back.
    void resize(QSize device);
    /// Hands the pixels of pic and picTemp to a pool shared by every button, for the next drawing
    /// of any of them. A window of many buttons keeps one face each instead of three images.
    void lendWork();
    /// Gives pic and picTemp pixels again at `size` (the face's when empty): surfaces as a resize
    /// from nothing makes them when `blank`, else whatever the pool had, for a drawing that
    /// repaints them whole.
    void takeWork(bool blank, QSize size = {});
    /// pic2 at the composing surface's size. A face without a texture, a shadow, translucency or an
    /// animation never needs it, and a window of many buttons then does not hold one per button.
    Surface& frame();
    /// picShadow at its fixed scratch size, made when the first shadow or halo needs it.
    Surface& silhouette();
};

/// What the host reads back after a drawing.
struct KELVO_EXPORT ButtonFace {
    float upOffset = 0;            ///< how far the icon and caption moved
    ArrowPlacement arrow;          ///< where the arrow went
    ButtonIconRect icon;           ///< where the icon went
    EdgeRect caption;              ///< where the caption went
    const QImage* mask = nullptr;  ///< the mask surface's pixels, MaskColor see-through
};

/// How far the icon and caption move for a state: up a hundredth of width plus height over the
/// face, down as much when pressed, only with UpMotion; the normal state puts them back. Any other
/// state, and the over and down states without UpMotion, keep `last`.
KELVO_EXPORT float UpOffsetFor(int state, bool upMotion, QSize device, float last);

/// The corner ellipse of the rounded mask and of the rounded shadow: a tenth of the width and
/// height together, or the set size.
KELVO_EXPORT QSize CornerEllipseOf(const ButtonLook& look);

/// Whether the drawing lays the container's image under the face (shadow or translucency), so the
/// host takes it only then.
KELVO_EXPORT bool NeedsBackground(const ButtonLook& look);

/// Whether a drawing of this look writes every pixel of pic and picTemp from the look alone, so
/// that nothing an earlier drawing left there shows, and drawing it again gives the same pixels: a
/// skin or gradient over the whole face, a mask made whole, no texture (its frame carries over
/// between drawings) and no container image under the face.
KELVO_EXPORT bool RepaintsWorkWhole(const ButtonLook& look);

///@{
/// The layers, in the order a drawing runs them: the mask, the face (skin or gradient, tint), the
/// border, the texture, the shadow and the translucency over the container's image.
KELVO_EXPORT void BuildMask(ButtonSurfaces& s, const ButtonLook& look);
KELVO_EXPORT void PaintFace(ButtonSurfaces& s, const ButtonLook& look);
KELVO_EXPORT void DrawBorder(Surface& pic, const ButtonLook& look);
KELVO_EXPORT void DrawTextureLayer(ButtonSurfaces& s, const ButtonLook& look);
KELVO_EXPORT void DrawShadowLayer(ButtonSurfaces& s, const ButtonLook& look, const QImage& background);
KELVO_EXPORT void BlendWithBackground(ButtonSurfaces& s, const ButtonLook& look, const QImage& background);
///@}
/// The icon on `target` (the composing surface), with its halo when `halo`.
KELVO_EXPORT void DrawButtonIcon(ButtonSurfaces& s, const ButtonLook& look, Surface& target, bool halo);
/// The caption on the face surface, laid out around the last icon placement.
KELVO_EXPORT void DrawButtonCaption(ButtonSurfaces& s, const ButtonLook& look);
/// The composed face shown: icon on it, copied to the face surface, caption over that.
KELVO_EXPORT void ShowButtonFace(ButtonSurfaces& s, const ButtonLook& look);

/// The whole drawing of one face. `background` is the container's image under the control at the
/// face's size, read only when NeedsBackground says so.
KELVO_EXPORT ButtonFace DrawButtonFace(ButtonSurfaces& s, const ButtonLook& look, const QImage& background);

/// The look of a control for a state (ButtonState), from its properties at its device ratio. Any
/// other state keeps the picture, gradient and offset of the last drawing, as the animations'
/// frames do. The look shows at once with the icon's halo; a host running a fade says otherwise.
KELVO_EXPORT ButtonLook LookOf(const KelvoClick& button, int state);

}  // namespace kelvo
