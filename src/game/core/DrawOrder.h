#pragma once

// The drawing orders of "GameScene": sorting orders of the world's drawings,
// and of the UI canvases drawn over them, each back to front.
namespace dj::order {

inline constexpr int kBackground = -100;
inline constexpr int kParallaxLayer = -90;  // and one more for each nearer layer
inline constexpr int kDecoration = -60;
inline constexpr int kGround = -50;
inline constexpr int kScoreMarker = -20;
inline constexpr int kFirework = -10;
inline constexpr int kTypedPlatform = -2;  // behind the drifting platforms that cross them
inline constexpr int kPlatform = 0;
inline constexpr int kPlatformFlash = 3;
inline constexpr int kSplash = 5;
inline constexpr int kPickUp = 6;
inline constexpr int kEnemy = 7;
inline constexpr int kJetPackFlame = 8;
inline constexpr int kJetPackCarried = 9;  // behind the player
inline constexpr int kComboStars = 9;
inline constexpr int kPlayerAura = -1;  // behind the platforms
inline constexpr int kPlayer = 10;
inline constexpr int kComboLabel = 11;
inline constexpr int kBonusStar = 12;

inline constexpr int kHudCanvas = 0;
inline constexpr int kCarouselCanvas = 15;  // over the start panel, under the rate prompt
// Over everything, the rate prompt too.
inline constexpr int kLoadingCanvas = 100;

}  // namespace dj::order
