// A host's property store read by the frame, the scroller and the colour picker, each then drawn
// and its store written back: whatever a design file holds, a control loads what it can, refuses
// the rest and draws.
#include "fuzz_support.h"
#include "kelvocolorpicker.h"
#include "kelvoframe.h"
#include "kelvoscrollerv.h"
#include "propertybag.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kelvo::fuzz::StartApplication();
    if (const QString seed = kelvo::fuzz::SeedFile(); !seed.isEmpty()) {
        // Rows of all three controls, so the mutations start from each of their keys.
        kelvo::PropertyBag bag;
        bag.write(QStringLiteral("FrameStyle"), std::int32_t(5), std::nullopt);
        bag.write(QStringLiteral("BackStyle"), std::int32_t(0), std::nullopt);
        bag.write(QStringLiteral("BorderSize"), std::int32_t(3), std::nullopt);
        bag.write(QStringLiteral("Caption"), QStringLiteral("A&B"), std::nullopt);
        bag.write(QStringLiteral("GradientType"), std::int32_t(2), std::nullopt);
        bag.write(QStringLiteral("BarMode"), std::int32_t(1), std::nullopt);
        bag.write(QStringLiteral("ValueTop"), std::int32_t(-5), std::nullopt);
        bag.write(QStringLiteral("Value"), std::int32_t(70000), std::nullopt);
        bag.write(QStringLiteral("ColorValue"), std::int32_t(-2147483633), std::nullopt);
        bag.write(QStringLiteral("CPTheme"), std::int32_t(9), std::nullopt);
        bag.write(QStringLiteral("Expand"), true, std::nullopt);
        if (!bag.saveFile(seed)) qFatal("cannot write the seed %s", qPrintable(seed));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto bag = kelvo::PropertyBag::loadFile(kelvo::fuzz::AsFile(data, size));
    if (!bag) return 0;
    QWidget host;
    host.resize(240, 240);
    kelvo::KelvoFrame frame(&host);
    kelvo::KelvoScrollerV scroller(&host);
    kelvo::KelvoColorPicker picker(&host);
    for (kelvo::KelvoControl* control : {static_cast<kelvo::KelvoControl*>(&frame), static_cast<kelvo::KelvoControl*>(&scroller),
                                         static_cast<kelvo::KelvoControl*>(&picker)}) {
        (void)control->ReadProperties(*bag);
        control->resize(60, 80);
        (void)control->renderedImage();
        kelvo::PropertyBag saved;
        (void)control->WriteProperties(saved);
    }
    return 0;
}
