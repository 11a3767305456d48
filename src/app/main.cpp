/*
 * Turns the command line into an exit code: 2 with the usage on stderr for bad options, 0 after
 * help or version (help wins over version), otherwise what runApp returns.
 */
#include <cstdio>

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    const auto parsed = dj::parseOptions(argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "driftjump: %s\n%s", parsed.error().c_str(), dj::usage().c_str());
        return 2;
    }
    const dj::Options& options = parsed.value();
    if (options.help) {
        std::printf("%s", dj::usage().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("driftjump %s\nassets: %s\n", DRIFTJUMP_VERSION, dj::assetsFolder(options).c_str());
        return 0;
    }
    return dj::runApp(options);
}
