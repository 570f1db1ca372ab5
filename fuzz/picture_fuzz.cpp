// Picture files as the button's picture properties and the tester's file dialogs load them.
#include "fuzz_support.h"
#include "picture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kelvo::fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto picture = kelvo::LoadPictureData(bytes, QStringLiteral("fuzz input"))) (void)picture->himetricSize();
    return 0;
}
