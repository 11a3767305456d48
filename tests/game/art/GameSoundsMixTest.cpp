// The game's sounds mixed the way SDL's mixer adds them, without a device:
// each clip's 16-bit samples as floats (over 32768), scaled by its source's
// volume and the master volume, summed without clamping. Every source of the
// game plays at volume 1 and the master volume is 1 at most, so the clips add
// at their own levels; the theme, on the music bus, dips under the effects
// by the mixer's Ducker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/audio/Ducker.h"
#include "engine/audio/Limiter.h"
#include "game/art/GameSounds.h"
#include "game/core/Tuning.h"
#include "game/player/Controller.h"
#include "game/world/PlatformSpawner.h"

namespace dj {
namespace {

// The SDL backend mixes this many frames at a time: sounds asked for in one
// frame of the game start together, or a buffer apart when the mixer runs
// between the calls.
constexpr long kMixerBuffer = 1024;

using Mix = std::vector<float>;

void add(Mix& mix, const ClipPtr& clip, long at) {
    const auto end = static_cast<std::size_t>(at) + clip->samples.size();
    if (mix.size() < end) mix.resize(end, 0.0f);
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        mix[static_cast<std::size_t>(at) + i] += static_cast<float>(clip->samples[i]) / 32768.0f;
}

Mix mixOf(const ClipPtr& clip) {
    Mix mix;
    add(mix, clip, 0);
    return mix;
}

float peakOf(const Mix& mix) {
    float p = 0.0f;
    for (float s : mix) p = std::max(p, std::abs(s));
    return p;
}

float rmsOf(const Mix& mix) {
    double sum = 0.0;
    for (float s : mix) sum += static_cast<double>(s) * s;
    return mix.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(mix.size())));
}

// The theme's gain at each sample of an effect that starts with the theme at
// its full level: the most it can be at that moment, since effects before
// only leave it lower.
std::vector<float> themeGainOver(std::size_t samples, int rate) {
    Ducker ducker;
    ducker.hold(static_cast<double>(samples) / rate);
    std::vector<float> gains(samples);
    for (std::size_t i = 0; i < samples; ++i) gains[i] = ducker.gainAfter(static_cast<double>(i) / rate);
    return gains;
}

// The loudest an effect's mix and the theme's peak add up to, the theme dipping from the effect's start.
float peakOverTheme(const Mix& mix, float theme, int rate) {
    const std::vector<float> gains = themeGainOver(mix.size(), rate);
    float p = 0.0f;
    for (std::size_t i = 0; i < mix.size(); ++i) p = std::max(p, std::abs(mix[i]) + theme * gains[i]);
    return p;
}

float duckedGain() {
    return std::pow(10.0f, -Ducker::kDepthDb / 20.0f);
}

// The shortest time from one landing to the next: a jump at once, up one
// platform step, landing on the way down.
float shortestLandingGap() {
    const float speed = Controller::kJumpForce * tuning::kFixedDeltaTime / tuning::kPlayerMass;
    const float gravity = 9.81f * Controller::kGravityScale;
    const float climb = PlatformSpawner::kStep;
    return (speed + std::sqrt(speed * speed - 2.0f * gravity * climb)) / gravity;
}

TEST(GameSoundsMix, TheLoudestOverlapStaysUnderFullScale) {
    const GameSounds sounds = GameSounds::make();
    ASSERT_FALSE(sounds.splashes.empty());
    ASSERT_FALSE(sounds.combos.empty());
    const int rate = sounds.jump->sampleRate;
    const float gapSeconds = shortestLandingGap();
    ASSERT_GT(gapSeconds, 0.25f);  // (a jump that climbs one step at all)
    const auto gap = static_cast<std::size_t>(gapSeconds * static_cast<float>(rate));

    // A landing: a splash, a combo chime and a bonus star, whichever of the
    // clips and however the mixer's buffers split them.
    std::vector<Mix> landings;
    for (const ClipPtr& splash : sounds.splashes)
        for (const ClipPtr& combo : sounds.combos)
            for (long comboAt : {0L, kMixerBuffer})
                for (long starAt : {0L, kMixerBuffer}) {
                    Mix& mix = landings.emplace_back();
                    add(mix, splash, 0);
                    add(mix, combo, comboAt);
                    add(mix, sounds.starEarned, starAt);
                }
    // What can still ring of the landing before: at each moment, the loudest
    // any landing sounds from the shortest gap on (a longer gap only brings
    // a quieter part of it).
    std::size_t longest = 0;
    for (const Mix& mix : landings) longest = std::max(longest, mix.size());
    Mix before(longest, 0.0f);
    for (const Mix& mix : landings)
        for (std::size_t i = 0; i < mix.size(); ++i) before[i] = std::max(before[i], std::abs(mix[i]));
    for (std::size_t i = longest - 1; i-- > 0;) before[i] = std::max(before[i], before[i + 1]);
    // The theme plays under everything, and any moment of it can meet any
    // moment of the effects: at its peak, dipped as far as the ducker has
    // taken it since the landing began.
    ASSERT_TRUE(sounds.theme);
    const float theme = peakOf(mixOf(sounds.theme));
    const std::vector<float> gains = themeGainOver(longest, rate);
    float landing = 0.0f;
    for (const Mix& mix : landings)
        for (std::size_t i = 0; i < mix.size(); ++i)
            landing = std::max(
                landing, std::abs(mix[i]) + (i + gap < longest ? before[i + gap] : 0.0f) + theme * gains[i]);
    // The player can jump at any moment after landing, so the jump's loudest
    // sample can fall on the landing's loudest.
    const float jump = peakOf(mixOf(sounds.jump));
    const float loudest = landing + jump;

    // The other effects over the theme: a defeat's fall at any moment of a
    // jump (a side hit in the air), a button's click, the reward of a video,
    // a tick of the countdown.
    ASSERT_GE(sounds.falls.size(), 2u);
    float others = 0.0f;
    for (const ClipPtr& fall : sounds.falls)
        others = std::max(others, peakOverTheme(mixOf(fall), theme, rate) + jump);
    for (const ClipPtr& clip : {sounds.click, sounds.videoReward, sounds.countdownTick}) {
        ASSERT_TRUE(clip);
        others = std::max(others, peakOverTheme(mixOf(clip), theme, rate));
    }
    // The continue offer's clock over the theme, with a click on top: the
    // offer's own voice of the theme, which no effect dips.
    ASSERT_TRUE(sounds.offerClock);
    others = std::max(others, peakOf(mixOf(sounds.offerClock)) + theme * GameSounds::kOfferThemeVolume +
                                  peakOf(mixOf(sounds.click)));

    const float ceiling = Limiter(rate, 2).ceiling();
    EXPECT_LT(loudest, 1.0f) << "landing " << landing << ", jump " << jump << ", theme " << theme;
    // Under the ceiling of the limiter on the mix, too, so that it never acts in play...
    EXPECT_LT(loudest, ceiling);
    EXPECT_LT(others, ceiling);
    // ... yet no quieter than the headroom needs.
    EXPECT_GT(loudest, ceiling - 0.1f);
    std::printf("landing %.3f jump %.3f theme %.3f loudest %.3f others %.3f\n", landing, jump, theme, loudest,
                others);
    // The music stays under the effects, as it sounds beside them (dipped),
    // at its peak and in loudness: its mean level at least 4 dB under a jump's.
    EXPECT_LT(theme * duckedGain(), jump * 0.7f);
    EXPECT_LT(rmsOf(mixOf(sounds.theme)) * duckedGain(), 0.63f * rmsOf(mixOf(sounds.jump)));
}

// The music spreads over both sides: the same loudness on the left and the
// right, but not the same sound, the difference of the two (what a stereo
// image is made of) no more than 14 dB under their sum. The sounds that
// stand in for it, the offer's clock and the loading jingle, do too.
TEST(GameSoundsMix, TheMusicUsesTheStereoField) {
    const GameSounds sounds = GameSounds::make();
    for (const ClipPtr& clip : {sounds.theme, sounds.offerClock, sounds.loading}) {
        ASSERT_TRUE(clip);
        ASSERT_EQ(clip->channels, 2) << clip->name;
        double left = 0.0, right = 0.0, mid = 0.0, side = 0.0;
        for (std::size_t i = 0; i + 1 < clip->samples.size(); i += 2) {
            const double l = clip->samples[i], r = clip->samples[i + 1];
            left += l * l;
            right += r * r;
            mid += 0.25 * (l + r) * (l + r);
            side += 0.25 * (l - r) * (l - r);
        }
        EXPECT_NEAR(10.0 * std::log10(left / right), 0.0, 2.0) << clip->name << ": balanced";
        EXPECT_GT(side, 0.2 * 0.2 * mid) << clip->name << ": wide";
    }
}

// Behind the carousels the music is paused. A buy sounds the fanfare and a
// scroll tick at once; a play click sounds two clicks (the carousel's and the
// defeat screen's handler on the same button); and a flick can change the
// centred item every frame, so ticks a frame apart overlap for as long as one
// rings. Whatever of that comes together stays under the limiter's ceiling.
TEST(GameSoundsMix, TheCarouselsStayUnderFullScale) {
    const GameSounds sounds = GameSounds::make();
    const int rate = sounds.scroll->sampleRate;
    const long frame = rate / 60;
    Mix ticks;
    for (long at = 0; at < static_cast<long>(sounds.scroll->samples.size()); at += frame)
        add(ticks, sounds.scroll, at);
    for (long clickAt : {0L, kMixerBuffer}) {
        Mix buy = ticks;
        add(buy, sounds.unlock, 0);
        add(buy, sounds.click, clickAt);
        add(buy, sounds.click, 0);
        EXPECT_LT(peakOf(buy), Limiter(rate, 2).ceiling());
    }
    // Each is loud enough to be heard over nothing else, and the fanfare the loudest.
    EXPECT_GT(peakOf(ticks), 0.15f);
    Mix unlock;
    add(unlock, sounds.unlock, 0);
    EXPECT_GT(peakOf(unlock), peakOf(ticks));
}

}  // namespace
}  // namespace dj
