/*
 * Each row is one X(...) call of thirteen fields, and every list of properties is made by
 * expanding KELVO_BUTTON_PROPERTIES with a different X: the members of Prop, the count
 * kPropertyCount and, in properties.cpp, the PropertyInfo rows that ButtonProperties builds once,
 * on first call. Because all three come from one expansion, they agree in order and length. InfoOf
 * and IdOf therefore convert between a member and its row purely by position, and FindProperty
 * searches the same rows by name. kSoundSlotRows and kSkinNames are fixed lists kept beside the
 * table, not expansions of it.
 */
#pragma once
// The button's property table: one row per property, in the order the property store reads and
// writes them. Everything that lists properties — the lifecycle, the typed accessors, the
// settings file, the command-line renderer, the tester — expands or iterates this table.

#include "buttonenums.h"
#include "propertytable.h"

#include <array>
#include <string_view>

namespace kelvo {

// The sound rows hold SoundSlot members. Those values are sparse (0 none, 1..10 built in, 98 and
// 99 custom files) and a table lists members by value, so the rows list none and take numbers.

// X(Id, getter, setter, kind, "StoreKey", first value, store default, special first, special default, lo, hi, flags, members)
// First value: what InitProperties gives (or the creation value for prop::NotInitialised rows).
// ButtonStyle sets MaskColor, which is stored before it, so the table comes in three pieces: a
// form designer lists (and forms then set) ButtonStyle before every other row, and a mask colour
// chosen after the style is not overwritten by it when the form is built.
#define KELVO_BUTTON_ROWS_BEFORE_STYLE(X)                                                                                                     \
    X(Enabled, enabled, setControlEnabled, Bool, "Enabled", true, true, None, None, 0, 0, prop::NoRedraw | prop::NotInitialised | prop::Elsewhere, kelvo::NoMembers)                   \
    X(Font, buttonFont, setButtonFont, Font, "Font", FontValue{}, FontValue{}, AmbientFont, AmbientFont, 0, 0, prop::Length, kelvo::NoMembers)           \
    X(CaptionColor, captionColor, setCaptionColor, Color, "CaptionColor", 0x00FFFFFF, int32_t(0x80000012u), None, None, 0, 0,          \
      prop::NotInitialised | prop::Elsewhere, kelvo::NoMembers)                                                                                                           \
    X(Caption, caption, setCaption, String, "Caption", QStringLiteral("Kelvo Click"), QStringLiteral("Caption"), None, None, 0, 0,     \
      prop::NotInitialised | prop::Elsewhere, kelvo::NoMembers)                                                                                                           \
    X(Tint, tint, setTint, Bool, "Tint", false, false, None, None, 0, 0, prop::Plain, kelvo::NoMembers)                                                 \
    X(TintColor, tintColor, setTintColor, Color, "TintColor", 0x0016E360, 0x0016E360, None, None, 0, 0, prop::Translated, kelvo::NoMembers)              \
    X(TintBright, tintBright, setTintBright, Int16, "TintBright", 0, 0, None, None, -255, 255, prop::Ranged, kelvo::NoMembers)                           \
    X(PicNormal, picNormal, setPicNormal, Picture, "PicNormal", OptionalPicture{}, OptionalPicture{}, EmptyPicture, AbsentPicture, 0, \
      0, prop::Plain, kelvo::NoMembers)                                                                                                                 \
    X(PicOver, picOver, setPicOver, Picture, "PicOver", OptionalPicture{}, OptionalPicture{}, EmptyPicture, AbsentPicture, 0, 0,       \
      prop::Plain, kelvo::NoMembers)                                                                                                                    \
    X(PicDown, picDown, setPicDown, Picture, "PicDown", OptionalPicture{}, OptionalPicture{}, EmptyPicture, AbsentPicture, 0, 0,       \
      prop::Plain, kelvo::NoMembers)                                                                                                                    \
    X(CustomPic, customPic, setCustomPic, Bool, "CustomPic", false, false, None, None, 0, 0, prop::Plain, kelvo::NoMembers)                             \
    X(ButtonIcon, buttonIcon, setButtonIcon, Picture, "ButtonIcon", OptionalPicture{}, OptionalPicture{}, EmptyPicture,                \
      AbsentPicture, 0, 0, prop::Plain, kelvo::NoMembers)                                                                                               \
    X(ButtonIconShow, buttonIconShow, setButtonIconShow, Bool, "ButtonIconShow", false, false, None, None, 0, 0, prop::Plain, kelvo::NoMembers)         \
    X(MaskColor, maskColor, setMaskColor, Color, "MaskColor", 0, 0, None, None, 0, 0, prop::Plain, kelvo::NoMembers)                                    \
    X(ButtonIconPos, buttonIconPos, setButtonIconPos, Int16, "ButtonIconPos", 0, 0, None, None, 0, 0, prop::Plain, kelvo::ButtonIconPos)                 \
    X(GradientNormal1, gradientNormal1, setGradientNormal1, Color, "GradientNormal1", 0x000000FF, 0x000000FF, None, None, 0, 0,        \
      prop::Translated, kelvo::NoMembers)                                                                                                               \
    X(GradientNormal2, gradientNormal2, setGradientNormal2, Color, "GradientNormal2", 0x0000FFFF, 0x0000FFFF, None, None, 0, 0,        \
      prop::Translated, kelvo::NoMembers)                                                                                                               \
    X(GradientOver1, gradientOver1, setGradientOver1, Color, "GradientOver1", 0x00FF0000, 0x00FF0000, None, None, 0, 0, prop::Translated,    \
      kelvo::NoMembers)                                                                                                                           \
    X(GradientOver2, gradientOver2, setGradientOver2, Color, "GradientOver2", 0x000000FF, 0x000000FF, None, None, 0, 0, prop::Translated,    \
      kelvo::NoMembers)                                                                                                                           \
    X(GradientDown1, gradientDown1, setGradientDown1, Color, "GradientDown1", 0x0000FF00, 0x0000FF00, None, None, 0, 0, prop::Translated,    \
      kelvo::NoMembers)                                                                                                                           \
    X(GradientDown2, gradientDown2, setGradientDown2, Color, "GradientDown2", 0x0000FFFF, 0x0000FFFF, None, None, 0, 0, prop::Translated,    \
      kelvo::NoMembers)                                                                                                                           \
    X(GradientStyle, gradientStyle, setGradientStyle, Enum, "GradientStyle", 0, 0, None, None, 0, 0, prop::Plain, kelvo::GradientStyle)            \
    X(UpMotion, upMotion, setUpMotion, Bool, "UpMotion", false, false, None, None, 0, 0, prop::NoRedraw, kelvo::NoMembers)                              \
    X(UserDrag, userDrag, setUserDrag, Bool, "UserDrag", false, false, None, None, 0, 0, prop::NoRedraw, kelvo::NoMembers)                              \
    X(Fade, fade, setFade, Bool, "Fade", true, true, None, None, 0, 0, prop::Plain, kelvo::NoMembers)                                                   \
    X(FadeDelay, fadeDelay, setFadeDelay, Float, "FadeDelay", 75.0, 75.0, None, None, 0, 100, prop::Ranged, kelvo::NoMembers)                           \
    X(CaptionShadow, captionShadow, setCaptionShadow, Bool, "CaptionShadow", false, false, None, None, 0, 0, prop::Plain, kelvo::NoMembers)             \
    X(CaptionShadowColor, captionShadowColor, setCaptionShadowColor, Color, "CaptionShadowColor", 0x00404040, 0x00404040, None, None,  \
      0, 0, prop::Translated, kelvo::NoMembers)                                                                                                         \
    X(AutoSize, autoSize, setAutoSize, Bool, "AutoSize", false, false, None, None, 0, 0, prop::Plain, kelvo::NoMembers)                                 \
    X(Effects, effects, setEffects, Enum, "Effects", 0, 0, None, None, 0, 0, prop::Plain, kelvo::Effects)                                          \
    X(EnableEffects, enableEffects, setEnableEffects, Bool, "EnableEffects", true, true, None, None, 0, 0, prop::Plain, kelvo::NoMembers)               \
    X(ButtonIconSize, buttonIconSize, setButtonIconSize, Float, "ButtonIconSize", 80.0, 80.0, None, None, 0, 1000, prop::Ranged, kelvo::NoMembers)
// The single ButtonStyle row, kept in a macro of its own so that KELVO_BUTTON_PROPERTIES can
// splice it between the other two pieces. Counting them, 32 rows come before it and 40 after. Its
// members are those of kelvo::ButtonStyle, and both its first value and its store default are 0.
// Folding it into either neighbour, or adding rows to this piece, would move properties across the
// style and change which of them a form sets before ButtonStyle and which after it.
#define KELVO_BUTTON_STYLE_ROW(X) \
    X(ButtonStyle, buttonStyle, setButtonStyle, Enum, "ButtonStyle", 0, 0, None, None, 0, 0, prop::Plain, kelvo::ButtonStyle)
// Among these rows, the ranged ones carry their bounds: AlphaValue and TextureAlpha 0..255,
// RoundWidth and RoundHeight 0..1000, ArrowSize and BorderSize 1..1000, TextureSize 1..100 and
// ShadowSize 0..200; the rows without prop::Ranged carry 0, 0. With TextureSize's floor at 1,
// PaintTexture's zoom below 1 is reached only by a value stored without the set's clamp, as
// LoadButtonSettings stores the floats it reads. MouseIcon is the only row of the table flagged
// prop::WrittenWithoutDefault, and its special first value and special default are both
// HandCursor.
#define KELVO_BUTTON_ROWS_AFTER_STYLE(X) \
    X(Alpha, alpha, setAlpha, Bool, "Alpha", false, false, None, None, 0, 0, prop::Plain, kelvo::NoMembers)                                             \
    X(AlphaValue, alphaValue, setAlphaValue, Float, "AlphaValue", 150.0, 150.0, None, None, 0, 255, prop::Ranged, kelvo::NoMembers)                     \
    X(RoundBorder, roundBorder, setRoundBorder, Bool, "RoundBorder", false, false, None, None, 0, 0, prop::Plain, kelvo::NoMembers)                     \
    X(RoundWidth, roundWidth, setRoundWidth, Float, "RoundWidth", 5.0, 5.0, None, None, 0, 1000, prop::Ranged | prop::Length, kelvo::NoMembers)                        \
    X(RoundHeight, roundHeight, setRoundHeight, Float, "RoundHeight", 5.0, 5.0, None, None, 0, 1000, prop::Ranged | prop::Length, kelvo::NoMembers)                    \
    X(RoundSizeAuto, roundSizeAuto, setRoundSizeAuto, Bool, "RoundSizeAuto", true, true, None, None, 0, 0, prop::Plain, kelvo::NoMembers)               \
    X(TintType, tintType, setTintType, Enum, "TintType", 0, 0, None, None, 0, 0, prop::Plain, kelvo::TintType)                                     \
    X(ArrowShow, arrowShow, setArrowShow, Bool, "ArrowShow", false, false, None, None, 0, 0, prop::Plain, kelvo::NoMembers)                             \
    X(ArrowDirection, arrowDirection, setArrowDirection, Enum, "ArrowDirection", 0, 0, None, None, 0, 0, prop::Plain, kelvo::ArrowDirection)       \
    X(ArrowColor, arrowColor, setArrowColor, Color, "ArrowColor", 0x00FFFFFF, 0x00FFFFFF, None, None, 0, 0, prop::Translated, kelvo::NoMembers)          \
    X(ArrowPosition, arrowPosition, setArrowPosition, Enum, "ArrowPosition", 0, 0, None, None, 0, 0, prop::Plain, kelvo::ArrowPosition)            \
    X(ArrowSize, arrowSize, setArrowSize, Float, "ArrowSize", 5.0, 5.0, None, None, 1, 1000, prop::Ranged | prop::Length, kelvo::NoMembers)                            \
    X(CaptionAutoAlign, captionAutoAlign, setCaptionAutoAlign, Bool, "CaptionAutoAlign", true, true, None, None, 0, 0, prop::Plain, kelvo::NoMembers)   \
    X(CaptionAlignment, captionAlignment, setCaptionAlignment, Enum, "CaptionAlignment", 0, 0, None, None, 0, 0, prop::Plain,               \
      kelvo::CaptionAlignment)                                                                                                               \
    X(ArrowSplit, arrowSplit, setArrowSplit, Bool, "ArrowSplit", true, true, None, None, 0, 0, prop::Plain, kelvo::NoMembers)                           \
    X(DoubleClickEnable, doubleClickEnable, setDoubleClickEnable, Bool, "DoubleClickEnable", false, false, None, None, 0, 0, prop::NoRedraw, \
      kelvo::NoMembers)                                                                                                                           \
    X(Texture, texture, setTexture, Bool, "Texture", false, false, None, None, 0, 0, prop::Plain, kelvo::NoMembers)                                     \
    X(TextureImage, textureImage, setTextureImage, Picture, "TextureImage", OptionalPicture{}, OptionalPicture{}, EmptyPicture,        \
      AbsentPicture, 0, 0, prop::Plain, kelvo::NoMembers)                                                                                               \
    X(TextureSize, textureSize, setTextureSize, Float, "TextureSize", 1.0, 1.0, None, None, 1, 100, prop::Ranged, kelvo::NoMembers)                     \
    X(TextureAlpha, textureAlpha, setTextureAlpha, Float, "TextureAlpha", 100.0, 100.0, None, None, 0, 255, prop::Ranged, kelvo::NoMembers)             \
    X(TextureType, textureType, setTextureType, Enum, "TextureType", 0, 0, None, None, 0, 0, prop::Plain, kelvo::TextureType)                      \
    X(SoundClick, soundClick, setSoundClick, Enum, "SoundClick", 0, 0, None, None, 0, 0, prop::NoRedraw, kelvo::NoMembers)                              \
    X(SoundIn, soundIn, setSoundIn, Enum, "SoundIn", 0, 0, None, None, 0, 0, prop::NoRedraw, kelvo::NoMembers)                                          \
    X(SoundOut, soundOut, setSoundOut, Enum, "SoundOut", 0, 0, None, None, 0, 0, prop::NoRedraw, kelvo::NoMembers)                                      \
    X(SoundDown, soundDown, setSoundDown, Enum, "SoundDown", 0, 0, None, None, 0, 0, prop::NoRedraw, kelvo::NoMembers)                                  \
    X(SoundUp, soundUp, setSoundUp, Enum, "SoundUp", 0, 0, None, None, 0, 0, prop::NoRedraw, kelvo::NoMembers)                                          \
    X(SoundCustom1, soundCustom1, setSoundCustom1, String, "SoundCustom1", QString(), QString(), None, None, 0, 0, prop::NoRedraw, kelvo::NoMembers)    \
    X(SoundCustom2, soundCustom2, setSoundCustom2, String, "SoundCustom2", QString(), QString(), None, None, 0, 0, prop::NoRedraw, kelvo::NoMembers)    \
    X(Sound, sound, setSound, Bool, "Sound", false, false, None, None, 0, 0, prop::NoRedraw, kelvo::NoMembers)                                          \
    X(Settings, settings, setSettings, Enum, "Settings", 0, 0, None, None, 0, 0, prop::NoRedraw, kelvo::Settings)                                  \
    X(SettingsFile, settingsFile, setSettingsFile, String, "SettingsFile", QStringLiteral("KelvoClick.kcs"),                           \
      QStringLiteral("KelvoClick.kcs"), None, None, 0, 0, prop::NoRedraw, kelvo::NoMembers)                                                             \
    X(BorderSize, borderSize, setBorderSize, Float, "BorderSize", 1.0, 1.0, None, None, 1, 1000, prop::Ranged | prop::Length, kelvo::NoMembers)                        \
    X(BorderStyle, borderStyle, setBorderStyle, Enum, "BorderStyle", 0, 0, None, None, 0, 0, prop::Plain, kelvo::BorderStyle)                      \
    X(BorderColor, borderColor, setBorderColor, Color, "BorderColor", 0, 0, None, None, 0, 0, prop::Translated, kelvo::NoMembers)                       \
    X(MouseIcon, mouseIcon, setMouseIcon, Picture, "MouseIcon", OptionalPicture{}, OptionalPicture{}, HandCursor, HandCursor, 0, 0,    \
      prop::NoRedraw | prop::WrittenWithoutDefault, kelvo::NoMembers)                                                                                                                 \
    X(Shadow, shadow, setShadow, Bool, "Shadow", false, false, None, None, 0, 0, prop::Plain, kelvo::NoMembers)                                         \
    X(ShadowColor, shadowColor, setShadowColor, Color, "ShadowColor", 0, 0, None, None, 0, 0, prop::Translated, kelvo::NoMembers)                       \
    X(ShadowSize, shadowSize, setShadowSize, Float, "ShadowSize", 6.0, 6.0, None, None, 0, 200, prop::Ranged | prop::Length, kelvo::NoMembers)                         \
    X(ShadowStyle, shadowStyle, setShadowStyle, Enum, "ShadowStyle", 0, 0, None, None, 0, 0, prop::Plain, kelvo::ShadowStyle)                      \
    X(ButtonIconShadow, buttonIconShadow, setButtonIconShadow, Bool, "ButtonIconShadow", true, true, None, None, 0, 0, prop::Plain, kelvo::NoMembers)
// Joins the three pieces in store order. Every expansion goes through this macro rather than
// through a single piece, so a row added to any piece appears in the enum, the count and the table
// at once, at the same position; expanding one piece alone would give a list whose positions no
// longer match Prop. The prop::NotInitialised rows are Enabled, CaptionColor and Caption, all in
// the first piece. Of these, CaptionColor and Caption are the only rows of the table whose first
// value differs from their store default.
#define KELVO_BUTTON_PROPERTIES(X) KELVO_BUTTON_ROWS_BEFORE_STYLE(X) KELVO_BUTTON_STYLE_ROW(X) KELVO_BUTTON_ROWS_AFTER_STYLE(X)

/// The button's properties, one member per row of its table in store order; the Property tables page lists them.
enum class Prop {
    // Each row adds one member, named by its Id, in row order. IdOf converts a row's index
    // straight to a member, which gives the right member only while every member keeps the
    // position of its row, so members are added through the row macros and not beside them.
    KELVO_BUTTON_PROPERTIES(KELVO_PROPERTY_ID)
};

/// How many properties the button has.
inline constexpr int kPropertyCount = 0 KELVO_BUTTON_PROPERTIES(KELVO_PROPERTY_COUNT);
// The pieces hold 32 rows before ButtonStyle, the style row itself and 40 after it. A row added or
// removed fails the build here until the number is changed. That is the point to check the lists
// kept by hand beside the table, such as the settings file's line table, which a new row does not
// join on its own.
static_assert(kPropertyCount == 73, "the button has 73 properties");

/// The rows whose values are SoundSlot members.
inline constexpr std::array<Prop, 5> kSoundSlotRows{Prop::SoundClick, Prop::SoundIn, Prop::SoundOut, Prop::SoundDown, Prop::SoundUp};

/// The table, in store order.
KELVO_EXPORT const PropertyTable<Prop>& ButtonProperties();
/// The row of a property.
inline const PropertyInfo& InfoOf(Prop id) { return ButtonProperties()[id]; }
/// The property of a row.
inline Prop IdOf(const PropertyInfo& info) { return Prop(info.index); }
/// The row whose name (or store key) matches, ignoring case; nullptr when none does.
inline const PropertyInfo* FindProperty(std::string_view name) { return ButtonProperties().find(name); }

/// Skin names by style, the resource stems of LoadStyle.
inline constexpr std::array<std::string_view, 13> kSkinNames{"Aqua", "Cherry", "Cream", "Crystal", "Ice", "Longhorn", "Mac",
                                                            "Office2007", "Ooz", "Silver", "Vista", "VistaTaskBar", "WinXP"};

}  // namespace kelvo
