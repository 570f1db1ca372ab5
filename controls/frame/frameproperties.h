#pragma once
// The frame's property table: one row per property, in the order the property store reads and
// writes them, and the frame's enumerations. The lifecycle, the typed accessors, the command-line
// renderer and the tester expand or iterate it.

#include "enumeration.h"
#include "propertytable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kelvo::frame {

// The frame's enumerations, each declared once. Values outside them are stored as they are and
// draw as their properties' documentation says.
/// Where the caption sits: left, right or centred.
KELVO_ENUMERATION(FrameAlignment, Align_Left, Align_Right, Align_Center);
/// The border's look: etched, raised, sunken, shadowed, a single line or a glow.
KELVO_ENUMERATION(FrameBorderStyle, Border_Etched, Border_Bump, Border_Deep, Border_Shadow, Border_Single, Border_Glow);
/// Which sides of the border are drawn.
KELVO_ENUMERATION(BorderSides, Sides_All, Sides_Top, Sides_Bottom, Sides_Left, Sides_Right, Sides_TopBottom, Sides_LeftRight,
                  Sides_TopLeft, Sides_TopRight, Sides_LeftBottom, Sides_RightBottom);
/// How the caption is decorated: plain, etched, in a title bar, on a tab, or in the border's gap.
KELVO_ENUMERATION(CaptionStyle, Caption_Plain, Caption_Etched, Caption_TitleBar, Caption_Tab, Caption_InBorder);
/// The direction or shape of the background gradient when GradientFill is on.
KELVO_ENUMERATION(FrameGradient, Gradient_LeftToRight, Gradient_TopToBottom, Gradient_Rings, Gradient_BandsHorizontal,
                  Gradient_BandsVertical);
/// The presets, each of which sets many of the look's properties at once.
KELVO_ENUMERATION(FrameStyle, Style_White, Style_Graphite, Style_Ember, Style_Silver, Style_Flame, Style_Lines, Style_Sky);
/// Whether the container shows behind the frame's drawing.
KELVO_ENUMERATION(BackStyle, Back_Transparent, Back_Opaque);


/// The system button-face colour, which a new frame's surface takes as its background at creation.
inline constexpr std::int32_t kButtonFace = static_cast<std::int32_t>(0x8000000Fu);

// X(Id, getter, setter, kind, "StoreKey", first value, store default, special first, special default, lo, hi, flags, members)
// The first nine rows that are marked Elsewhere live on the control's own surface and window
// (back and fore colour, enabled flag, font, back style, picture): they are read and set there.
// Rows marked NotInitialised keep what the control had at creation when it is placed new. No set
// clamps or translates; drawing translates colours when it uses them.
// FrameStyle writes a preset into rows stored before it, so the table comes in three pieces: a
// form designer lists (and forms then set) FrameStyle before every other row, and a colour chosen
// after the preset is not overwritten by it when the form is built.
#define KELVO_FRAME_ROWS_BEFORE_PRESET(X)                                                                                                   \
    X(BackColor, backColor, setBackColor, Color, "BackColor", 0x00F0F0F0, ::kelvo::frame::kButtonFace, None, None, 0, 0,            \
      ::kelvo::prop::NotInitialised | ::kelvo::prop::Elsewhere, kelvo::NoMembers)                                        \
    X(ForeColor, foreColor, setForeColor, Color, "ForeColor", int32_t(0x80000012u), int32_t(0x80000012u), None, None, 0, 0,        \
      ::kelvo::prop::NotInitialised | ::kelvo::prop::Elsewhere, kelvo::NoMembers)                                        \
    X(Enabled, enabled, setControlEnabled, Bool, "Enabled", true, true, None, None, 0, 0,                                                   \
      ::kelvo::prop::NoRedraw | ::kelvo::prop::NotInitialised | ::kelvo::prop::Elsewhere, kelvo::NoMembers)              \
    X(Font, frameFont, setFrameFont, Font, "Font", ::kelvo::FontValue{}, ::kelvo::FontValue{}, AmbientFont, AmbientFont, 0, 0,      \
      ::kelvo::prop::Elsewhere | ::kelvo::prop::Length, kelvo::NoMembers)                                                                        \
    X(BackStyle, backStyle, setBackStyle, Int16, "BackStyle", 1, 1, None, None, 0, 0,                                               \
      ::kelvo::prop::NotInitialised | ::kelvo::prop::Elsewhere, kelvo::frame::BackStyle)
#define KELVO_FRAME_PRESET_ROW(X) \
    X(FrameStyle, frameStyle, setFrameStyle, Enum, "FrameStyle", 0, 0, None, None, 0, 0, ::kelvo::prop::Plain,                      \
      kelvo::frame::FrameStyle)
#define KELVO_FRAME_ROWS_AFTER_PRESET(X) \
    X(Caption, caption, setCaption, String, "Caption", QStringLiteral("Kelvo Frame"), QStringLiteral("Kelvo Frame"), None, None, 0, \
      0, ::kelvo::prop::Plain, kelvo::NoMembers)                                                                         \
    X(CaptionStyle, captionStyle, setCaptionStyle, Enum, "CaptionStyle", 0, 0, None, None, 0, 0, ::kelvo::prop::Plain,              \
      kelvo::frame::CaptionStyle)                                                                                         \
    X(Picture, picture, setPicture, Picture, "Picture", ::kelvo::OptionalPicture{}, ::kelvo::OptionalPicture{}, None, None, 0, 0,   \
      ::kelvo::prop::NotInitialised | ::kelvo::prop::Elsewhere, kelvo::NoMembers)                                        \
    X(BorderStyle, borderStyle, setBorderStyle, Enum, "BorderStyle", 0, 0, None, None, 0, 0, ::kelvo::prop::Plain,                  \
      kelvo::frame::FrameBorderStyle)                                                                                     \
    X(UseCustomColor, useCustomColor, setUseCustomColor, Bool, "UseCustomColor", false, false, None, None, 0, 0,                    \
      ::kelvo::prop::Plain, kelvo::NoMembers)                                                                            \
    X(RoundBorder, roundBorder, setRoundBorder, Bool, "RoundBorder", false, false, None, None, 0, 0, ::kelvo::prop::Plain,          \
      kelvo::NoMembers)                                                                                                  \
    X(RoundSize, roundSize, setRoundSize, Float, "RoundSize", 10.0, 10.0, None, None, 0, 0, ::kelvo::prop::Plain,                   \
      kelvo::NoMembers)                                                                                                  \
    X(GradientFill, gradientFill, setGradientFill, Bool, "GradientFill", false, false, None, None, 0, 0, ::kelvo::prop::Plain,      \
      kelvo::NoMembers)                                                                                                  \
    X(GradientType, gradientType, setGradientType, Enum, "GradientType", 0, 0, None, None, 0, 0, ::kelvo::prop::Plain,              \
      kelvo::frame::FrameGradient)                                                                                        \
    X(GradientColor1, gradientColor1, setGradientColor1, Color, "GradientColor1", 0x00FF00FF, 0x00FF00FF, None, None, 0, 0,         \
      ::kelvo::prop::Plain, kelvo::NoMembers)                                                                            \
    X(GradientColor2, gradientColor2, setGradientColor2, Color, "GradientColor2", 0x00400000, 0x00400000, None, None, 0, 0,         \
      ::kelvo::prop::Plain, kelvo::NoMembers)                                                                            \
    X(BorderColor, borderColor, setBorderColor, Color, "BorderColor", 0x00FFFFFF, 0x00FFFFFF, None, None, 0, 0,                     \
      ::kelvo::prop::Plain, kelvo::NoMembers)                                                                            \
    X(GradientSize, gradientSize, setGradientSize, Float, "GradientSize", 3.0, 3.0, None, None, 0, 0, ::kelvo::prop::Plain,         \
      kelvo::NoMembers)                                                                                                  \
    X(ShowBorder, showBorder, setShowBorder, Bool, "ShowBorder", true, true, None, None, 0, 0, ::kelvo::prop::Plain,                \
      kelvo::NoMembers)                                                                                                  \
    X(BorderSize, borderSize, setBorderSize, Int16, "BorderSize", 1, 1, None, None, 0, 0, ::kelvo::prop::Length,                     \
      kelvo::NoMembers)                                                                                                  \
    X(BorderSides, borderSides, setBorderSides, Enum, "BorderSides", 0, 0, None, None, 0, 0, ::kelvo::prop::Plain,                  \
      kelvo::frame::BorderSides)                                                                                          \
    X(Alignment, alignment, setAlignment, Enum, "Alignment", 2, 2, None, None, 0, 0, ::kelvo::prop::Plain,                          \
      kelvo::frame::FrameAlignment)                                                                                       \
    X(CaptionColor, captionColor, setCaptionColor, Color, "CaptionColor", 0x00000000, 0x00000000, None, None, 0, 0,                 \
      ::kelvo::prop::Plain, kelvo::NoMembers)                                                                            \
    X(CaptionShadow, captionShadow, setCaptionShadow, Bool, "CaptionShadow", false, false, None, None, 0, 0, ::kelvo::prop::Plain,  \
      kelvo::NoMembers)                                                                                                  \
    X(CaptionShadowColor, captionShadowColor, setCaptionShadowColor, Color, "CaptionShadowColor", 0x00999999, 0x00999999, None,     \
      None, 0, 0, ::kelvo::prop::Plain, kelvo::NoMembers)                                                                \
    X(CaptionShow, captionShow, setCaptionShow, Bool, "CaptionShow", true, true, None, None, 0, 0, ::kelvo::prop::Plain,            \
      kelvo::NoMembers)                                                                                                  \
    X(UserDrag, userDrag, setUserDrag, Bool, "UserDrag", false, false, None, None, 0, 0, ::kelvo::prop::NoRedraw,                   \
      kelvo::NoMembers)
#define KELVO_FRAME_PROPERTIES(X) KELVO_FRAME_ROWS_BEFORE_PRESET(X) KELVO_FRAME_PRESET_ROW(X) KELVO_FRAME_ROWS_AFTER_PRESET(X)

/// The frame's properties, one member per row of its table in store order; the Property tables page lists them.
enum class Prop { KELVO_FRAME_PROPERTIES(KELVO_PROPERTY_ID) };
/// How many properties the frame has.
inline constexpr std::size_t kPropertyCount = 0 KELVO_FRAME_PROPERTIES(KELVO_PROPERTY_COUNT);
static_assert(kPropertyCount == 28, "the frame has 28 properties");

/// The table, in store order.
KELVO_EXPORT const PropertyTable<Prop>& Properties();
/// The row of a property.
inline const PropertyInfo& InfoOf(Prop id) { return Properties()[id]; }

}  // namespace kelvo::frame
