#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace dj {
namespace {

// Hours of sound requests without a device: the record keeps the latest ones
// in a bounded space.
TEST(SilentAudio, KeepsABoundedRecordOfTheLatestRequests) {
    SilentAudio audio;
    auto clip = std::make_shared<AudioClip>();
    clip->name = "a clip with a name too long to fit inside the string";
    for (std::uint64_t i = 0; i < 1'000'000; ++i) audio.playOneShot(i, clip, 1.0f);
    audio.stop(7);
    EXPECT_LE(audio.events().size(), SilentAudio::kKept);
    EXPECT_LE(audio.events().capacity(), SilentAudio::kKept);
    EXPECT_GE(audio.events().size(), SilentAudio::kKept / 2);
    EXPECT_EQ(audio.events().back().action, "stop");
    EXPECT_EQ(audio.events()[audio.events().size() - 2].source, 999'999u);
    EXPECT_EQ(audio.count("stop"), 1);
}

}  // namespace
}  // namespace dj
