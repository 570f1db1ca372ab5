// The custom-sound path: a wave file as a user may name it, checked and converted for the device.
#include "sound.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)kelvo::DecodeWave(file);
    return 0;
}
