// The world's sounds mixed the way SDL's mixer adds them (see
// GameSoundsMixTest): the loudest moments they can meet at stay under full
// scale, and under the ceiling of the limiter on the mix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/Limiter.h"
#include "engine/core/Random.h"
#include "game/art/GameSounds.h"
#include "game/hud/LabelsManager.h"

namespace dj {
namespace {

using Mix = std::vector<float>;

void add(Mix& mix, const ClipPtr& clip, std::size_t at) {
    const auto end = at + clip->samples.size();
    if (mix.size() < end) mix.resize(end, 0.0f);
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        mix[at + i] += static_cast<float>(clip->samples[i]) / 32768.0f;
}

float peakOf(const Mix& mix) {
    float p = 0.0f;
    for (float s : mix) p = std::max(p, std::abs(s));
    return p;
}

float peakOf(const ClipPtr& clip) {
    Mix mix;
    add(mix, clip, 0);
    return peakOf(mix);
}

// A landing on a spring board or a breaking platform (a typed platform: no
// splash), a star collected and a carried jetpack fired at that moment:
// their loudest samples may all fall together.
TEST(WorldSoundsMix, ATypedLandingWithAStarAndAJetpackStaysUnderFullScale) {
    const GameSounds s = GameSounds::make();
    const float starAndJetpack = peakOf(s.starPicked) + peakOf(s.jetpack);
    for (const ClipPtr& landing : {s.spring, s.platformBreak}) {
        const float loudest = peakOf(landing) + starAndJetpack;
        EXPECT_LT(loudest, Limiter(landing->sampleRate, 2).ceiling()) << landing->name;
    }
}

// The landing that passes the best score sounds its splash, combo chime and
// bonus star; ten fireworks follow, each after its own delay of up to 2.5 s,
// drawn as the game draws them; the player may jump at any moment of it.
TEST(WorldSoundsMix, TenFireworksOverTheLandingThatPassedTheBestStayUnderFullScale) {
    const GameSounds s = GameSounds::make();
    const int rate = s.jump->sampleRate;
    float landing = 0.0f;
    Mix worstLanding;
    for (const ClipPtr& splash : s.splashes)
        for (const ClipPtr& combo : s.combos) {
            Mix mix;
            add(mix, splash, 0);
            add(mix, combo, 0);
            add(mix, s.starEarned, 0);
            if (peakOf(mix) > landing) {
                landing = peakOf(mix);
                worstLanding = mix;
            }
        }
    float loudest = 0.0f;
    Random random(1);
    for (int trial = 0; trial < 200; ++trial) {
        Mix mix = worstLanding;
        for (int i = 0; i < LabelsManager::kFireworks; ++i) {
            const float delay = random.range(0.0f, LabelsManager::kFireworksWithin);
            const ClipPtr& burst = s.fireworks[static_cast<std::size_t>(random.range(0, 2))];
            add(mix, burst, static_cast<std::size_t>(delay * static_cast<float>(rate)));
        }
        loudest = std::max(loudest, peakOf(mix));
    }
    const float withJump = loudest + peakOf(s.jump);
    std::printf("fireworks over a landing: loudest %.3f, with a jump on top %.3f\n", loudest, withJump);
    EXPECT_LT(withJump, Limiter(rate, 2).ceiling());
}

}  // namespace
}  // namespace dj
