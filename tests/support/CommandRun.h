#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace dj::testing {

// What a command run through the shell printed on its standard output, and
// its exit status (-1 when it did not exit normally or could not start).
struct CommandRun {
    int status = -1;
    std::string output;
};

inline CommandRun runCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "popen failed"};
    CommandRun run{0, {}};
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace dj::testing
