#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "engine/core/Math.h"

namespace dj {

// What a press, a release, a pointer move or the back key did, on the frame
// it reached the game, at a pixel of the screen the game was drawn on.
struct RecordedInput {
    enum class Kind : std::uint8_t { Press, Release, Move, Back, Resize };
    std::uint64_t frame = 0;
    Kind kind = Kind::Press;
    Vec2 at;  // Press and Move: the pixel; Resize: the new size
    bool operator==(const RecordedInput&) const = default;
};

// Every input of a session, in order, packed as the recording file keeps
// them: the frames since the input before as a varint, the kind, and for a
// kind with a place its two floats: two bytes or so for a release, ten or
// so for a press.
class InputList {
  public:
    InputList() = default;
    InputList(std::initializer_list<RecordedInput> inputs);

    // Adds `input` after the others (on their last frame or a later one).
    void add(const RecordedInput& input);
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The inputs, in order, unpacked.
    std::vector<RecordedInput> all() const;
    // The packed inputs, as the recording file holds them after their count.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    bool operator==(const InputList& other) const { return bytes_ == other.bytes_; }

    // Reads the inputs of a list in order; the list must outlive it.
    class Reader {
      public:
        Reader() = default;
        explicit Reader(const InputList& list) : at_(list.bytes_.data()), end_(at_ + list.bytes_.size()) {}
        // The next input into `input`; false after the last one.
        bool next(RecordedInput& input);

      private:
        const std::uint8_t* at_ = nullptr;
        const std::uint8_t* end_ = nullptr;
        std::uint64_t frame_ = 0;
    };

  private:
    std::vector<std::uint8_t> bytes_;
    std::size_t size_ = 0;
    std::uint64_t lastFrame_ = 0;
};

// A run of frames that all took the same time.
struct FrameTimes {
    std::uint64_t count = 0;
    double seconds = 0.0;
    bool operator==(const FrameTimes&) const = default;
};

// Every frame's time through a session, in order: runs of equal ones,
// packed as the recording file keeps them. A window's frames are whole
// steps of FrameTimeGrid that seldom repeat, so each is a run of its own:
// a run of up to four frames on the grid, within 14 steps of the last grid
// run before it, takes one byte; any other time takes nine or a few more.
class FrameTimeList {
  public:
    // The most frames one run holds; more go on in the next one.
    static constexpr std::uint64_t kMostInRun = std::uint64_t{1} << 58;

    // Adds one frame's time, joining a run of equal ones.
    void add(double seconds);
    // Adds `run` after the others as a run of its own. False, and nothing
    // added, when its count is 0 or past kMostInRun.
    bool addRun(const FrameTimes& run);
    bool empty() const { return bytes_.empty(); }
    // The runs, in order, unpacked.
    std::vector<FrameTimes> runs() const;
    // The packed runs, as the recording file holds them.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // The list that `size` bytes at `data` pack, or nothing when they are
    // damaged.
    static std::optional<FrameTimeList> unpack(const std::uint8_t* data, std::size_t size);
    bool operator==(const FrameTimeList& other) const { return bytes_ == other.bytes_; }

    // Reads the runs of a list in order; the list must outlive it.
    class Reader {
      public:
        Reader() = default;
        explicit Reader(const FrameTimeList& list)
            : at_(list.bytes_.data()), end_(at_ + list.bytes_.size()) {}
        // The next run into `run`; false after the last one.
        bool next(FrameTimes& run);

      private:
        const std::uint8_t* at_ = nullptr;
        const std::uint8_t* end_ = nullptr;
        std::int64_t steps_ = kFirstSteps;
    };

  private:
    // The grid steps the first run on the grid is told from: 1/60 s.
    static constexpr std::int64_t kFirstSteps = 10;

    std::vector<std::uint8_t> bytes_;
    // The last run, for add to join to: where its bytes begin, the run, and
    // the grid steps it was told from.
    std::size_t lastAt_ = 0;
    FrameTimes last_;
    std::int64_t stepsBefore_ = kFirstSteps;
    // The grid steps of the last run on the grid.
    std::int64_t steps_ = kFirstSteps;
};

// A file of the data folder as it was when the session began.
struct DataFileCopy {
    std::string name;
    std::vector<std::uint8_t> bytes;
    bool operator==(const DataFileCopy&) const = default;
};

// The player's places through one run, every kGhostStep seconds of the run's
// game time from the moment it began; the last is where it ended.
struct GhostTrack {
    static constexpr float kGhostStep = 0.1f;
    // The first hour of a run: a longer one's ghost waits at its end.
    static constexpr std::size_t kMostPoints = 36000;
    std::int32_t score = 0;
    std::vector<Vec2> points;
    // Where the run was `seconds` into it: between samples on a smooth curve
    // through them, at the last one after its end. Empty: nothing.
    std::optional<Vec2> at(float seconds) const;
    bool operator==(const GhostTrack&) const = default;
};

// Everything needed to play a session again exactly: the build that made
// it, the seed, the screen size, the data files the game read at start, the
// daily climb's date if it was one, every frame's time (a window's vary) and
// every input with its frame; and at its end the frame count and the state
// hash, to check a replay by. A best run's recording also holds its ghost.
struct Recording {
    std::string build;  // recordingBuild() of the build that wrote it
    std::uint64_t seed = 1;
    Vec2 screen;
    std::string dailyDate;  // "YYYY-MM-DD", or empty for a normal session
    std::vector<DataFileCopy> data;
    FrameTimeList frameTimes;
    InputList inputs;
    std::uint64_t frames = 0;
    std::uint64_t endHash = 0;
    GhostTrack ghost;

    // Adds one frame's time, joining a run of equal ones.
    void addFrame(double seconds) { frameTimes.add(seconds); }
    bool operator==(const Recording&) const = default;
};

// The fingerprint of this build's game: recordings of another are refused,
// as they need not play the same here.
std::string recordingBuild();

std::vector<std::uint8_t> encodeRecording(const Recording& recording);
// The recording, or what is wrong with bytes that are no recording or are
// cut short. The build is not checked here.
Result<Recording> decodeRecording(const std::vector<std::uint8_t>& bytes);

// The most a recording played back may ask for: the sides of the screen (as
// --window's), the frames (some three days at 240 a second) and the time of
// one frame (as --fixed-dt's).
inline constexpr float kMostScreenSide = 16384.0f;
inline constexpr std::uint64_t kMostReplayFrames = std::uint64_t{1} << 26;
inline constexpr double kLongestFrame = 1.0;

// Whether `recording` makes sense to play: a screen within those sides,
// finite frame times above 0 within the longest, a frame count within the
// most and inputs within its frames. A refusal names the field.
Status checkForReplay(const Recording& recording);

// The frame time every windowed frame is rounded to a whole number of, so
// that their runs stay few: 1/600 s, with the rounding carried over so that
// game time keeps to real time.
class FrameTimeGrid {
  public:
    static constexpr double kStep = 1.0 / 600.0;
    double next(double realSeconds);

  private:
    double behind_ = 0.0;
};

}  // namespace dj
