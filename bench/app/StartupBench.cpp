// The start of the game, process by process: runs the driftjump executable
// headless for one frame with a screenshot (`--frames 1 --screenshot`), as
// often as asked (default 20), and prints the median and the slowest of:
// the start-up phases the game logs at debug level (--verbose), the time
// from starting the process to the line of its first frame, and the whole
// run. `--version`, which ends right after reading the command line, shows
// what loading the executable and its shared libraries costs; their number
// comes from the dynamic loader.
//
//     build/release/bench/app/bench_startup [RUNS]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Wall = std::chrono::steady_clock;

double msSince(Wall::time_point start) {
    return std::chrono::duration<double, std::milli>(Wall::now() - start).count();
}

struct Line {
    std::string text;
    double at = 0.0;  // ms after the process was started
};

struct Run {
    std::vector<Line> lines;
    double total = 0.0;
};

// Starts the executable with `args`, reads its standard error line by line
// as it comes, and waits for it to end.
Run run(const std::vector<std::string>& args, const char* env = nullptr) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    if (env) envp.push_back(const_cast<char*>(env));
    envp.push_back(nullptr);

    Run result;
    const auto start = Wall::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        std::perror("posix_spawn");
        std::exit(1);
    }
    close(pipeFds[1]);
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        const double at = msSince(start);
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
            result.lines.push_back({pending.substr(0, eol), at});
            pending.erase(0, eol + 1);
        }
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.total = msSince(start);
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

struct Figure {
    std::vector<double> values;
    void add(double v) { values.push_back(v); }
    double median() {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
    double worst() { return *std::max_element(values.begin(), values.end()); }
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::string exe = DRIFTJUMP_EXECUTABLE;
    const auto dir = std::filesystem::temp_directory_path() / "driftjump-bench-startup";

    const Run libraries = run({exe}, "LD_TRACE_LOADED_OBJECTS=1");
    std::printf("shared libraries loaded: %zu\n", libraries.lines.size());

    Figure version;
    for (int i = 0; i < runs; ++i) version.add(run({exe, "--version"}).total);
    std::printf("%-36s median %6.1f ms   worst %6.1f ms\n", "--version (loading, no game)", version.median(),
                version.worst());

    std::vector<std::string> order;
    std::map<std::string, Figure> phases;
    Figure firstFrame, total;
    for (int i = 0; i < runs; ++i) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const Run r = run({exe, "--headless", "--frames", "1", "--verbose", "--data-dir", dir.string(),
                           "--screenshot", (dir / "first.png").string()});
        total.add(r.total);
        for (const Line& line : r.lines) {
            const auto at = line.text.find("start-up: ");
            if (at == std::string::npos) continue;
            std::string rest = line.text.substr(at + 10);
            const auto ms = rest.rfind(" ms (at ");
            const auto number = rest.rfind(' ', ms - 1);
            if (ms == std::string::npos || number == std::string::npos) continue;
            const std::string phase = rest.substr(0, number);
            if (!phases.count(phase)) order.push_back(phase);
            phases[phase].add(std::atof(rest.c_str() + number + 1));
            if (phase == "first frame") firstFrame.add(line.at);
        }
    }
    for (const auto& phase : order) {
        Figure& f = phases[phase];
        std::printf("  phase %-28s median %6.1f ms   worst %6.1f ms\n", phase.c_str(), f.median(), f.worst());
    }
    if (!firstFrame.values.empty())
        std::printf("%-36s median %6.1f ms   worst %6.1f ms\n", "process start to its first frame",
                    firstFrame.median(), firstFrame.worst());
    std::printf("%-36s median %6.1f ms   worst %6.1f ms\n", "whole run (--frames 1 --screenshot)",
                total.median(), total.worst());
    std::filesystem::remove_all(dir);
    return 0;
}
