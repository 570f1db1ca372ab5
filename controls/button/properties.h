#pragma once
// The button's property table: one row per property, in the order the property store reads and
// writes them. Everything that lists properties — the lifecycle, the typed accessors, the
// command-line renderer, the tester — expands or iterates this table.

#include "color.h"
#include "picture.h"
#include "propertybag.h"

#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace kelvo {

// What a property holds. Int16 and Enum are stored as 32-bit integers; Int16 sets outside its
// range fail as an overflow would.
enum class Kind { Bool, Int16, Float, Color, String, Picture, Font, Enum };

using Value = std::variant<bool, std::int32_t, double, QString, FontValue, OptionalPicture>;

template <Kind> struct KindTraits;
template <> struct KindTraits<Kind::Bool> { using type = bool; };
template <> struct KindTraits<Kind::Int16> { using type = std::int32_t; };
template <> struct KindTraits<Kind::Enum> { using type = std::int32_t; };
template <> struct KindTraits<Kind::Color> { using type = OleColor; };
template <> struct KindTraits<Kind::Float> { using type = double; };
template <> struct KindTraits<Kind::String> { using type = QString; };
template <> struct KindTraits<Kind::Font> { using type = FontValue; };
template <> struct KindTraits<Kind::Picture> { using type = OptionalPicture; };

// Special first values that depend on the host or the executable.
enum class Special { None, AmbientFont, EmptyPicture, AbsentPicture, HandCursor };

// How a set treats the value and what it does afterwards.
enum Flag : unsigned {
    Plain = 0,
    Ranged = 1u << 0,      // rounded ties to even (reals), then clamped to [lo, hi]
    Translated = 1u << 1,  // system colours become RGB when they translate
    NoRedraw = 1u << 2,    // the set does not redraw
    NotInitialised = 1u << 3,  // a new control keeps its creation value (InitProperties leaves it)
};

// Enumeration member names by value, for the renderer's and the tester's parsing and lists.
namespace members {
inline constexpr std::array<std::string_view, 14> kButtonStyle{"Aqua", "Cherry", "Cream", "Crystal", "Ice", "Longhorn", "Mac",
                                                               "Office2007", "Ooz", "Silver", "Vista", "VistaTaskBar", "WinXP", "Gradient"};
inline constexpr std::array<std::string_view, 5> kTintType{"TintNormal", "TintMetal", "TintGlow", "TintBlend", "TintFrost"};
inline constexpr std::array<std::string_view, 3> kGradientStyle{"Horizontal", "Vertical", "Radial"};
inline constexpr std::array<std::string_view, 6> kEffects{"Fx_BorderGlow", "Fx_BorderShine", "Fx_Glow", "Fx_Blink", "Fx_Ghost", "Fx_Flash"};
inline constexpr std::array<std::string_view, 5> kIconPos{"LeftIcon", "TopIcon", "RightIcon", "BottomIcon", "BackgroundIcon"};
inline constexpr std::array<std::string_view, 3> kBorderStyle{"Border_None", "Border_SimpleBox", "Border_Shaded3D"};
inline constexpr std::array<std::string_view, 5> kArrowPosition{"PositionRight", "PositionLeft", "PositionBottom", "PositionTop", "PositionMiddle"};
inline constexpr std::array<std::string_view, 4> kArrowDirection{"ArrowDown", "ArrowUp", "ArrowRight", "ArrowLeft"};
inline constexpr std::array<std::string_view, 9> kCaptionAlignment{"AlignMiddleCenter", "AlignTopCenter", "AlignBottomCenter", "AlignMiddleLeft", "AlignTopLeft",
                                                                   "AlignBottomLeft", "AlignMiddleRight", "AlignTopRight", "AlignBottomRight"};
inline constexpr std::array<std::string_view, 4> kTextureType{"TextureGlass", "TextureScreen", "TextureShine", "TextureBump"};
inline constexpr std::array<std::string_view, 4> kShadowStyle{"Shadow_Normal", "Shadow_Glass", "Shadow_Box", "Shadow_Round"};
inline constexpr std::array<std::string_view, 4> kSettings{"SettingsNone", "SettingsLoad", "SettingsSave", "SettingsReset"};
// Sound slots are sparse: 0 none, 1..10 built in, 98 and 99 custom files.
inline constexpr std::array<std::string_view, 0> kNone{};
}  // namespace members

// X(Id, getter, setter, kind, "StoreKey", first value, store default, special first, special default, lo, hi, flags, members)
// First value: what InitProperties gives (or the creation value for NotInitialised rows).
#define KELVO_BUTTON_PROPERTIES(X)                                                                                                     \
    X(Enabled, enabled, setEnabled, Bool, "Enabled", true, true, None, None, 0, 0, NoRedraw | NotInitialised, kNone)                   \
    X(Font, buttonFont, setButtonFont, Font, "Font", FontValue{}, FontValue{}, AmbientFont, AmbientFont, 0, 0, Plain, kNone)           \
    X(CaptionColor, captionColor, setCaptionColor, Color, "CaptionColor", 0x00FFFFFF, int32_t(0x80000012u), None, None, 0, 0,          \
      NotInitialised, kNone)                                                                                                           \
    X(Caption, caption, setCaption, String, "Caption", QStringLiteral("Kelvo Click"), QStringLiteral("Caption"), None, None, 0, 0,     \
      NotInitialised, kNone)                                                                                                           \
    X(Tint, tint, setTint, Bool, "Tint", false, false, None, None, 0, 0, Plain, kNone)                                                 \
    X(TintColor, tintColor, setTintColor, Color, "TintColor", 0x0016E360, 0x0016E360, None, None, 0, 0, Translated, kNone)              \
    X(TintBright, tintBright, setTintBright, Int16, "TintBright", 0, 0, None, None, -255, 255, Ranged, kNone)                           \
    X(PicNormal, picNormal, setPicNormal, Picture, "PicNormal", OptionalPicture{}, OptionalPicture{}, EmptyPicture, AbsentPicture, 0, \
      0, Plain, kNone)                                                                                                                 \
    X(PicOver, picOver, setPicOver, Picture, "PicOver", OptionalPicture{}, OptionalPicture{}, EmptyPicture, AbsentPicture, 0, 0,       \
      Plain, kNone)                                                                                                                    \
    X(PicDown, picDown, setPicDown, Picture, "PicDown", OptionalPicture{}, OptionalPicture{}, EmptyPicture, AbsentPicture, 0, 0,       \
      Plain, kNone)                                                                                                                    \
    X(CustomPic, customPic, setCustomPic, Bool, "CustomPic", false, false, None, None, 0, 0, Plain, kNone)                             \
    X(ButtonIcon, buttonIcon, setButtonIcon, Picture, "ButtonIcon", OptionalPicture{}, OptionalPicture{}, EmptyPicture,                \
      AbsentPicture, 0, 0, Plain, kNone)                                                                                               \
    X(ButtonIconShow, buttonIconShow, setButtonIconShow, Bool, "ButtonIconShow", false, false, None, None, 0, 0, Plain, kNone)         \
    X(MaskColor, maskColor, setMaskColor, Color, "MaskColor", 0, 0, None, None, 0, 0, Plain, kNone)                                    \
    X(ButtonIconPos, buttonIconPos, setButtonIconPos, Int16, "ButtonIconPos", 0, 0, None, None, 0, 0, Plain, kIconPos)                 \
    X(GradientNormal1, gradientNormal1, setGradientNormal1, Color, "GradientNormal1", 0x000000FF, 0x000000FF, None, None, 0, 0,        \
      Translated, kNone)                                                                                                               \
    X(GradientNormal2, gradientNormal2, setGradientNormal2, Color, "GradientNormal2", 0x0000FFFF, 0x0000FFFF, None, None, 0, 0,        \
      Translated, kNone)                                                                                                               \
    X(GradientOver1, gradientOver1, setGradientOver1, Color, "GradientOver1", 0x00FF0000, 0x00FF0000, None, None, 0, 0, Translated,    \
      kNone)                                                                                                                           \
    X(GradientOver2, gradientOver2, setGradientOver2, Color, "GradientOver2", 0x000000FF, 0x000000FF, None, None, 0, 0, Translated,    \
      kNone)                                                                                                                           \
    X(GradientDown1, gradientDown1, setGradientDown1, Color, "GradientDown1", 0x0000FF00, 0x0000FF00, None, None, 0, 0, Translated,    \
      kNone)                                                                                                                           \
    X(GradientDown2, gradientDown2, setGradientDown2, Color, "GradientDown2", 0x0000FFFF, 0x0000FFFF, None, None, 0, 0, Translated,    \
      kNone)                                                                                                                           \
    X(GradientStyle, gradientStyle, setGradientStyle, Enum, "GradientStyle", 0, 0, None, None, 0, 0, Plain, kGradientStyle)            \
    X(UpMotion, upMotion, setUpMotion, Bool, "UpMotion", false, false, None, None, 0, 0, NoRedraw, kNone)                              \
    X(UserDrag, userDrag, setUserDrag, Bool, "UserDrag", false, false, None, None, 0, 0, NoRedraw, kNone)                              \
    X(Fade, fade, setFade, Bool, "Fade", true, true, None, None, 0, 0, Plain, kNone)                                                   \
    X(FadeDelay, fadeDelay, setFadeDelay, Float, "FadeDelay", 75.0, 75.0, None, None, 0, 100, Ranged, kNone)                           \
    X(CaptionShadow, captionShadow, setCaptionShadow, Bool, "CaptionShadow", false, false, None, None, 0, 0, Plain, kNone)             \
    X(CaptionShadowColor, captionShadowColor, setCaptionShadowColor, Color, "CaptionShadowColor", 0x00404040, 0x00404040, None, None,  \
      0, 0, Translated, kNone)                                                                                                         \
    X(AutoSize, autoSize, setAutoSize, Bool, "AutoSize", false, false, None, None, 0, 0, Plain, kNone)                                 \
    X(Effects, effects, setEffects, Enum, "Effects", 0, 0, None, None, 0, 0, Plain, kEffects)                                          \
    X(EnableEffects, enableEffects, setEnableEffects, Bool, "EnableEffects", true, true, None, None, 0, 0, Plain, kNone)               \
    X(ButtonIconSize, buttonIconSize, setButtonIconSize, Float, "ButtonIconSize", 80.0, 80.0, None, None, 0, 1000, Ranged, kNone)      \
    X(ButtonStyle, buttonStyle, setButtonStyle, Enum, "ButtonStyle", 0, 0, None, None, 0, 0, Plain, kButtonStyle)                      \
    X(Alpha, alpha, setAlpha, Bool, "Alpha", false, false, None, None, 0, 0, Plain, kNone)                                             \
    X(AlphaValue, alphaValue, setAlphaValue, Float, "AlphaValue", 150.0, 150.0, None, None, 0, 255, Ranged, kNone)                     \
    X(RoundBorder, roundBorder, setRoundBorder, Bool, "RoundBorder", false, false, None, None, 0, 0, Plain, kNone)                     \
    X(RoundWidth, roundWidth, setRoundWidth, Float, "RoundWidth", 5.0, 5.0, None, None, 0, 1000, Ranged, kNone)                        \
    X(RoundHeight, roundHeight, setRoundHeight, Float, "RoundHeight", 5.0, 5.0, None, None, 0, 1000, Ranged, kNone)                    \
    X(RoundSizeAuto, roundSizeAuto, setRoundSizeAuto, Bool, "RoundSizeAuto", true, true, None, None, 0, 0, Plain, kNone)               \
    X(TintType, tintType, setTintType, Enum, "TintType", 0, 0, None, None, 0, 0, Plain, kTintType)                                     \
    X(ArrowShow, arrowShow, setArrowShow, Bool, "ArrowShow", false, false, None, None, 0, 0, Plain, kNone)                             \
    X(ArrowDirection, arrowDirection, setArrowDirection, Enum, "ArrowDirection", 0, 0, None, None, 0, 0, Plain, kArrowDirection)       \
    X(ArrowColor, arrowColor, setArrowColor, Color, "ArrowColor", 0x00FFFFFF, 0x00FFFFFF, None, None, 0, 0, Translated, kNone)          \
    X(ArrowPosition, arrowPosition, setArrowPosition, Enum, "ArrowPosition", 0, 0, None, None, 0, 0, Plain, kArrowPosition)            \
    X(ArrowSize, arrowSize, setArrowSize, Float, "ArrowSize", 5.0, 5.0, None, None, 1, 1000, Ranged, kNone)                            \
    X(CaptionAutoAlign, captionAutoAlign, setCaptionAutoAlign, Bool, "CaptionAutoAlign", true, true, None, None, 0, 0, Plain, kNone)   \
    X(CaptionAlignment, captionAlignment, setCaptionAlignment, Enum, "CaptionAlignment", 0, 0, None, None, 0, 0, Plain,               \
      kCaptionAlignment)                                                                                                               \
    X(ArrowSplit, arrowSplit, setArrowSplit, Bool, "ArrowSplit", true, true, None, None, 0, 0, Plain, kNone)                           \
    X(DoubleClickEnable, doubleClickEnable, setDoubleClickEnable, Bool, "DoubleClickEnable", false, false, None, None, 0, 0, NoRedraw, \
      kNone)                                                                                                                           \
    X(Texture, texture, setTexture, Bool, "Texture", false, false, None, None, 0, 0, Plain, kNone)                                     \
    X(TextureImage, textureImage, setTextureImage, Picture, "TextureImage", OptionalPicture{}, OptionalPicture{}, EmptyPicture,        \
      AbsentPicture, 0, 0, Plain, kNone)                                                                                               \
    X(TextureSize, textureSize, setTextureSize, Float, "TextureSize", 1.0, 1.0, None, None, 1, 100, Ranged, kNone)                     \
    X(TextureAlpha, textureAlpha, setTextureAlpha, Float, "TextureAlpha", 100.0, 100.0, None, None, 0, 255, Ranged, kNone)             \
    X(TextureType, textureType, setTextureType, Enum, "TextureType", 0, 0, None, None, 0, 0, Plain, kTextureType)                      \
    X(SoundClick, soundClick, setSoundClick, Enum, "SoundClick", 0, 0, None, None, 0, 0, NoRedraw, kNone)                              \
    X(SoundIn, soundIn, setSoundIn, Enum, "SoundIn", 0, 0, None, None, 0, 0, NoRedraw, kNone)                                          \
    X(SoundOut, soundOut, setSoundOut, Enum, "SoundOut", 0, 0, None, None, 0, 0, NoRedraw, kNone)                                      \
    X(SoundDown, soundDown, setSoundDown, Enum, "SoundDown", 0, 0, None, None, 0, 0, NoRedraw, kNone)                                  \
    X(SoundUp, soundUp, setSoundUp, Enum, "SoundUp", 0, 0, None, None, 0, 0, NoRedraw, kNone)                                          \
    X(SoundCustom1, soundCustom1, setSoundCustom1, String, "SoundCustom1", QString(), QString(), None, None, 0, 0, NoRedraw, kNone)    \
    X(SoundCustom2, soundCustom2, setSoundCustom2, String, "SoundCustom2", QString(), QString(), None, None, 0, 0, NoRedraw, kNone)    \
    X(Sound, sound, setSound, Bool, "Sound", false, false, None, None, 0, 0, NoRedraw, kNone)                                          \
    X(Settings, settings, setSettings, Enum, "Settings", 0, 0, None, None, 0, 0, NoRedraw, kSettings)                                  \
    X(SettingsFile, settingsFile, setSettingsFile, String, "SettingsFile", QStringLiteral("KelvoClick.kcs"),                           \
      QStringLiteral("KelvoClick.kcs"), None, None, 0, 0, NoRedraw, kNone)                                                             \
    X(BorderSize, borderSize, setBorderSize, Float, "BorderSize", 1.0, 1.0, None, None, 1, 1000, Ranged, kNone)                        \
    X(BorderStyle, borderStyle, setBorderStyle, Enum, "BorderStyle", 0, 0, None, None, 0, 0, Plain, kBorderStyle)                      \
    X(BorderColor, borderColor, setBorderColor, Color, "BorderColor", 0, 0, None, None, 0, 0, Translated, kNone)                       \
    X(MouseIcon, mouseIcon, setMouseIcon, Picture, "MouseIcon", OptionalPicture{}, OptionalPicture{}, HandCursor, HandCursor, 0, 0,    \
      NoRedraw, kNone)                                                                                                                 \
    X(Shadow, shadow, setShadow, Bool, "Shadow", false, false, None, None, 0, 0, Plain, kNone)                                         \
    X(ShadowColor, shadowColor, setShadowColor, Color, "ShadowColor", 0, 0, None, None, 0, 0, Translated, kNone)                       \
    X(ShadowSize, shadowSize, setShadowSize, Float, "ShadowSize", 6.0, 6.0, None, None, 0, 200, Ranged, kNone)                         \
    X(ShadowStyle, shadowStyle, setShadowStyle, Enum, "ShadowStyle", 0, 0, None, None, 0, 0, Plain, kShadowStyle)                      \
    X(ButtonIconShadow, buttonIconShadow, setButtonIconShadow, Bool, "ButtonIconShadow", true, true, None, None, 0, 0, Plain, kNone)

enum class Prop {
#define KELVO_ID(id, ...) id,
    KELVO_BUTTON_PROPERTIES(KELVO_ID)
#undef KELVO_ID
};

struct PropertyInfo {
    Prop id;
    std::string_view name;  // as hosts and the renderer name it
    std::string_view key;   // the property-store key
    Kind kind;
    Value first;            // InitProperties' value (or the creation value)
    Value storeDefault;     // ReadProperties' value for a missing key, WriteProperties' default
    Special firstSpecial, defaultSpecial;
    int lo, hi;
    unsigned flags;
    std::span<const std::string_view> members;

    bool has(Flag f) const { return (flags & f) != 0; }
};

inline constexpr int kPropertyCount = 0
#define KELVO_COUNT(...) +1
    KELVO_BUTTON_PROPERTIES(KELVO_COUNT)
#undef KELVO_COUNT
    ;
static_assert(kPropertyCount == 73, "the button has 73 properties");

// The table, in store order.
const std::array<PropertyInfo, kPropertyCount>& ButtonProperties();
inline const PropertyInfo& InfoOf(Prop id) { return ButtonProperties()[std::size_t(id)]; }
// The row whose name (or store key) matches, ignoring case; nullptr when none does.
const PropertyInfo* FindProperty(std::string_view name);

// Skin names by style, the resource stems of LoadStyle.
inline constexpr std::array<std::string_view, 13> kSkinNames{"Aqua", "Cherry", "Cream", "Crystal", "Ice", "Longhorn", "Mac",
                                                            "Office2007", "Ooz", "Silver", "Vista", "VistaTaskBar", "WinXP"};
inline constexpr int kStyleVistaTaskBar = 11;
inline constexpr int kStyleGradient = 13;

enum ButtonState { ButtonStateNormal = 0, ButtonStateOver = 1, ButtonStateDown = 2 };

}  // namespace kelvo
