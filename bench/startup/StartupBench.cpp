// Start-up time and idle cost of the real program, measured from outside the process.
//
//   pemmo_startup_bench startup --game PEMMO --bare BARE_WINDOW [--runs N]
//   pemmo_startup_bench idle --game PEMMO [--runs N] [--settle S] [--seconds S]
//
// startup: starts the program N times (after one uncounted warm-up start) and takes the time
// from just before the process is made (fork) to the milestones it writes with --marks: its
// first frame, and the first frame of "MainMenu" that takes taps, with --startup-delay 0. The
// same for the bare SDL2 window, the reference; the window contenders start in turn, run after
// run, each after a pause. Headless always; in a window when $DISPLAY is set (run it under
// xvfb-run). Prints the medians.
//
// idle: starts the program in a window with --startup-delay 0, waits S seconds (default 6) for
// the main menu to settle, then reads the CPU time of all its threads (/proc/PID/task/*/
// schedstat, nanoseconds) over S seconds (default 10) of the menu left untouched. Also reads the
// window process's peak resident memory (VmHWM). Prints the medians of N runs.
//
// Rows are "kind|what|figure|target|verdict" for scripts/bench.sh.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// First content within 1.1x a bare window started in the same run; the menu taking touches no
// later than the start-up screen's 0.3 s fade-out and two frames after that (nothing loads in
// between); an untouched menu at half the best peer's idle cost; a still menu's share of memory.
constexpr double kFirstFrameRatio = 1.1;
constexpr double kFadeOutMs = 300.0;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kIdleCorePercent = 0.3;
constexpr double kStillMenuPssMb = 100.0;

bool hasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

std::int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// `environment` holds "NAME=value" settings for the child only.
pid_t launch(const std::vector<std::string>& args,
             const std::vector<std::string>& environment = {}) {
    const pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& setting : environment) {
            const std::size_t equals = setting.find('=');
            setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
        }
        std::vector<char*> argv;
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        // The program's own output would only slow it down on a terminal.
        if (std::FILE* null = std::fopen("/dev/null", "w")) {
            dup2(fileno(null), STDOUT_FILENO);
            dup2(fileno(null), STDERR_FILENO);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

bool waitFor(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::map<std::string, std::int64_t> readMarks(const std::filesystem::path& file) {
    std::map<std::string, std::int64_t> marks;
    std::ifstream in(file);
    std::string name;
    std::int64_t at = 0;
    while (in >> name >> at) {
        marks[name] = at;
    }
    return marks;
}

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::string listed(const std::vector<double>& values, const char* format) {
    std::string text;
    for (const double v : values) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, format, v);
        if (!text.empty()) {
            text += ' ';
        }
        text += buffer;
    }
    return text;
}

struct Options {
    std::string mode;
    std::string game;
    std::string bare;
    int runs = 5;
    // Past the menu's opening (its entrance and first moments), so idle means still.
    double settleSeconds = 6.0;
    double seconds = 10.0;
};

class TempDir {
public:
    TempDir()
        : path_(std::filesystem::temp_directory_path() /
                ("pemmo-startup-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Milliseconds from just before the fork to each milestone of one start.
std::optional<std::map<std::string, double>> timeOneStart(
    const std::vector<std::string>& args, const std::filesystem::path& marks,
    const std::vector<std::string>& environment) {
    std::filesystem::remove(marks);
    const std::int64_t start = monotonicNs();
    const pid_t pid = launch(args, environment);
    if (pid < 0 || !waitFor(pid)) {
        return std::nullopt;
    }
    std::map<std::string, double> since;
    for (const auto& [name, at] : readMarks(marks)) {
        // Sizes in KiB come as MB; moments as milliseconds since the fork.
        const bool size = name.ends_with("-kb");
        since[name] =
            size ? static_cast<double>(at) / 1024.0 : static_cast<double>(at - start) / 1e6;
    }
    return since;
}

// The medians of each milestone over the counted runs, with every run's figure.
using Series = std::map<std::string, std::vector<double>>;

// One way of starting a program, and the milestones of each of its counted starts.
struct Contender {
    std::vector<std::string> args;
    std::vector<std::string> environment;  // "NAME=value" for the child only
    Series series;
};

// A start that follows another at once finds the X server still busy with the one before
// (whichever program comes after the bare window started 20 to 30 ms later than after a game):
// each start waits this long first, so none pays for its predecessor.
constexpr auto kPauseBeforeStart = std::chrono::milliseconds(500);

// Starts the contenders in turn, run after run, so that a change in the machine's load touches
// all of them alike. Run -1 warms the caches and the data folder and is not counted.
bool timeStarts(std::vector<Contender*> contenders, const std::filesystem::path& marks, int runs) {
    for (int run = -1; run < runs; ++run) {
        for (Contender* contender : contenders) {
            std::this_thread::sleep_for(kPauseBeforeStart);
            const auto since = timeOneStart(contender->args, marks, contender->environment);
            if (!since || since->empty()) {
                std::cerr << "pemmo_startup_bench: " << contender->args[0]
                          << " failed or wrote no marks\n";
                return false;
            }
            if (run >= 0) {
                for (const auto& [name, ms] : *since) {
                    contender->series[name].push_back(ms);
                }
            }
        }
    }
    return true;
}

void row(const std::string& what, const std::vector<double>& values, const std::string& target,
         std::optional<bool> pass) {
    std::printf("startup|%s (runs: %s)|%.0f ms|%s|%s\n", what.c_str(),
                listed(values, "%.0f").c_str(), median(values), target.c_str(),
                !pass   ? "-"
                : *pass ? "pass"
                        : "MISS");
    std::fflush(stdout);
}

int startup(const Options& options) {
    TempDir temp;
    const auto marks = temp.path() / "marks.txt";
    const auto gameArgs = [&](bool headless) {
        std::vector<std::string> args{options.game,
                                      "--frames",
                                      "90",
                                      "--seed",
                                      "1",
                                      "--data-dir",
                                      (temp.path() / "data").string(),
                                      "--startup-delay",
                                      "0",
                                      "--marks",
                                      marks.string()};
        if (headless) {
            args.push_back("--headless");
        }
        return args;
    };

    Contender headless{gameArgs(true), {}, {}};
    if (!timeStarts({&headless}, marks, options.runs)) {
        return 1;
    }
    row("headless: first frame of \"StartUp\"", headless.series["first-frame"], "-", std::nullopt);
    row("headless: first interactive frame of \"MainMenu\", delay 0",
        headless.series["menu-interactive"], "-", std::nullopt);

    if (!hasDisplay()) {
        std::cerr << "pemmo_startup_bench: no $DISPLAY, so no window figures (use xvfb-run)\n";
        return 0;
    }
    Contender bare{{options.bare, marks.string()}, {}, {}};
    Contender window{gameArgs(false), {}, {}};
    // This machine has no sound card: SDL tries its audio drivers before it falls back. With
    // SDL's dummy driver chosen up front, what start-up costs where a device opens at once.
    Contender noProbe{gameArgs(false), {"SDL_AUDIODRIVER=dummy"}, {}};
    if (!timeStarts({&bare, &window, &noProbe}, marks, options.runs)) {
        return 1;
    }
    const double reference = median(bare.series["first-frame"]);
    std::printf(
        "memory|window: peak resident memory of the bare SDL2 window (the window and GL "
        "driver's share; runs: %s)|%.1f MB|-|-\n",
        listed(bare.series["peak-kb"], "%.1f").c_str(), median(bare.series["peak-kb"]));
    row("window: bare SDL2 window, first frame (the reference)", bare.series["first-frame"], "-",
        std::nullopt);
    char limit[64];
    std::snprintf(limit, sizeof limit, "< %.0f ms (%.1fx bare)", reference * kFirstFrameRatio,
                  kFirstFrameRatio);
    row("window: first frame of \"StartUp\"", window.series["first-frame"], limit,
        median(window.series["first-frame"]) < reference * kFirstFrameRatio);
    const double interactiveMs = median(window.series["first-frame"]) + kFadeOutMs + 2 * kFrameMs;
    std::snprintf(limit, sizeof limit, "<= %.0f ms (first + fade + 2 frames)", interactiveMs);
    row("window: first interactive frame of \"MainMenu\", delay 0",
        window.series["menu-interactive"], limit,
        median(window.series["menu-interactive"]) <= interactiveMs);
    row("window: \"MainMenu\" settled (its 0.3 s fade-in over), delay 0",
        window.series["menu-settled"], "-", std::nullopt);
    row("window, no sound-card probing (SDL_AUDIODRIVER=dummy): first frame",
        noProbe.series["first-frame"], "-", std::nullopt);
    row("window, no sound-card probing (SDL_AUDIODRIVER=dummy): interactive \"MainMenu\"",
        noProbe.series["menu-interactive"], "-", std::nullopt);
    return 0;
}

// CPU nanoseconds of every live thread of the process.
std::optional<std::int64_t> processCpuNs(pid_t pid) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code ec;
    std::int64_t total = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
        std::ifstream in(task.path() / "schedstat");
        std::int64_t ran = 0;
        if (in >> ran) {
            total += ran;
        }
    }
    if (ec) {
        return std::nullopt;
    }
    return total;
}

// Times the main thread gave up the processor (sleeps, waits) or was made to: at rest, about
// one per frame when the loop sleeps between frames; far more if it spins on short waits.
std::optional<double> mainThreadSwitches(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
    std::string line;
    double total = 0.0;
    int found = 0;
    while (std::getline(in, line)) {
        if (line.find("ctxt_switches:") != std::string::npos) {
            std::istringstream fields(line.substr(line.find(':') + 1));
            double count = 0.0;
            fields >> count;
            total += count;
            ++found;
        }
    }
    if (found != 2) {
        return std::nullopt;
    }
    return total;
}

// A "Name:   123 kB" line of one of the process's /proc files, in MB.
std::optional<double> procFieldMb(pid_t pid, const std::string& file, const std::string& name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(name, 0) == 0) {
            std::istringstream fields(line.substr(name.size()));
            double kb = 0.0;
            fields >> kb;
            return kb / 1024.0;
        }
    }
    return std::nullopt;
}

std::optional<double> peakResidentMb(pid_t pid) {
    return procFieldMb(pid, "status", "VmHWM:");
}

// The process's proportional share of the memory it maps (shared libraries split among their
// users), which is what it costs a device with other programs running.
std::optional<double> proportionalMb(pid_t pid) {
    return procFieldMb(pid, "smaps_rollup", "Pss:");
}

void sleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

int idle(const Options& options) {
    if (!hasDisplay()) {
        std::cerr << "pemmo_startup_bench: idle needs a window; run it under xvfb-run\n";
        return 1;
    }
    TempDir temp;
    std::vector<double> percents;
    std::vector<double> peaks;
    std::vector<double> shares;
    std::vector<double> wakeUps;
    for (int run = 0; run < options.runs; ++run) {
        const pid_t pid = launch({options.game, "--seed", "1", "--data-dir",
                                  (temp.path() / "data").string(), "--startup-delay", "0"});
        if (pid < 0) {
            return 1;
        }
        sleepSeconds(options.settleSeconds);
        const auto before = processCpuNs(pid);
        const auto switchesBefore = mainThreadSwitches(pid);
        const std::int64_t from = monotonicNs();
        sleepSeconds(options.seconds);
        const auto after = processCpuNs(pid);
        const auto switchesAfter = mainThreadSwitches(pid);
        const std::int64_t to = monotonicNs();
        const auto peak = peakResidentMb(pid);
        const auto share = proportionalMb(pid);
        kill(pid, SIGTERM);
        const bool clean = waitFor(pid);
        if (!before || !after || !switchesBefore || !switchesAfter || !peak || !share || !clean) {
            std::cerr << "pemmo_startup_bench: the program ended before the measurement did\n";
            return 1;
        }
        percents.push_back(100.0 * static_cast<double>(*after - *before) /
                           static_cast<double>(to - from));
        peaks.push_back(*peak);
        shares.push_back(*share);
        wakeUps.push_back((*switchesAfter - *switchesBefore) * 1e9 /
                          static_cast<double>(to - from));
    }
    const double percent = median(percents);
    std::printf(
        "idle|window: \"MainMenu\" untouched, CPU of one core, all threads (runs: %s)|"
        "%.2f %%|<= %.1f %%|%s\n",
        listed(percents, "%.2f").c_str(), percent, kIdleCorePercent,
        percent <= kIdleCorePercent ? "pass" : "MISS");
    std::printf(
        "idle|window: \"MainMenu\" untouched, main thread's switches per second, about one a "
        "frame when it sleeps between frames (runs: %s)|%.0f /s|-|-\n",
        listed(wakeUps, "%.0f").c_str(), median(wakeUps));
    std::printf(
        "memory|window: peak resident memory of the program showing \"MainMenu\" "
        "(runs: %s)|%.1f MB|-|-\n",
        listed(peaks, "%.1f").c_str(), median(peaks));
    const double share = median(shares);
    std::printf(
        "memory|window: proportional memory (PSS) of the still \"MainMenu\" (runs: %s)|%.1f "
        "MB|<= %.0f MB|%s\n",
        listed(shares, "%.1f").c_str(), share, kStillMenuPssMb,
        share <= kStillMenuPssMb ? "pass" : "MISS");
    return 0;
}

bool parse(int argc, char** argv, Options& options) {
    if (argc < 2) {
        return false;
    }
    options.mode = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const std::string value = argv[i + 1];
        if (arg == "--game") {
            options.game = value;
        } else if (arg == "--bare") {
            options.bare = value;
        } else if (arg == "--runs") {
            options.runs = std::atoi(value.c_str());
        } else if (arg == "--settle") {
            options.settleSeconds = std::atof(value.c_str());
        } else if (arg == "--seconds") {
            options.seconds = std::atof(value.c_str());
        } else {
            return false;
        }
    }
    if (argc % 2 != 0 || options.game.empty() || options.runs < 1) {
        return false;
    }
    return options.mode == "idle" || (options.mode == "startup" && !options.bare.empty());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << "usage: pemmo_startup_bench startup --game PEMMO --bare BARE [--runs N]\n"
                     "       pemmo_startup_bench idle --game PEMMO [--runs N] [--settle S] "
                     "[--seconds S]\n";
        return 2;
    }
    return options.mode == "startup" ? startup(options) : idle(options);
}
