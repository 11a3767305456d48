/*
 * Draws the requested picture on a target made for it and saves that as a PNG under a free name.
 * The steps run in a fixed order, folder, target, temporary file, final name, and a failed step
 * returns at once with its reason. Once the temporary file is claimed, each later return removes
 * it first.
 */
#include "engine/services/LocalShareService.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/render/RenderBackend.h"

namespace dj {

namespace {
std::string stamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
    return text;
}

ShareResult failed(std::string why) {
    return {ShareResult::State::Failed, {}, {}, std::move(why)};
}

// With HOME "/home/me", "/home/me/Pictures/a.png" becomes "~/Pictures/a.png", while
// "/home/men/a.png" stays whole because the character after the prefix must be a slash. An unset,
// empty or one-character HOME shortens nothing.
std::string shortened(const std::string& path) {
    const char* home = std::getenv("HOME");
    const std::size_t n = home ? std::strlen(home) : 0;
    if (n > 1 && path.size() > n && path.compare(0, n, home) == 0 && path[n] == '/')
        return "~" + path.substr(n);
    return path;
}
}  // namespace

LocalShareService::LocalShareService(MakeTarget makeTarget, std::function<std::string()> folder)
    : makeTarget_(std::move(makeTarget)), folder_(std::move(folder)) {}

ShareResult LocalShareService::share(const ShareRequest& request) {
    namespace fs = std::filesystem;
    const std::string folder = folder_ ? folder_() : std::string();
    if (folder.empty()) return failed("no folder for pictures");
    std::error_code error;
    // The error is not looked at here: the directory test below decides.
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error)) return failed(folder + " is no folder");

    std::unique_ptr<RenderBackend> target = makeTarget_ && request.width > 0 && request.height > 0
                                                ? makeTarget_(request.width, request.height)
                                                : nullptr;
    if (!target)
        return failed("cannot make a picture of " + std::to_string(request.width) + " x " +
                      std::to_string(request.height) + " pixels");
    target->beginFrame(Color::rgb(0x000000));
    if (request.draw) request.draw(*target);

    // A temporary name that no other writer has, then the picture's own.
    const std::string base = (fs::path(folder) / ("Driftjump-" + stamp(now()))).string();
    const std::string temporary = base + ".png.part-" + std::to_string(::getpid());
    // O_EXCL makes the open fail if the name exists. The descriptor is closed at once because
    // savePng writes by path.
    const int claim = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (claim < 0) return failed("cannot write in " + folder + ": " + std::strerror(errno));
    ::close(claim);
    if (!target->savePng(temporary)) {
        ::unlink(temporary.c_str());
        return failed("cannot write the picture in " + folder);
    }
    for (int n = 1; n <= kMaxNames; ++n) {
        const std::string name = base + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
        // Both names lie in the same folder, so the hard link stays within one file system.
        if (::link(temporary.c_str(), name.c_str()) == 0) {
            ::unlink(temporary.c_str());
            return {ShareResult::State::Saved, name, shortened(name), {}};
        }
        if (errno != EEXIST) {
            // Read before unlink, which may change errno.
            const std::string why = std::strerror(errno);
            ::unlink(temporary.c_str());
            return failed("cannot name the picture " + name + ": " + why);
        }
    }
    ::unlink(temporary.c_str());
    return failed("every name for the picture in " + folder + " is taken");
}

}  // namespace dj
