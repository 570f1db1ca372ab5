// The host's property store read from its text file; what loads is written out and read again.
#include "fuzz_support.h"
#include "propertybag.h"

#include <QImage>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kelvo::fuzz::StartApplication();
    if (const QString seed = kelvo::fuzz::SeedFile(); !seed.isEmpty()) {
        // One value of every type, so the mutations start from each form of line.
        QImage icon(2, 2, QImage::Format_ARGB32);
        icon.fill(0x80FF0000u);
        kelvo::PropertyBag bag;
        bag.write(QStringLiteral("Caption"), QStringLiteral("&Save \"all\"\n\tnow"), std::nullopt);
        bag.write(QStringLiteral("Enabled"), false, std::nullopt);
        bag.write(QStringLiteral("CaptionColor"), std::int32_t(-2147483647), std::nullopt);
        bag.write(QStringLiteral("FadeDelay"), 75.5, std::nullopt);
        bag.write(QStringLiteral("Font"), kelvo::FontValue{QStringLiteral("Tahoma"), 9.75, true, false, true, false}, std::nullopt);
        bag.writePicture(QStringLiteral("PicNormal"), kelvo::Picture(), std::nullopt);
        bag.writePicture(QStringLiteral("MouseIcon"), kelvo::Picture(icon, kelvo::Picture::Kind::Cursor, {1, 1}), std::nullopt);
        if (!bag.saveFile(seed)) qFatal("cannot write the seed %s", qPrintable(seed));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto bag = kelvo::PropertyBag::loadFile(kelvo::fuzz::AsFile(data, size));
    if (bag) (void)kelvo::PropertyBag::fromText(bag->toText());
    return 0;
}
