/*
 * Tests the two output paths in turn, the data folder first, and returns the first problem as a
 * Failure that says which of the two it concerns; an empty path is skipped. Both end in
 * folderProblem, whose empty string means that the folder will do.
 */
#include "app/OutputFolders.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "nrbf/SaveFile.h"

namespace dj {

namespace {

namespace fs = std::filesystem;

// Why `folder` cannot take new files, or nothing.
std::string folderProblem(const std::string& folder) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (!fs::exists(status)) return "there is no folder " + folder;
    if (!fs::is_directory(status)) return folder + " is not a folder";
    // Adding a file to a folder takes search permission as well as write permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return "cannot write in " + folder;
    return {};
}

}  // namespace

Status checkOutputFolders(const Options& options) {
    if (!options.dataDir.empty()) {
        // A new data folder is made, as the system's own one is at a first start.
        std::error_code error;
        // symlink_status does not follow links, so a dangling link counts as present and is left
        // to folderProblem to report.
        if (!fs::exists(fs::symlink_status(options.dataDir, error)) &&
            !fs::create_directories(options.dataDir, error) && error)
            return Failure{"the data folder: cannot make " + options.dataDir + ": " + error.message()};
        if (const std::string problem = folderProblem(options.dataDir); !problem.empty())
            return Failure{"the data folder: " + problem};
    }
    if (!options.record.empty()) {
        std::error_code error;
        if (fs::is_directory(options.record, error))
            return Failure{"--record " + options.record + " is a folder, not a file"};
        if (const std::string problem = folderProblem(nrbf::folderOf(options.record)); !problem.empty())
            return Failure{"--record " + options.record + ": " + problem};
    }
    return Done{};
}

}  // namespace dj
