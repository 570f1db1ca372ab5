#pragma once
// The button's enumerations, each declared once: members, values and names. Its property table,
// its layers, the renderer and the tester all take them from here.

#include "enumeration.h"

namespace kelvo {

KELVO_ENUMERATION(ButtonStyle, Aqua, Cherry, Cream, Crystal, Ice, Longhorn, Mac, Office2007, Ooz, Silver, Vista, VistaTaskBar,
                  WinXP, Gradient);
KELVO_ENUMERATION(TintType, TintNormal, TintMetal, TintGlow, TintBlend, TintFrost);
KELVO_ENUMERATION(GradientStyle, Horizontal, Vertical, Radial);
KELVO_ENUMERATION(Effects, Fx_BorderGlow, Fx_BorderShine, Fx_Glow, Fx_Blink, Fx_Ghost, Fx_Flash);
KELVO_ENUMERATION(ButtonIconPos, LeftIcon, TopIcon, RightIcon, BottomIcon, BackgroundIcon);
KELVO_ENUMERATION(BorderStyle, Border_None, Border_SimpleBox, Border_Shaded3D);
KELVO_ENUMERATION(ArrowPosition, PositionRight, PositionLeft, PositionBottom, PositionTop, PositionMiddle);
KELVO_ENUMERATION(ArrowDirection, ArrowDown, ArrowUp, ArrowRight, ArrowLeft);
KELVO_ENUMERATION(CaptionAlignment, AlignMiddleCenter, AlignTopCenter, AlignBottomCenter, AlignMiddleLeft, AlignTopLeft,
                  AlignBottomLeft, AlignMiddleRight, AlignTopRight, AlignBottomRight);
KELVO_ENUMERATION(TextureType, TextureGlass, TextureScreen, TextureShine, TextureBump);
KELVO_ENUMERATION(ShadowStyle, Shadow_Normal, Shadow_Glass, Shadow_Box, Shadow_Round);
KELVO_ENUMERATION(Settings, SettingsNone, SettingsLoad, SettingsSave, SettingsReset);
// What a sound row plays: nothing, one of the ten built-in sounds, or one of the two files the
// SoundCustom rows name.
KELVO_ENUMERATION(SoundSlot, Sound_None, Sound_1, Sound_2, Sound_3, Sound_4, Sound_5, Sound_6, Sound_7, Sound_8, Sound_9,
                  Sound_10, Sound_Custom1 = 98, Sound_Custom2 = 99);
// The look a face is drawn in. Its members already carry the enumeration's name, and every
// layer of the drawing reads them, so they are named without it too.
KELVO_ENUMERATION(ButtonState, ButtonStateNormal, ButtonStateOver, ButtonStateDown);
using enum ButtonState::Member;

}  // namespace kelvo
