#pragma once
// The button's enumerations, each declared once: members, values and names. Its property table,
// its layers, the renderer and the tester all take them from here.

#include "enumeration.h"

namespace kelvo {

/// The button's skins, each a set of pictures for the normal, hover and pressed looks, and Gradient, which draws the GradientNormal/Over/Down colours instead.
KELVO_ENUMERATION(ButtonStyle, Aqua, Cherry, Cream, Crystal, Ice, Longhorn, Mac, Office2007, Ooz, Silver, Vista, VistaTaskBar,
                  WinXP, Gradient);
/// How TintColor is laid over the face when Tint is on.
KELVO_ENUMERATION(TintType, TintNormal, TintMetal, TintGlow, TintBlend, TintFrost);
/// The direction of the Gradient style's colours.
KELVO_ENUMERATION(GradientStyle, Horizontal, Vertical, Radial);
/// The hover effect the button plays when EnableEffects is on.
KELVO_ENUMERATION(Effects, Fx_BorderGlow, Fx_BorderShine, Fx_Glow, Fx_Blink, Fx_Ghost, Fx_Flash);
/// Where the ButtonIcon sits beside the caption, or behind it.
KELVO_ENUMERATION(ButtonIconPos, LeftIcon, TopIcon, RightIcon, BottomIcon, BackgroundIcon);
/// The button's border.
KELVO_ENUMERATION(BorderStyle, Border_None, Border_SimpleBox, Border_Shaded3D);
/// Where the arrow sits on the face.
KELVO_ENUMERATION(ArrowPosition, PositionRight, PositionLeft, PositionBottom, PositionTop, PositionMiddle);
/// Where the arrow points.
KELVO_ENUMERATION(ArrowDirection, ArrowDown, ArrowUp, ArrowRight, ArrowLeft);
/// Where the caption sits on the face when CaptionAutoAlign is off.
KELVO_ENUMERATION(CaptionAlignment, AlignMiddleCenter, AlignTopCenter, AlignBottomCenter, AlignMiddleLeft, AlignTopLeft,
                  AlignBottomLeft, AlignMiddleRight, AlignTopRight, AlignBottomRight);
/// How the TextureImage is laid over the face when Texture is on.
KELVO_ENUMERATION(TextureType, TextureGlass, TextureScreen, TextureShine, TextureBump);
/// The shape of the shadow under the button when Shadow is on.
KELVO_ENUMERATION(ShadowStyle, Shadow_Normal, Shadow_Glass, Shadow_Box, Shadow_Round);
/// What setting the Settings property does: nothing, load the look from SettingsFile, save it there, or return to a new button's look.
KELVO_ENUMERATION(Settings, SettingsNone, SettingsLoad, SettingsSave, SettingsReset);
/// What a sound row plays: nothing, one of the ten built-in sounds, or one of the two files the
/// SoundCustom rows name.
KELVO_ENUMERATION(SoundSlot, Sound_None, Sound_1, Sound_2, Sound_3, Sound_4, Sound_5, Sound_6, Sound_7, Sound_8, Sound_9,
                  Sound_10, Sound_Custom1 = 98, Sound_Custom2 = 99);
/// The look a face is drawn in. Its members already carry the enumeration's name, and every
/// layer of the drawing reads them, so they are named without it too.
KELVO_ENUMERATION(ButtonState, ButtonStateNormal, ButtonStateOver, ButtonStateDown);
using enum ButtonState::Member;

}  // namespace kelvo
