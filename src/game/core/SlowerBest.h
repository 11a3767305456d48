#pragma once

#include <string>

#include "base/Result.h"

namespace dj {

namespace nrbf {
class DataFolder;
}

// The best score of the runs played with slower platforms, kept apart from
// the progress record's best in "SlowerBest.txt" of the data folder: one
// line with the score. A file that cannot be read is set aside and the best
// starts at 0; writes replace it atomically.
class SlowerBest {
  public:
    static constexpr const char* kFileName = "/SlowerBest.txt";
    static constexpr std::size_t kMaxFileSize = 64;

    SlowerBest() = default;
    explicit SlowerBest(nrbf::DataFolder* folder) : folder_(folder) {}
    // What the file holds; `note` tells of a file that was set aside.
    void load(std::string* note = nullptr);
    int best() const { return best_; }
    // Keeps `score` if it beats the best, and writes the file then. True when
    // it was a new best.
    bool offer(int score, std::string* error = nullptr);

  private:
    nrbf::DataFolder* folder_ = nullptr;
    int best_ = 0;
};

// The score of the file's text: a line of decimal digits (0 to 2^31 - 1).
Result<int> parseSlowerBest(const std::string& text);

}  // namespace dj
