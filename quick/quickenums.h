/*
 * Makes the controls' enumerations usable from QML under the widgets' names. Each use of the macro
 * below opens a small wrapper namespace that QML registers in place of the control's own, so QML
 * code reads the control's enumerators without a second copy of any table.
 */
#pragma once
// The controls' enumerations in QML, by the names the widgets use: ButtonStyle.Cherry,
// FrameStyle.Style_5, ... Each is the control's own Qt enumeration, declared once with its table.

#include "buttonenums.h"
#include "frameproperties.h"
#include "scrollermodel.h"

#include <QtQml/qqmlregistration.h>

namespace kelvo::quick {

// Q_NAMESPACE lets moc see the wrapper, QML_FOREIGN_NAMESPACE lends it the enumerations of
// space::name, and QML_NAMED_ELEMENT names the QML type `name`.
#define KELVO_QUICK_ENUMERATION(space, name)           \
    namespace name##Foreign {                          \
    Q_NAMESPACE                                        \
    QML_FOREIGN_NAMESPACE(space::name)                 \
    QML_NAMED_ELEMENT(name)                            \
    }
// Names must differ across spaces, since the wrapper namespace and the QML type take only `name`:
// ButtonStyle here becomes QML's ButtonStyle, backed by ::kelvo::ButtonStyle.
KELVO_QUICK_ENUMERATION(::kelvo, ArrowDirection)
KELVO_QUICK_ENUMERATION(::kelvo, ArrowPosition)
KELVO_QUICK_ENUMERATION(::kelvo, BorderStyle)
KELVO_QUICK_ENUMERATION(::kelvo, ButtonIconPos)
KELVO_QUICK_ENUMERATION(::kelvo, ButtonStyle)
KELVO_QUICK_ENUMERATION(::kelvo, CaptionAlignment)
KELVO_QUICK_ENUMERATION(::kelvo, Effects)
KELVO_QUICK_ENUMERATION(::kelvo, GradientStyle)
KELVO_QUICK_ENUMERATION(::kelvo, Settings)
KELVO_QUICK_ENUMERATION(::kelvo, ShadowStyle)
KELVO_QUICK_ENUMERATION(::kelvo, TextureType)
KELVO_QUICK_ENUMERATION(::kelvo, TintType)
KELVO_QUICK_ENUMERATION(::kelvo::frame, BackStyle)
KELVO_QUICK_ENUMERATION(::kelvo::frame, BorderSides)
KELVO_QUICK_ENUMERATION(::kelvo::frame, CaptionStyle)
KELVO_QUICK_ENUMERATION(::kelvo::frame, FrameAlignment)
KELVO_QUICK_ENUMERATION(::kelvo::frame, FrameBorderStyle)
KELVO_QUICK_ENUMERATION(::kelvo::frame, FrameGradient)
KELVO_QUICK_ENUMERATION(::kelvo::frame, FrameStyle)
KELVO_QUICK_ENUMERATION(::kelvo::scroller, BarMode)
KELVO_QUICK_ENUMERATION(::kelvo::scroller, BarStyle)
#undef KELVO_QUICK_ENUMERATION

}  // namespace kelvo::quick
