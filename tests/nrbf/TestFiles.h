/*
 * Moves whole files between disk and byte vectors for the codec tests, and gives a test its own
 * scratch folder, which lives as long as the TempDir object does.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace dj::nrbf::test {

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened fails the test but does not stop it: the caller then gets an
    // empty vector.
    EXPECT_TRUE(in) << "cannot open " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> golden(const std::string& name) {
    return readBytes(std::filesystem::path(DJ_NRBF_GOLDEN_DIR) / name);
}

// A fresh empty folder under the system temp folder, removed afterwards.
class TempDir {
  public:
    TempDir() {
        // mkdtemp writes the unique name over the six X characters, so it needs this writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "driftjump-nrbf-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // With an error code, a failed removal is dropped instead of thrown out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace dj::nrbf::test
