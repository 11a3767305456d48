#pragma once

#include <array>
#include <string_view>

namespace dj {

// Every key that the game's code and scene look up in the translation table.
// Each translation file holds all of them.
namespace textid {
// Heads-up display
inline constexpr std::string_view TapToStart = "tap_to_start";  // the tap-to-start hint
inline constexpr std::string_view MoveHint = "move_hint";       // the hint after the first tap
inline constexpr std::string_view ScoreTop = "score_top";       // best-score line; "%s" is the score
inline constexpr std::string_view Best = "best";                // caption of the best score
inline constexpr std::string_view Stars = "stars";
inline constexpr std::string_view Paused = "paused";
inline constexpr std::string_view Resume = "resume";         // the pause veil's big button
inline constexpr std::string_view StartOver = "start_over";  // and its smaller one: a new run
inline constexpr std::string_view Play = "play";
inline constexpr std::string_view Loading = "loading";
inline constexpr std::string_view GameTitle =
    "game_title";  // the game's name, on the start and loading screens
// Score markers in the world
inline constexpr std::string_view NewHighscore = "score_label_new_highscore";
inline constexpr std::string_view AbovePrevious = "score_label_above_previous";
inline constexpr std::string_view ScoreLast = "score_last";  // the previous score's marker; "%s" is the score
// Continue offer and defeat
inline constexpr std::string_view ContinueTitle = "continue_title";
inline constexpr std::string_view ContinueQuestion = "continue_question";  // what the video gives
inline constexpr std::string_view WatchVideo = "watch_video";
inline constexpr std::string_view VideoStars = "video_stars";  // the start panel's video for stars
inline constexpr std::string_view DailyClimb = "daily_climb";  // the start panel's button for today's climb
inline constexpr std::string_view DailyBest = "daily_best";    // under it; "%s" is the day's best score
inline constexpr std::string_view NoThanks = "no_thanks";
inline constexpr std::string_view NoVideo = "no_video";  // a video asked for when none is ready
// The offer without a video: "%s" is the stars a continue costs
inline constexpr std::string_view ContinueForStars = "continue_for_stars";  // the question
inline constexpr std::string_view StarsContinue = "stars_continue";         // under the star button
inline constexpr std::string_view NoContinue = "no_continue";               // nor enough stars
inline constexpr std::string_view CountdownGo = "countdown_go";
inline constexpr std::string_view GameOver = "game_over";
inline constexpr std::string_view Score = "score";
inline constexpr std::string_view NewBest = "new_best";
inline constexpr std::string_view Restart = "restart";
inline constexpr std::string_view CharacterChange = "character_change";  // every character owned
inline constexpr std::string_view CharacterUnlock = "character_unlock";  // enough stars for the next one
// Character and level carousels
inline constexpr std::string_view Characters = "characters";
inline constexpr std::string_view Levels = "levels";
inline constexpr std::string_view Select = "select";
inline constexpr std::string_view Locked = "locked";
inline constexpr std::string_view Unlock = "unlock";  // the buy button; the price is shown beside it
// The level worlds' names: "level_name_" and the world's number
inline constexpr std::array<std::string_view, 10> LevelNames{
    "level_name_1", "level_name_2", "level_name_3", "level_name_4", "level_name_5",
    "level_name_6", "level_name_7", "level_name_8", "level_name_9", "level_name_10"};
// The characters' names: "character_name_" and the character's number
inline constexpr std::array<std::string_view, 30> CharacterNames{
    "character_name_1",  "character_name_2",  "character_name_3",  "character_name_4",  "character_name_5",
    "character_name_6",  "character_name_7",  "character_name_8",  "character_name_9",  "character_name_10",
    "character_name_11", "character_name_12", "character_name_13", "character_name_14", "character_name_15",
    "character_name_16", "character_name_17", "character_name_18", "character_name_19", "character_name_20",
    "character_name_21", "character_name_22", "character_name_23", "character_name_24", "character_name_25",
    "character_name_26", "character_name_27", "character_name_28", "character_name_29", "character_name_30"};
// Under a carousel's row: the caption of the count of items owned
inline constexpr std::string_view Owned = "owned";
// Rate-the-game prompt
inline constexpr std::string_view RateTitle = "rate_title";
inline constexpr std::string_view RateBody = "rate_body";
inline constexpr std::string_view RateYes = "rate_yes";
inline constexpr std::string_view RateLater = "rate_later";
// Reminder notifications
inline constexpr std::string_view NotificationTitleJumpHigh = "notification_title_jump_high";
inline constexpr std::string_view NotificationBodyMakingPerfect = "notification_body_making_perfect";
inline constexpr std::string_view NotificationTitleNewLevels = "notification_title_new_levels";
inline constexpr std::string_view NotificationBodyCollectStars = "notification_body_collect_stars";
inline constexpr std::string_view NotificationTitleMissYou = "notification_title_miss_you";
inline constexpr std::string_view NotificationBodyJumpHigh = "notification_body_jump_high";
// How early or late a landing's tap was; "%s" is the milliseconds
inline constexpr std::string_view TimingEarly = "timing_early";
inline constexpr std::string_view TimingLate = "timing_late";
inline constexpr std::string_view TimingOnTime = "timing_on_time";  // a tap to the millisecond
inline constexpr std::string_view TimingAverage =
    "timing_average";  // the defeat screen's; "%s": early or late, then the spread
// The settings panel
inline constexpr std::string_view Settings = "settings";
inline constexpr std::string_view SettingReducedMotion = "setting_reduced_motion";
inline constexpr std::string_view SettingLargerText = "setting_larger_text";
inline constexpr std::string_view SettingLeftHanded = "setting_left_handed";
inline constexpr std::string_view SettingGhost = "setting_ghost";
inline constexpr std::string_view SettingTimingLabel = "setting_timing_label";
inline constexpr std::string_view SettingSlowerPlatforms = "setting_slower_platforms";
// A run on slower platforms: its mark in the display and on the result's
// title, and the result's best line ("%s" is its best score)
inline constexpr std::string_view SlowerMark = "slower_mark";
inline constexpr std::string_view SlowerBestScore = "slower_best";
inline constexpr std::string_view SettingVibration = "setting_vibration";
inline constexpr std::string_view SettingsDone = "settings_done";
// The reminders' channel, as a phone's notification settings list it
inline constexpr std::string_view NotificationChannelName = "notification_channel_name";
inline constexpr std::string_view NotificationChannelDescription = "notification_channel_description";
// The desktop's house advertisement: its banner, then its video
inline constexpr std::string_view AdPlay = "ad_play";                 // the banner's button
inline constexpr std::string_view AdBannerTitle = "ad_banner_title";  // "%s" is the game's name
inline constexpr std::string_view AdBannerBody = "ad_banner_body";
inline constexpr std::string_view AdBadge = "ad_badge";  // marks the banner as an advertisement
inline constexpr std::string_view AdVideoTagline = "ad_video_tagline";
inline constexpr std::string_view AdPlayFree = "ad_play_free";  // the video's button
inline constexpr std::string_view AdRewardIn = "ad_reward_in";  // "%s" is the seconds to the reward
inline constexpr std::string_view AdEndsIn = "ad_ends_in";      // "%s" is the seconds to the video's end
inline constexpr std::string_view AdSkip = "ad_skip";
// A challenge: a shared run's score to beat on its platforms; "%s" is the score
inline constexpr std::string_view ChallengeBeat = "challenge_beat";      // the start panel's; the result's
inline constexpr std::string_view ChallengeBeaten = "challenge_beaten";  // passing it; the result's
inline constexpr std::string_view ChallengeMarker = "challenge_marker";  // its marker's caption
// Sharing a run from the result screen
inline constexpr std::string_view Share = "share";               // the button
inline constexpr std::string_view ShareSaved = "share_saved";    // "%s" is where the picture went
inline constexpr std::string_view ShareFailed = "share_failed";  // it could not be made or kept
inline constexpr std::string_view ShareText = "share_text";      // handed on with it; "%s" is the score
// The desktop's review sheet
inline constexpr std::string_view ReviewRateApp = "review_rate_app";  // under the game's name
inline constexpr std::string_view ReviewTellOthers = "review_tell_others";
inline constexpr std::string_view ReviewNotNow = "review_not_now";
inline constexpr std::string_view ReviewSubmit = "review_submit";
// The web page's own messages, around the game's canvas (web/shell.html)
inline constexpr std::string_view PageLoading = "page_loading";  // "%s" is the part loaded, in per cent
inline constexpr std::string_view PageFullScreen = "page_full_screen";  // the full-screen button's title
inline constexpr std::string_view PageLeaveFullScreen = "page_leave_full_screen";
inline constexpr std::string_view PageStorageRefused = "page_storage_refused";
inline constexpr std::string_view PageQueryProblem =
    "page_query_problem";                                           // "%s": what the address got wrong
inline constexpr std::string_view PageOtherTab = "page_other_tab";  // another tab keeps the saves
inline constexpr std::string_view PageStopped = "page_stopped";     // "%s" is the browser's reason
inline constexpr std::string_view PageGraphicsLost = "page_graphics_lost";
inline constexpr std::string_view PageFailedToLoad = "page_failed_to_load";
}  // namespace textid

// The box a text has to fit, in pixels of the reference screen (1080 x 1920):
// its width, the font's em height, the most lines it may wrap to and the font. Labels
// are laid out at least this large; the translations are written to fit them.
struct TextBox {
    float width;
    float fontPixels;
    int lines;
    const char* font = "title";
};

struct TranslationKey {
    std::string_view id;
    TextBox box;
};

inline constexpr std::array kTranslationKeys{
    TranslationKey{textid::TapToStart, {900, 64, 2}},
    TranslationKey{textid::MoveHint, {900, 52, 2}},
    TranslationKey{textid::ScoreTop, {520, 48, 1}},
    TranslationKey{textid::Best, {320, 40, 1}},
    TranslationKey{textid::Stars, {320, 40, 1}},
    TranslationKey{textid::Paused, {900, 96, 1}},
    TranslationKey{textid::Resume, {600, 72, 1}},
    TranslationKey{textid::StartOver, {560, 48, 1}},
    TranslationKey{textid::Play, {380, 84, 1}},
    TranslationKey{textid::Loading, {800, 56, 1}},
    TranslationKey{textid::GameTitle, {960, 150, 1}},
    TranslationKey{textid::NewHighscore, {960, 72, 1}},
    TranslationKey{textid::AbovePrevious, {960, 64, 2}},
    TranslationKey{textid::ContinueTitle, {840, 96, 1}},
    TranslationKey{textid::ContinueQuestion, {820, 46, 3}},
    // The markers' captions in the world, written in the title font 0.34 units
    // high: at one side of the view, on a pill that leaves room for the line.
    TranslationKey{textid::ScoreLast, {700, 64, 1}},
    TranslationKey{textid::WatchVideo, {620, 48, 2}},
    TranslationKey{textid::VideoStars, {440, 50, 1}},
    TranslationKey{textid::DailyClimb, {560, 56, 1}},
    TranslationKey{textid::DailyBest, {560, 38, 1}},
    TranslationKey{textid::NoThanks, {620, 44, 1}},
    TranslationKey{textid::NoVideo, {860, 44, 2, "body"}},
    TranslationKey{textid::ContinueForStars, {820, 46, 3, "body"}},
    TranslationKey{textid::StarsContinue, {620, 48, 2}},
    TranslationKey{textid::NoContinue, {820, 46, 3, "body"}},
    TranslationKey{textid::CountdownGo, {960, 180, 1}},
    TranslationKey{textid::GameOver, {820, 96, 2}},
    TranslationKey{textid::Score, {420, 44, 1}},
    TranslationKey{textid::NewBest, {800, 64, 1}},
    TranslationKey{textid::Restart, {600, 56, 1}},
    TranslationKey{textid::CharacterChange, {440, 36, 2}},
    TranslationKey{textid::CharacterUnlock, {440, 36, 2}},
    TranslationKey{textid::Characters, {460, 62, 1}},
    TranslationKey{textid::Levels, {460, 62, 1}},
    TranslationKey{textid::Select, {440, 52, 1}},
    TranslationKey{textid::Locked, {440, 44, 1}},
    TranslationKey{textid::Unlock, {440, 52, 1}},
    TranslationKey{textid::LevelNames[0], {680, 60, 1}},
    TranslationKey{textid::LevelNames[1], {680, 60, 1}},
    TranslationKey{textid::LevelNames[2], {680, 60, 1}},
    TranslationKey{textid::LevelNames[3], {680, 60, 1}},
    TranslationKey{textid::LevelNames[4], {680, 60, 1}},
    TranslationKey{textid::LevelNames[5], {680, 60, 1}},
    TranslationKey{textid::LevelNames[6], {680, 60, 1}},
    TranslationKey{textid::LevelNames[7], {680, 60, 1}},
    TranslationKey{textid::LevelNames[8], {680, 60, 1}},
    TranslationKey{textid::LevelNames[9], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[0], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[1], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[2], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[3], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[4], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[5], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[6], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[7], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[8], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[9], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[10], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[11], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[12], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[13], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[14], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[15], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[16], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[17], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[18], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[19], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[20], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[21], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[22], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[23], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[24], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[25], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[26], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[27], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[28], {680, 60, 1}},
    TranslationKey{textid::CharacterNames[29], {680, 60, 1}},
    TranslationKey{textid::Owned, {440, 40, 1}},
    TranslationKey{textid::RateTitle, {900, 64, 2}},
    TranslationKey{textid::RateBody, {860, 44, 3}},
    TranslationKey{textid::RateYes, {400, 52, 1}},
    TranslationKey{textid::RateLater, {400, 52, 1}},
    // A phone's notification row: title on one line, the big-text body on up to three.
    TranslationKey{textid::NotificationTitleJumpHigh, {960, 42, 1}},
    TranslationKey{textid::NotificationBodyMakingPerfect, {960, 38, 3}},
    TranslationKey{textid::NotificationTitleNewLevels, {960, 42, 1}},
    TranslationKey{textid::NotificationBodyCollectStars, {960, 38, 3}},
    TranslationKey{textid::NotificationTitleMissYou, {960, 42, 1}},
    TranslationKey{textid::NotificationBodyJumpHigh, {960, 38, 3}},
    // The timing label in the world, 0.4 units high; the defeat screen's line.
    TranslationKey{textid::TimingEarly, {640, 44, 1}},
    TranslationKey{textid::TimingLate, {640, 44, 1}},
    TranslationKey{textid::TimingOnTime, {640, 44, 1}},
    TranslationKey{textid::TimingAverage, {820, 40, 1}},
    TranslationKey{textid::Settings, {900, 80, 1}},
    TranslationKey{textid::SettingReducedMotion, {640, 46, 2}},
    TranslationKey{textid::SettingLargerText, {640, 46, 2}},
    TranslationKey{textid::SettingLeftHanded, {640, 46, 2}},
    TranslationKey{textid::SettingGhost, {640, 46, 2}},
    TranslationKey{textid::SettingTimingLabel, {640, 46, 2}},
    TranslationKey{textid::SettingSlowerPlatforms, {640, 46, 2}},
    TranslationKey{textid::SlowerMark, {640, 44, 1}},
    TranslationKey{textid::SlowerBestScore, {800, 48, 1}},
    TranslationKey{textid::SettingVibration, {640, 46, 2}},
    TranslationKey{textid::SettingsDone, {440, 56, 1}},
    TranslationKey{textid::NotificationChannelName, {960, 42, 1}},
    TranslationKey{textid::NotificationChannelDescription, {960, 38, 2}},
    // The house advertisement's, in pixels of a 1080 x 1920 screen. Its texts
    // shrink to their room: the font here is the smallest they may take, four
    // fifths of the drawn one.
    TranslationKey{textid::AdPlay, {161, 32, 1}},
    TranslationKey{textid::AdBannerTitle, {571, 34, 1}},
    TranslationKey{textid::AdBannerBody, {571, 25, 1, "body"}},
    TranslationKey{textid::AdBadge, {160, 17, 1, "body"}},
    TranslationKey{textid::AdVideoTagline, {972, 43, 1, "body"}},
    TranslationKey{textid::AdPlayFree, {569, 52, 1}},
    TranslationKey{textid::AdRewardIn, {459, 36, 1, "body"}},
    TranslationKey{textid::AdEndsIn, {459, 36, 1, "body"}},
    TranslationKey{textid::AdSkip, {238, 39, 1}},
    TranslationKey{textid::ChallengeBeat, {600, 64, 1}},
    TranslationKey{textid::ChallengeBeaten, {820, 64, 1}},
    TranslationKey{textid::ChallengeMarker, {700, 64, 1}},
    TranslationKey{textid::Share, {240, 40, 1}},
    TranslationKey{textid::ShareSaved, {940, 34, 2, "body"}},
    TranslationKey{textid::ShareFailed, {940, 34, 2, "body"}},
    // Not on the screen: what a share sheet or a message carries.
    TranslationKey{textid::ShareText, {960, 38, 3, "body"}},
    // The review sheet's, on a sheet 1080 wide.
    TranslationKey{textid::ReviewRateApp, {720, 39, 1, "body"}},
    TranslationKey{textid::ReviewTellOthers, {920, 39, 1, "body"}},
    TranslationKey{textid::ReviewNotNow, {330, 43, 1, "body"}},
    TranslationKey{textid::ReviewSubmit, {330, 43, 1, "body"}},
    // The page's notes, in 16 or 14 CSS pixels, on a phone 360 wide held upright: nine
    // tenths of its width less the padding, three reference pixels a CSS pixel.
    TranslationKey{textid::PageLoading, {960, 48, 1, "body"}},
    TranslationKey{textid::PageFullScreen, {960, 42, 1, "body"}},
    TranslationKey{textid::PageLeaveFullScreen, {960, 42, 1, "body"}},
    TranslationKey{textid::PageStorageRefused, {880, 48, 6, "body"}},
    TranslationKey{textid::PageQueryProblem, {880, 42, 4, "body"}},
    TranslationKey{textid::PageOtherTab, {880, 42, 4, "body"}},
    TranslationKey{textid::PageStopped, {880, 48, 5, "body"}},
    TranslationKey{textid::PageGraphicsLost, {880, 48, 4, "body"}},
    TranslationKey{textid::PageFailedToLoad, {880, 48, 4, "body"}},
};

}  // namespace dj
