/*
 * Keeps one score in memory and in a small text file. load() starts from 0 and takes the file's
 * score if it parses, while offer() raises the score in memory before it writes, so a failed write
 * still leaves the new best in force.
 */
#include "game/core/SlowerBest.h"

#include <cstdint>

#include "nrbf/DataFolder.h"

namespace dj {

Result<int> parseSlowerBest(const std::string& text) {
    std::string line = text;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    const Failure bad{"not a score"};
    // Digits only, so stoll meets no sign or space, and at most ten of them, so it cannot
    // overflow: "2147483648" passes here and fails the range check below.
    if (line.empty() || line.size() > 10 || line.find_first_not_of("0123456789") != std::string::npos)
        return bad;
    const long long score = std::stoll(line);
    if (score > 2147483647LL) return bad;
    return static_cast<int>(score);
}

void SlowerBest::load(std::string* note) {
    best_ = 0;
    if (!folder_) return;
    const nrbf::FileRead read = folder_->read(kFileName, kMaxFileSize);
    if (read.state == nrbf::FileRead::State::Missing) return;
    std::string problem = read.why;
    if (read.state == nrbf::FileRead::State::Read) {
        const auto score = parseSlowerBest(std::string(read.bytes.begin(), read.bytes.end()));
        if (score) {
            best_ = score.value();
            return;
        }
        problem = score.error();
    }
    const std::string line = folder_->setAside(kFileName, "the slower platforms' best", problem);
    if (note) *note = line;
}

bool SlowerBest::offer(int score, std::string* error) {
    // An equal score is no new best, and neither is 0.
    if (score <= best_) return false;
    best_ = score;
    if (!folder_) return true;
    const std::string text = std::to_string(score) + "\n";
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    const Status saved = folder_->write(kFileName, {data, text.size()});
    if (!saved && error) *error = "cannot write " + folder_->pathOf(kFileName) + ": " + saved.error();
    return true;
}

}  // namespace dj
