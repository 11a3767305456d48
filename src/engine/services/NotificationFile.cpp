/*
 * Turns the stored channels and notifications into tab-separated text and back. Writing escapes
 * the free text, so that reading can split first on line breaks, then on tabs, and unescape single
 * fields last. The reader is strict: one malformed line, duplicate identifier or value out of
 * range refuses the whole text. The writer and the two line parsers share one field order, so a
 * change to a line's layout has to be made in both, along with its field count.
 */
#include "engine/services/NotificationFile.h"

#include <charconv>
#include <cstdio>
#include <set>

namespace dj {
namespace {

// Compared as a whole line, so text with another number after the name is refused.
constexpr std::string_view kHeader = "driftjump-notifications 1";
// Both counts include the word that opens the line, which is field 0; the data starts at field 1.
constexpr std::size_t kChannelFields = 9;
constexpr std::size_t kNotificationFields = 21;

// The result holds no raw tab or line break, which the splitting in the reader relies on.
// Backslashes are doubled so that a backslash followed by a "t" in the original text does not come
// back as a tab.
std::string escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The inverse of escape(). It gives nothing for a sequence that escape() never writes, such as a
// backslash before "x".
std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the character after the backslash; a backslash that ends the text has none.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// Empty parts are kept, so "a,,b" gives three parts and an empty line gives one empty part. The
// result therefore has at least one element, and callers may read the first without a check. The
// parts are views into `line` and must not outlive its text.
std::vector<std::string_view> split(std::string_view line, char separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = line.find(separator, from);
        parts.push_back(line.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// Accepts the text only if the number uses it up entirely: "12x" stops early and fails, as do an
// empty text, a leading space or plus sign, and a value too large for Int.
template <class Int>
std::optional<Int> number(std::string_view text) {
    Int value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<bool> flag(std::string_view text) {
    if (text == "0") return false;
    if (text == "1") return true;
    return std::nullopt;
}

const char* bit(bool value) {
    return value ? "1" : "0";
}

std::string colorText(const std::optional<Color>& color) {
    if (!color) return "-";
    auto byte = [](float v) {
        return static_cast<unsigned>(v <= 0.0f ? 0 : v >= 1.0f ? 255 : v * 255.0f + 0.5f);
    };
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(color->r), byte(color->g), byte(color->b),
                  byte(color->a));
    return text;
}

// "-" or "#rrggbbaa"; the outer nothing means malformed.
std::optional<std::optional<Color>> parseColor(std::string_view text) {
    if (text == "-") return std::optional<Color>{};
    if (text.size() != 9 || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + 9, value, 16);
    if (error != std::errc{} || end != text.data() + 9) return std::nullopt;
    // The lowest byte is alpha and the three above it are the colour: "#ff000080" splits into
    // 0xff0000 and 128 / 255, about 0.5.
    return std::optional<Color>{Color::rgb(value >> 8, static_cast<float>(value & 0xff) / 255.0f)};
}

std::string patternText(const std::vector<std::int64_t>& pattern) {
    if (pattern.empty()) return "-";
    std::string out;
    for (const auto ms : pattern) out += (out.empty() ? "" : ",") + std::to_string(ms);
    return out;
}

// Only "-" stands for an empty pattern. An empty text splits into one empty part, which is no
// number, so it is refused, as is "100,,200".
std::optional<std::vector<std::int64_t>> parsePattern(std::string_view text) {
    std::vector<std::int64_t> pattern;
    if (text == "-") return pattern;
    for (const auto part : split(text, ',')) {
        const auto ms = number<std::int64_t>(part);
        if (!ms || *ms < 0) return std::nullopt;
        pattern.push_back(*ms);
    }
    return pattern;
}

std::optional<NotificationChannel> parseChannel(const std::vector<std::string_view>& f) {
    if (f.size() != kChannelFields) return std::nullopt;
    NotificationChannel c;
    auto id = unescape(f[1]), name = unescape(f[2]), description = unescape(f[3]);
    const auto importance = number<int>(f[4]);
    const auto visibility = number<int>(f[5]);
    const auto pattern = parsePattern(f[8]);
    // The ranges are those of the two enums, so the casts further down yield only named values.
    // The length of field 6 is checked here because the loop below takes four characters from it.
    if (!id || id->empty() || !name || !description || !importance || *importance < 0 || *importance > 4 ||
        !visibility || *visibility < -1 || *visibility > 1 || f[6].size() != 4 || !pattern)
        return std::nullopt;
    // One character per flag, in the order the writer puts them: "0110" means no bypass, badge,
    // lights, no vibration.
    bool flags[4];
    for (int i = 0; i < 4; ++i) {
        const auto value = flag(f[6].substr(static_cast<std::size_t>(i), 1));
        if (!value) return std::nullopt;
        flags[i] = *value;
    }
    if (f[7] != "-") return std::nullopt;  // room for later use
    c.id = std::move(*id);
    c.name = std::move(*name);
    c.description = std::move(*description);
    c.importance = static_cast<NotificationImportance>(*importance);
    c.lockScreenVisibility = static_cast<LockScreenVisibility>(*visibility);
    c.canBypassDnd = flags[0];
    c.canShowBadge = flags[1];
    c.enableLights = flags[2];
    c.enableVibration = flags[3];
    c.vibrationPattern = *pattern;
    return c;
}

// Parses every field before judging any, then fills the result only once all have passed.
std::optional<StoredNotification> parseNotification(const std::vector<std::string_view>& f) {
    if (f.size() != kNotificationFields) return std::nullopt;
    StoredNotification s;
    Notification& n = s.notification;
    const auto id = number<int>(f[1]);
    auto channel = unescape(f[2]);
    const auto fire = LocalDateTime::parseIso8601(f[4]);
    auto title = unescape(f[5]), text = unescape(f[6]), small = unescape(f[7]), large = unescape(f[8]);
    const auto badge = number<int>(f[10]);
    const auto autoCancel = flag(f[11]), stopwatch = flag(f[12]), summary = flag(f[14]), stamp = flag(f[17]);
    auto group = unescape(f[13]), sortKey = unescape(f[15]), intent = unescape(f[16]);
    const auto color = parseColor(f[18]);
    const auto repeat = number<std::int64_t>(f[19]);
    // These test whether a field could be read, not what it says: a flag of "0" passes, and so
    // does the colour "-", whose outer optional is set while the inner one is empty.
    if (!id || *id <= 0 || !channel || !fire || !title || !text || !small || !large || !badge || *badge < 0 ||
        !autoCancel || !stopwatch || !summary || !stamp || !group || !sortKey || !intent || !color ||
        !repeat || *repeat < 0 || f[20] != "-")
        return std::nullopt;
    if (f[3] == "scheduled")
        s.state = StoredNotification::State::Scheduled;
    else if (f[3] == "delivered")
        s.state = StoredNotification::State::Delivered;
    else
        return std::nullopt;
    if (f[9] == "none")
        n.style = NotificationStyle::None;
    else if (f[9] == "bigtext")
        n.style = NotificationStyle::BigText;
    else
        return std::nullopt;
    s.id = *id;
    s.channel = std::move(*channel);
    n.fireTime = *fire;
    n.title = std::move(*title);
    n.text = std::move(*text);
    n.smallIcon = std::move(*small);
    n.largeIcon = std::move(*large);
    n.number = *badge;
    n.shouldAutoCancel = *autoCancel;
    n.usesStopwatch = *stopwatch;
    n.group = std::move(*group);
    n.groupSummary = *summary;
    n.sortKey = std::move(*sortKey);
    n.intentData = std::move(*intent);
    n.showTimestamp = *stamp;
    n.color = *color;
    n.repeatIntervalSeconds = *repeat;
    return s;
}

}  // namespace

// Values are written without checks; the limits on identifiers, counts and ranges are applied when
// the text is read back.
std::string formatNotificationFile(const NotificationFile& file) {
    std::string out(kHeader);
    out += "\nnext-id\t" + std::to_string(file.nextId) + "\n";
    for (const auto& c : file.channels) {
        out += "channel\t" + escape(c.id) + "\t" + escape(c.name) + "\t" + escape(c.description) + "\t" +
               std::to_string(static_cast<int>(c.importance)) + "\t" +
               std::to_string(static_cast<int>(c.lockScreenVisibility)) + "\t" + bit(c.canBypassDnd) +
               bit(c.canShowBadge) + bit(c.enableLights) + bit(c.enableVibration) + "\t-\t" +
               patternText(c.vibrationPattern) + "\n";
    }
    for (const auto& s : file.notifications) {
        const Notification& n = s.notification;
        // Field 20, the closing "-", is a fixed filler that the parser insists on.
        out += "notification\t" + std::to_string(s.id) + "\t" + escape(s.channel) + "\t" +
               (s.state == StoredNotification::State::Scheduled ? "scheduled" : "delivered") + "\t" +
               n.fireTime.iso8601() + "\t" + escape(n.title) + "\t" + escape(n.text) + "\t" +
               escape(n.smallIcon) + "\t" + escape(n.largeIcon) + "\t" +
               (n.style == NotificationStyle::BigText ? "bigtext" : "none") + "\t" +
               std::to_string(n.number) + "\t" + bit(n.shouldAutoCancel) + "\t" + bit(n.usesStopwatch) +
               "\t" + escape(n.group) + "\t" + bit(n.groupSummary) + "\t" + escape(n.sortKey) + "\t" +
               escape(n.intentData) + "\t" + bit(n.showTimestamp) + "\t" + colorText(n.color) + "\t" +
               std::to_string(n.repeatIntervalSeconds) + "\t-\n";
    }
    return out;
}

Result<NotificationFile> parseNotificationFile(std::string_view text) {
    // A text cut off in the middle of a line is caught here. The last line break is then dropped,
    // since splitting would otherwise yield an extra empty line that matches no kind.
    if (text.empty() || text.back() != '\n') return Failure{"the file does not end with a complete line"};
    text.remove_suffix(1);
    const auto lines = split(text, '\n');
    if (lines[0] != kHeader) return Failure{"not a notification file of this version"};
    NotificationFile file;
    bool sawNextId = false;
    std::set<int> ids;
    std::set<std::string> channelIds;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string where = "line " + std::to_string(i + 1);
        const auto fields = split(lines[i], '\t');
        // A second "next-id" line fails this condition and ends up as an unknown line.
        if (fields[0] == "next-id" && fields.size() == 2 && !sawNextId) {
            const auto next = number<int>(fields[1]);
            if (!next || *next <= 0) return Failure{where + ": bad next identifier"};
            file.nextId = *next;
            sawNextId = true;
        } else if (fields[0] == "channel") {
            auto channel = parseChannel(fields);
            // insert() reports false for an identifier already seen, so a duplicate is refused
            // just like a line that does not parse.
            if (!channel || !channelIds.insert(channel->id).second) return Failure{where + ": bad channel"};
            file.channels.push_back(std::move(*channel));
        } else if (fields[0] == "notification") {
            auto stored = parseNotification(fields);
            if (!stored || !ids.insert(stored->id).second) return Failure{where + ": bad notification"};
            file.notifications.push_back(std::move(*stored));
        } else {
            return Failure{where + ": unknown line"};
        }
    }
    if (!sawNextId) return Failure{"no next identifier"};
    // The set is sorted, so its last element is the largest identifier. With identifiers 3 and 7,
    // a next one of 7 is refused and 8 accepted; otherwise a new notification could get an
    // identifier already in use.
    if (!ids.empty() && *ids.rbegin() >= file.nextId)
        return Failure{"an identifier is not below the next one"};
    return file;
}

}  // namespace dj
