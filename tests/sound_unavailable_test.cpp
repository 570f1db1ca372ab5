// A build without sound output: every sound call says that sound is unavailable, at once and
// without a thread or a device, and a built-in sound's bytes are still there to be written.
#include "resources.h"
#include "sound.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(SoundUnavailable, EverySoundCallSaysSoAndNothingIsQueued) {
    const auto builtIn = LoadCustomResource(101);
    ASSERT_TRUE(builtIn) << qPrintable(builtIn.error());

    const auto decoded = DecodeWave(*builtIn);
    ASSERT_FALSE(decoded);
    EXPECT_TRUE(decoded.error().contains(QStringLiteral("sound is unavailable"))) << qPrintable(decoded.error());

    QTemporaryDir dir;
    const SoundOutcome played = PlayWaveFile(dir.filePath(QStringLiteral("any.wav")));
    ASSERT_EQ(played.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    const Status s = played.get();
    ASSERT_FALSE(s);
    EXPECT_TRUE(s.error().contains(QStringLiteral("sound is unavailable"))) << qPrintable(s.error());
    EXPECT_EQ(QueuedSoundBytes(), 0);

    const SoundThreadHold hold;  // harmless without a sound thread
    EXPECT_TRUE(soundPlayer().play(QStringLiteral("any.wav")));
}

}  // namespace
}  // namespace kelvo
