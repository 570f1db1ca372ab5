// The button's settings file, loaded into a fresh button as the Settings gesture does.
#include "fuzz_support.h"
#include "kelvoclick.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kelvo::fuzz::StartApplication();
    if (const QString seed = kelvo::fuzz::SeedFile(); !seed.isEmpty()) {
        kelvo::KelvoClick button;
        if (!button.InitProperties() || !button.SaveButtonSettings(seed)) qFatal("cannot write the seed %s", qPrintable(seed));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kelvo::KelvoClick button;
    (void)button.InitProperties();
    (void)button.LoadButtonSettings(kelvo::fuzz::AsFile(data, size));
    return 0;
}
