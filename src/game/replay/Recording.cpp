/*
 * Turns a recording into bytes and back, and checks its values before a replay. FrameTimeList and
 * InputList pack their entries as they are added, and encodeRecording() copies those bytes into
 * the file unchanged, so the packing helpers here are part of the file's layout. decodeRecording()
 * reads the fields in the order they were written, gathers damage in one flag and reports it at
 * the end. It judges the form and a few ranges; checkForReplay() judges whether the screen, times
 * and inputs can be played. FrameTimeGrid rounds real frame times to ones that pack short.
 */
#include "game/replay/Recording.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "RecordingBuild.h"  // DRIFTJUMP_RECORDING_BUILD, generated at every build

namespace dj {

namespace {

constexpr char kMagic[4] = {'D', 'J', 'R', 'C'};
// The layout of the file; a newer one is refused by older builds. Layout 1
// kept the frame times as (varint count, 8-byte time) runs; it still reads.
constexpr std::uint32_t kLayout = 2;
constexpr std::uint32_t kOldestLayout = 1;
// Ghost places are kept in steps of 1/64 of a world unit.
constexpr float kGhostUnit = 64.0f;
// No section of a recording comes near this many entries.
constexpr std::uint64_t kMaxEntries = 1u << 26;

// Appends values to `out`, fixed-width ones low byte first whatever the machine's own order.
class Writer {
  public:
    std::vector<std::uint8_t> out;
    void byte(std::uint8_t b) { out.push_back(b); }
    // Seven bits a byte, lowest first, the top bit set on all but the last: 300 becomes 0xAC 0x02.
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            byte(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        byte(static_cast<std::uint8_t>(v));
    }
    void signedVarint(std::int64_t v) {
        // Folds the sign into the lowest bit, so small steps either way stay short: 0, -1, 1, -2
        // become 0, 1, 2, 3, and -64 to 63 take one byte.
        varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
    }
    void fixed(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void real(double v) { fixed(std::bit_cast<std::uint64_t>(v), 8); }
    void real(float v) { fixed(std::bit_cast<std::uint32_t>(v), 4); }
    void text(const std::string& s) {
        varint(s.size());
        out.insert(out.end(), s.begin(), s.end());
    }
};

// Reads what Writer wrote. A read past the end gives 0 and clears `ok`, which nothing here sets
// again, so a caller may read several fields and test once. It keeps a reference: the bytes must
// outlive it.
class Reader {
  public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    bool ok = true;
    bool atEnd() const { return at_ == bytes_.size(); }
    std::uint8_t byte() {
        if (at_ >= bytes_.size()) {
            ok = false;
            return 0;
        }
        return bytes_[at_++];
    }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        // At most ten bytes, enough for 64 bits; a tenth that still asks for more is damage.
        for (int shift = 0; shift < 64 && ok; shift += 7) {
            const std::uint8_t b = byte();
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        ok = false;
        return 0;
    }
    std::int64_t signedVarint() {
        const std::uint64_t v = varint();
        // Undoes the folding: 3 gives 1 ^ -1, which is -2.
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    std::uint64_t fixed(int bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(byte()) << (8 * i);
        return v;
    }
    double real64() { return std::bit_cast<double>(fixed(8)); }
    float real32() { return std::bit_cast<float>(static_cast<std::uint32_t>(fixed(4))); }
    // A count of entries of at least `size` bytes each that the rest can hold.
    std::uint64_t count(std::size_t size = 1) {
        const std::uint64_t n = varint();
        // The limit on `n` is tested first, so `n * size` cannot overflow. The second test keeps a
        // damaged count from reserving or passing over more than is there; the 0 returned then
        // makes the callers' loops and copies empty.
        if (n > kMaxEntries || n * size > bytes_.size() - at_) ok = false;
        return ok ? n : 0;
    }
    // The next `n` bytes (as many as count() allowed), passed over.
    const std::uint8_t* skip(std::uint64_t n) {
        const std::uint8_t* at = bytes_.data() + at_;
        at_ += n;
        return at;
    }
    std::string text() {
        const std::uint64_t n = count();
        std::string s(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                      bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
        at_ += n;
        return s;
    }

  private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
};

// Ghost places stay within a world 262,144 units high (a score of about
// 144,000): every whole number of ghost units up to it is a float exactly,
// so a place read is written back as the same number.
constexpr std::int64_t kMostGhostUnits = std::int64_t{1} << 24;

// `sum + step` into `sum` when both it and the step stay within the ghost's
// range (so nothing can overflow); false, and `sum` unchanged, when not.
bool addWithin(std::int64_t& sum, std::int64_t step) {
    if (step < -kMostGhostUnits || step > kMostGhostUnits) return false;
    const std::int64_t next = sum + step;
    if (next < -kMostGhostUnits || next > kMostGhostUnits) return false;
    sum = next;
    return true;
}

// A place in the ghost's units, within its range (a lost place at 0).
std::int64_t ghostUnits(float v) {
    // Rounds to the nearest step: 1.51 is 96.64 units, kept as 97 and read back as 1.515625.
    const double units = static_cast<double>(v) * kGhostUnit;
    // Tested before the rounding, as llround has no defined result for a NaN or an infinity.
    if (!std::isfinite(units)) return 0;
    const double most = static_cast<double>(kMostGhostUnits);
    return static_cast<std::int64_t>(std::llround(std::clamp(units, -most, most)));
}

// Says which inputs are followed by two floats. The packing, the list's reader and
// decodeRecording() all ask here; an answer changed for one kind would shift every byte after such
// an input in existing files.
bool hasPlace(RecordedInput::Kind kind) {
    return kind == RecordedInput::Kind::Press || kind == RecordedInput::Kind::Move ||
           kind == RecordedInput::Kind::Resize;
}

// Catmull-Rom through p1 and p2, t from 0 to 1 between them.
Vec2 curve(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    // Gives b at t = 0 and c at t = 1, so neighbouring pieces meet at the points.
    const auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                       (3.0f * b - a - 3.0f * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

}  // namespace

// The ghost's place at a time, from points kGhostStep seconds apart. At 2.25 steps it runs a
// quarter of the way from point 2 to point 3, with points 1 and 4 shaping the curve. Times below 0
// give the first point, times past the end the last.
std::optional<Vec2> GhostTrack::at(float seconds) const {
    if (points.empty()) return std::nullopt;
    const float steps = std::max(0.0f, seconds) / kGhostStep;
    const std::size_t last = points.size() - 1;
    // Also covers a track of a single point, and keeps the conversion to an index below within
    // range.
    if (steps >= static_cast<float>(last)) return points.back();
    const auto i = static_cast<std::size_t>(steps);
    // The first and last stretches lack a neighbour on one side; the end point stands in for it.
    const auto point = [&](std::ptrdiff_t k) {
        return points[static_cast<std::size_t>(
            std::clamp<std::ptrdiff_t>(k, 0, static_cast<std::ptrdiff_t>(last)))];
    };
    const auto k = static_cast<std::ptrdiff_t>(i);
    return curve(point(k - 1), point(k), point(k + 1), point(k + 2), steps - static_cast<float>(i));
}

namespace {

// A run packed: the varint ((count - 1) << 5 | form), then what the form
// says. Forms 0 to 28: on the grid, 14 steps fewer to 14 more than the last
// run on the grid (or the first steps); form 29: on the grid, the steps as
// a varint; form 30: any other time, its 8 bytes. Form 31 is damage.
constexpr int kFormBits = 5;
constexpr std::uint64_t kNearest = 14;
constexpr std::uint64_t kGridSteps = 29;
constexpr std::uint64_t kOffGrid = 30;
// The most steps a time on the grid packs as (some 83 days).
constexpr std::int64_t kMostSteps = std::int64_t{1} << 32;

// Must give the same bytes as Writer::varint(): the lists' bytes go into the file as they are, and
// decodeRecording() reads the inputs' steps with Reader::varint().
void putVarint(std::vector<std::uint8_t>& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

// False when the bytes end first or ten of them all ask for more; `at` has moved on even then.
bool getVarint(const std::uint8_t*& at, const std::uint8_t* end, std::uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64 && at < end; shift += 7) {
        const std::uint8_t b = *at++;
        v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return true;
    }
    return false;
}

// The whole number of grid steps `seconds` is exactly, if it is one.
std::optional<std::int64_t> gridSteps(double seconds) {
    // Written as a negation so that a NaN is refused too.
    if (!(seconds > 0.0) || seconds * 600.0 > static_cast<double>(kMostSteps)) return std::nullopt;
    const double steps = std::round(seconds * 600.0);
    // Only an exact match counts, since unpackRun() gets the time back by this same division. 1.0
    // / 60 is 10 steps; 0.0167 rounds to 10 as well but is not 10 / 600, so it keeps its 8 bytes.
    if (steps < 1.0 || steps / 600.0 != seconds) return std::nullopt;
    return static_cast<std::int64_t>(steps);
}

// Packs `run` (its count within 1 and FrameTimeList::kMostInRun) onto
// `out`; `steps` are the last grid run's, and become this one's if it is on
// the grid.
void packRun(std::vector<std::uint8_t>& out, const FrameTimes& run, std::int64_t& steps) {
    // The count is kept less one, so 0 must not come in: it would wrap. For 100 frames of 10 steps
    // after a run of 10 steps the head is 99 * 32 + 14 = 3182, two bytes in all.
    const std::uint64_t counted = (run.count - 1) << kFormBits;
    if (const auto on = gridSteps(run.seconds)) {
        const std::int64_t delta = *on - steps;
        // Set for both grid forms, as unpackRun() does; the off-grid form leaves it alone on both
        // sides. If the two differed, each later difference would count from the wrong run.
        steps = *on;
        if (delta >= -static_cast<std::int64_t>(kNearest) && delta <= static_cast<std::int64_t>(kNearest)) {
            putVarint(out, counted | static_cast<std::uint64_t>(delta + static_cast<std::int64_t>(kNearest)));
        } else {
            putVarint(out, counted | kGridSteps);
            putVarint(out, static_cast<std::uint64_t>(*on));
        }
        return;
    }
    putVarint(out, counted | kOffGrid);
    const auto bits = std::bit_cast<std::uint64_t>(run.seconds);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// The run packed at `at` into `run`, `at` past it; false at damage.
bool unpackRun(const std::uint8_t*& at, const std::uint8_t* end, std::int64_t& steps, FrameTimes& run) {
    std::uint64_t head = 0;
    if (!getVarint(at, end, head)) return false;
    // Adding one back means no run reads as empty; whether the count is too large is for addRun()
    // to say.
    run.count = (head >> kFormBits) + 1;
    const std::uint64_t form = head & ((1u << kFormBits) - 1);
    if (form == kOffGrid) {
        if (end - at < 8) return false;
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(*at++) << (8 * i);
        run.seconds = std::bit_cast<double>(bits);
        return true;
    }
    std::int64_t next = 0;
    if (form == kGridSteps) {
        std::uint64_t v = 0;
        if (!getVarint(at, end, v) || v > static_cast<std::uint64_t>(kMostSteps)) return false;
        next = static_cast<std::int64_t>(v);
    } else if (form < kGridSteps) {
        // May fall below 1 in damaged bytes: form 0 after 3 steps gives -11. The range test below
        // catches that before `steps` changes.
        next = steps + static_cast<std::int64_t>(form) - static_cast<std::int64_t>(kNearest);
    } else {
        return false;
    }
    if (next < 1 || next > kMostSteps) return false;
    steps = next;
    run.seconds = static_cast<double>(next) / 600.0;
    return true;
}

}  // namespace

InputList::InputList(std::initializer_list<RecordedInput> inputs) {
    for (const RecordedInput& input : inputs) add(input);
}

// Keeps the frame as the distance from the last input's: 130 after 100 is stored as 30. Inputs
// must come in frame order; an earlier frame would wrap to a huge step, which decodeRecording()
// refuses.
void InputList::add(const RecordedInput& input) {
    putVarint(bytes_, input.frame - lastFrame_);
    lastFrame_ = input.frame;
    bytes_.push_back(static_cast<std::uint8_t>(input.kind));
    if (hasPlace(input.kind)) {
        for (const float v : {input.at.x, input.at.y}) {
            const auto bits = std::bit_cast<std::uint32_t>(v);
            for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }
    ++size_;
}

std::vector<RecordedInput> InputList::all() const {
    std::vector<RecordedInput> inputs;
    inputs.reserve(size_);
    Reader reader(*this);
    for (RecordedInput input; reader.next(input);) inputs.push_back(input);
    return inputs;
}

// Steps through the packed inputs without unpacking them all. False at the end and also when an
// entry is cut short, so the caller cannot tell the two apart by it.
bool InputList::Reader::next(RecordedInput& input) {
    std::uint64_t step = 0;
    if (at_ >= end_ || !getVarint(at_, end_, step) || at_ >= end_) return false;
    frame_ += step;
    input.frame = frame_;
    input.kind = static_cast<RecordedInput::Kind>(*at_++);
    // Callers pass the same object again and again; an input without a place must not keep the one
    // before's.
    input.at = {};
    if (hasPlace(input.kind)) {
        if (end_ - at_ < 8) return false;
        float place[2];
        for (float& v : place) {
            std::uint32_t bits = 0;
            for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(*at_++) << (8 * i);
            v = std::bit_cast<float>(bits);
        }
        input.at = {place[0], place[1]};
    }
    return true;
}

// Lengthens the last run if the time is the very same and the run has room, or else starts a new
// one.
void FrameTimeList::add(double seconds) {
    if (last_.count > 0 && last_.count < kMostInRun && last_.seconds == seconds) {
        // A longer count may need another byte, so the last run is cut off and packed again. The
        // steps go back too: a run of 12 after one of 10 is stored as +2, and measured from itself
        // it would become 0 and read back as 10.
        bytes_.resize(lastAt_);
        steps_ = stepsBefore_;
        ++last_.count;
        packRun(bytes_, last_, steps_);
        return;
    }
    addRun({1, seconds});
}

// Adds a run as it is, without joining it to an equal one before. A count of 0 or above kMostInRun
// is refused and the list left unchanged. What is noted here before packing is what add() needs to
// undo it.
bool FrameTimeList::addRun(const FrameTimes& run) {
    if (run.count == 0 || run.count > kMostInRun) return false;
    lastAt_ = bytes_.size();
    stepsBefore_ = steps_;
    last_ = run;
    packRun(bytes_, run, steps_);
    return true;
}

std::vector<FrameTimes> FrameTimeList::runs() const {
    std::vector<FrameTimes> all;
    Reader reader(*this);
    for (FrameTimes run; reader.next(run);) all.push_back(run);
    return all;
}

// Packs each run anew through addRun() instead of copying the bytes, which checks the counts and
// leaves the list ready for add(). Damage anywhere gives nothing, not the runs before it.
std::optional<FrameTimeList> FrameTimeList::unpack(const std::uint8_t* data, std::size_t size) {
    FrameTimeList list;
    const std::uint8_t* at = data;
    const std::uint8_t* end = data + size;
    std::int64_t steps = kFirstSteps;
    while (at < end) {
        FrameTimes run;
        if (!unpackRun(at, end, steps, run) || !list.addRun(run)) return std::nullopt;
    }
    return list;
}

bool FrameTimeList::Reader::next(FrameTimes& run) {
    return at_ < end_ && unpackRun(at_, end_, steps_, run);
}

std::string recordingBuild() {
    return DRIFTJUMP_RECORDING_BUILD;
}

// Writes the newest layout, whatever layout `r` was read from. The order of the fields is the
// format: decodeRecording() has to follow any change, and files already written need their old
// layout read as before.
std::vector<std::uint8_t> encodeRecording(const Recording& r) {
    Writer w;
    for (char c : kMagic) w.byte(static_cast<std::uint8_t>(c));
    w.fixed(kLayout, 4);
    w.text(r.build);
    w.fixed(r.seed, 8);
    w.real(r.screen.x);
    w.real(r.screen.y);
    w.text(r.dailyDate);
    w.varint(r.data.size());
    for (const DataFileCopy& file : r.data) {
        w.text(file.name);
        w.varint(file.bytes.size());
        w.out.insert(w.out.end(), file.bytes.begin(), file.bytes.end());
    }
    const auto& packed = r.frameTimes.bytes();
    w.varint(packed.size());
    w.out.insert(w.out.end(), packed.begin(), packed.end());
    // The number of inputs, not of bytes: each entry's kind tells its length, so the reader finds
    // the end by counting.
    w.varint(r.inputs.size());
    w.out.insert(w.out.end(), r.inputs.bytes().begin(), r.inputs.bytes().end());
    w.varint(r.frames);
    w.fixed(r.endHash, 8);
    w.signedVarint(r.ghost.score);
    w.varint(r.ghost.points.size());
    // Differences are taken between rounded places, so rounding errors do not add up along the
    // track: 1.0 and 1.51 are stored as 64 and 33.
    std::int64_t x = 0, y = 0;
    for (const Vec2 p : r.ghost.points) {
        const std::int64_t qx = ghostUnits(p.x);
        const std::int64_t qy = ghostUnits(p.y);
        w.signedVarint(qx - x);
        w.signedVarint(qy - y);
        x = qx;
        y = qy;
    }
    return w.out;
}

Result<Recording> decodeRecording(const std::vector<std::uint8_t>& bytes) {
    // The size is tested first, so both the four letters and the layout number are there to read.
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 4) != 0)
        return Failure{"not a Driftjump recording"};
    Reader in(bytes);
    for (int i = 0; i < 4; ++i) in.byte();
    const auto layout = in.fixed(4);
    // Settled before anything else is read, as the layout decides how the rest is laid out.
    if (layout < kOldestLayout || layout > kLayout)
        return Failure{"a recording of layout " + std::to_string(layout) + "; this build reads layouts " +
                       std::to_string(kOldestLayout) + " to " + std::to_string(kLayout)};
    Recording r;
    r.build = in.text();
    r.seed = in.fixed(8);
    r.screen.x = in.real32();
    r.screen.y = in.real32();
    r.dailyDate = in.text();
    // The smallest file copy is two bytes, an empty name and a size of 0; counts below are held to
    // their smallest entries likewise.
    for (std::uint64_t n = in.count(2); n > 0 && in.ok; --n) {
        DataFileCopy file;
        file.name = in.text();
        const std::uint64_t size = in.count();
        for (std::uint64_t i = 0; i < size; ++i) file.bytes.push_back(in.byte());
        r.data.push_back(std::move(file));
    }
    if (layout == 1) {
        // Layout 1 has at least one byte of count and eight of time a run. Going through addRun()
        // turns them into today's packing, so the rest of the code knows one form.
        for (std::uint64_t n = in.count(9); n > 0 && in.ok; --n) {
            FrameTimes run;
            run.count = in.varint();
            run.seconds = in.real64();
            if (in.ok && !r.frameTimes.addRun(run)) in.ok = false;
        }
    } else {
        const std::uint64_t size = in.count();
        // The size was checked by count() and is 0 after damage, so this stays within the bytes.
        const std::uint8_t* packed = in.skip(size);
        auto frameTimes = FrameTimeList::unpack(packed, size);
        if (frameTimes)
            r.frameTimes = std::move(*frameTimes);
        else
            in.ok = false;
    }
    std::uint64_t frame = 0;
    for (std::uint64_t n = in.count(2); n > 0 && in.ok; --n) {
        RecordedInput input;
        const std::uint64_t step = in.varint();
        // The sum would wrap and put the input before earlier ones.
        if (step > UINT64_MAX - frame) in.ok = false;
        frame += step;
        input.frame = frame;
        const std::uint8_t kind = in.byte();
        // Refuses a kind beyond the last one known; the loop ends after this input, and the
        // recording is refused at the end.
        if (kind > static_cast<std::uint8_t>(RecordedInput::Kind::Resize)) in.ok = false;
        input.kind = static_cast<RecordedInput::Kind>(kind);
        if (hasPlace(input.kind)) {
            input.at.x = in.real32();
            input.at.y = in.real32();
        }
        r.inputs.add(input);
    }
    r.frames = in.varint();
    r.endHash = in.fixed(8);
    const std::int64_t score = in.signedVarint();
    // Checked while still 64 bits wide, as the narrowing below would hide a score out of range.
    if (score < INT32_MIN || score > INT32_MAX) in.ok = false;
    r.ghost.score = in.ok ? static_cast<std::int32_t>(score) : 0;
    std::int64_t x = 0, y = 0;
    const std::uint64_t points = in.count(2);
    if (points > GhostTrack::kMostPoints) in.ok = false;
    for (std::uint64_t n = points; n > 0 && in.ok; --n) {
        // A place far past any world's is damage, and no sum may overflow.
        if (!addWithin(x, in.signedVarint()) || !addWithin(y, in.signedVarint())) in.ok = false;
        r.ghost.points.push_back({static_cast<float>(x) / kGhostUnit, static_cast<float>(y) / kGhostUnit});
    }
    // Bytes left over count as damage too: the fields must use up the input exactly.
    if (!in.ok || !in.atEnd())
        return Failure{in.ok ? "a recording with bytes after its end" : "a recording cut short or damaged"};
    return r;
}

// Tests what decoding lets through: a time kept as 8 bytes may be a NaN, negative or hours long,
// and a place any float. The first value out of range is named in the refusal.
Status checkForReplay(const Recording& r) {
    const auto refuse = [](const std::string& field, const std::string& why) {
        return Failure{"a recording whose " + field + " " + why};
    };
    // A NaN fails here, as does a side below one pixel.
    const auto side = [](float v) { return std::isfinite(v) && v >= 1.0f && v <= kMostScreenSide; };
    if (!side(r.screen.x) || !side(r.screen.y))
        return refuse("screen",
                      "is not 1 to " + std::to_string(static_cast<int>(kMostScreenSide)) + " pixels a side");
    if (r.frames > kMostReplayFrames)
        return refuse("frame count", "is more than " + std::to_string(kMostReplayFrames));
    std::uint64_t timed = 0;
    FrameTimeList::Reader frameTimes(r.frameTimes);
    for (FrameTimes run; frameTimes.next(run);) {
        if (!std::isfinite(run.seconds) || run.seconds <= 0.0 || run.seconds > kLongestFrame)
            return refuse("frame times",
                          "are not all above 0 and at most " + std::to_string(kLongestFrame) + " s");
        // Compared by subtraction: `timed` is at most kMostReplayFrames, so the difference cannot
        // wrap, whereas a sum with a huge count could.
        if (run.count == 0 || run.count > kMostReplayFrames - timed)
            return refuse("frame times", "cover no frame or more than " + std::to_string(kMostReplayFrames));
        timed += run.count;
    }
    InputList::Reader inputs(r.inputs);
    for (RecordedInput input; inputs.next(input);) {
        // An input on the frame equal to the count still passes.
        if (input.frame > r.frames) return refuse("inputs", "come after its last frame");
        if (input.kind == RecordedInput::Kind::Resize && (!side(input.at.x) || !side(input.at.y)))
            return refuse("inputs", "resize the screen past 1 to 16384 pixels a side");
        // Inputs without a place hold zeros and pass.
        if (!std::isfinite(input.at.x) || !std::isfinite(input.at.y))
            return refuse("inputs", "press at no pixel");
    }
    return Done{};
}

// Rounds a real frame time to whole steps and carries the rest over, so game time keeps up with
// real time. Owing 10.4 steps gives 10 and carries 0.4; another 10.4 makes 10.8, gives 11 and
// carries -0.2.
double FrameTimeGrid::next(double realSeconds) {
    const double owed = realSeconds + behind_;
    // At least one step, so a very short frame still moves time on; `behind_` then goes negative
    // and later frames make up for it.
    const double steps = std::max(1.0, std::round(owed / kStep));
    behind_ = owed - steps * kStep;
    // Divided just as in gridSteps(), so the time is recognised there as on the grid and needs no
    // 8 bytes.
    return steps / 600.0;
}

}  // namespace dj
