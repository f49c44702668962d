// pemmo-kill-test: the sticker store against kill -9. A child process awards stickers as fast as
// it can, saving after each one, and says so after each save; the parent kills it with SIGKILL at
// a random moment (often in the middle of a save), starts a new child on the same data folder and
// checks that every award the dead child had reported as saved is there, that nothing else came
// in but the award under way, that no damaged file was set aside and no leftover of the killed
// writes piles up, and that the data folder's lock went with the dead child.
//
//   pemmo-kill-test [--kills N] [--seed S] [--dir DIR]
//
// ctest runs a few hundred kills; scripts/kill-test.sh runs thousands.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/DataFolderLock.h"
#include "stickers/StickersManager.h"

namespace {

constexpr const char* kNames[] = {"car-a", "car-b", "book-a", "book-b", "house-a", "chase-a"};
constexpr std::size_t kStickers = std::size(kNames);
constexpr int kExitLocked = 3;

std::string catalogue() {
    std::string text = R"({"Stickers":[)";
    for (std::size_t i = 0; i < kStickers; ++i) {
        text += std::string(i == 0 ? "" : ",") + R"({"name":")" + kNames[i] +
                R"(","sprite":"stickers_)" + std::to_string(i + 1) + R"("})";
    }
    return text + "]}";
}

void say(const std::string& line) {
    const std::string text = line + "\n";
    // Unbuffered: what was said before the kill has reached the pipe.
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) {
            ::_exit(1);
        }
        done += static_cast<std::size_t>(n);
    }
}

// The child: load, report what was found, then award sticker (total mod 6) over and over.
int child(const std::filesystem::path& dir) {
    platform::Log::setEcho(false);
    platform::DataFolderLock::Outcome outcome{};
    std::string message;
    const auto lock = platform::DataFolderLock::take(dir / "data", outcome, message);
    if (!lock) {
        say("locked " + message);
        return kExitLocked;
    }
    platform::EngineConfig config;
    config.assetDir = dir / "assets";
    config.dataDir = dir / "data";
    platform::Engine engine(config);
    stickers::StickersManager& manager = stickers::StickersManager::Instance();
    std::int64_t total = 0;
    std::string amounts;
    for (const char* name : kNames) {
        const int amount = manager.GetStickerAmount(name);
        total += amount;
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on " " + text.
        amounts += ' ';
        amounts += std::to_string(amount);
    }
    const std::size_t leftovers = platform::AtomicFile::leftovers(manager.savegameFilepath).size();
    say("ready " + std::to_string(total) + amounts + " leftovers " + std::to_string(leftovers));
    for (;;) {
        say("begin");
        manager.IncreaseStickerAmount(kNames[static_cast<std::size_t>(total) % kStickers]);
        if (manager.hasUnsavedProgress()) {
            say("failed");
            return 1;
        }
        ++total;
        say("saved " + std::to_string(total));
    }
}

struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string buffer;
    std::vector<std::string> lines;
};

std::optional<Child> start(const char* self, const std::filesystem::path& dir) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        return std::nullopt;
    }
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::execl("/proc/self/exe", self, "--child", dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    return Child{pid, pipeFds[0], {}, {}};
}

// Reads what the child said, waiting at most `timeoutMs`; false once the pipe is closed.
bool readLines(Child& child, int timeoutMs) {
    pollfd fd{child.out, POLLIN, 0};
    if (::poll(&fd, 1, timeoutMs) <= 0) {
        return true;
    }
    char data[4096];
    const ssize_t n = ::read(child.out, data, sizeof data);
    if (n <= 0) {
        return false;
    }
    child.buffer.append(data, static_cast<std::size_t>(n));
    for (std::size_t end; (end = child.buffer.find('\n')) != std::string::npos;) {
        child.lines.push_back(child.buffer.substr(0, end));
        child.buffer.erase(0, end + 1);
    }
    return true;
}

std::int64_t nowMicros() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

bool parseNumber(std::string_view text, std::uint64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Checks a child's "ready" line against what the children before it reported as saved.
std::string checkReady(const std::string& line, std::int64_t saved, bool underWay,
                       std::int64_t& total) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    if (word != "ready") {
        return "the child said \"" + line + "\" instead of what it found";
    }
    in >> total;
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < kStickers; ++i) {
        std::int64_t amount = -1;
        in >> amount;
        // Awards go round the stickers in turn, so the total says what each must hold.
        const std::int64_t expected =
            total / static_cast<std::int64_t>(kStickers) +
            (static_cast<std::int64_t>(i) < total % static_cast<std::int64_t>(kStickers) ? 1 : 0);
        if (amount != expected) {
            return "sticker " + std::string(kNames[i]) + " holds " + std::to_string(amount) +
                   " after " + std::to_string(total) + " awards, not " + std::to_string(expected);
        }
        sum += amount;
    }
    std::size_t leftovers = 0;
    in >> word >> leftovers;
    if (sum != total) {
        return "the amounts do not add up";
    }
    if (total < saved) {
        return std::to_string(saved - total) + " stickers lost: " + std::to_string(saved) +
               " were saved, " + std::to_string(total) + " loaded";
    }
    if (total > saved + (underWay ? 1 : 0)) {
        return std::to_string(total) + " awards loaded, but only " + std::to_string(saved) +
               " were saved" + (underWay ? " and one was under way" : "");
    }
    if (leftovers != 0) {
        return std::to_string(leftovers) + " leftovers of killed saves are still there";
    }
    return {};
}

int parent(const char* self, std::uint64_t kills, std::uint64_t seed, std::filesystem::path dir) {
    const bool ownDir = dir.empty();
    if (ownDir) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pemmo-kill-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "pemmo-kill-test: cannot make a scratch folder\n";
            return 1;
        }
        dir = pattern;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir / "data", ec);
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_directories(dir / "assets" / "data");
    std::ofstream(dir / "assets" / "data" / "StickersList.json") << catalogue();

    platform::Random random(seed);
    std::int64_t saved = 0;
    bool underWay = false;
    std::uint64_t midSave = 0;
    const auto fail = [&dir](const std::string& why, std::uint64_t kill) {
        std::cerr << "pemmo-kill-test: after kill " << kill << ": " << why
                  << "\n  its data folder is kept: " << (dir / "data").string() << "\n";
        return 1;
    };
    for (std::uint64_t kill = 0; kill <= kills; ++kill) {
        std::optional<Child> c = start(self, dir);
        if (!c) {
            return fail("cannot start a child", kill);
        }
        // What it found, within half a minute.
        const std::int64_t deadline = nowMicros() + 30000000;
        while (c->lines.empty() && nowMicros() < deadline && readLines(*c, 100)) {
        }
        if (c->lines.empty()) {
            ::kill(c->pid, SIGKILL);
            ::waitpid(c->pid, nullptr, 0);
            return fail("the child never said what it found", kill);
        }
        std::int64_t total = 0;
        if (std::string why = checkReady(c->lines.front(), saved, underWay, total); !why.empty()) {
            ::kill(c->pid, SIGKILL);
            ::waitpid(c->pid, nullptr, 0);
            return fail(why, kill);
        }
        saved = total;
        if (kill == kills) {
            ::kill(c->pid, SIGKILL);
            ::waitpid(c->pid, nullptr, 0);
            ::close(c->out);
            break;
        }
        // Let it save a few times, then kill it a moment later, anywhere in what it does.
        const std::size_t saves = static_cast<std::size_t>(random.range(0, 4));
        while (c->lines.size() < 1 + 2 * saves && readLines(*c, 1000)) {
        }
        const std::int64_t wait = random.range(0, 1500);
        for (const std::int64_t until = nowMicros() + wait; nowMicros() < until;) {
        }
        ::kill(c->pid, SIGKILL);
        while (readLines(*c, 1000)) {
        }
        int status = 0;
        ::waitpid(c->pid, &status, 0);
        ::close(c->out);
        if (!WIFSIGNALED(status)) {
            const std::string last = c->lines.empty() ? "" : c->lines.back();
            return fail("the child ended by itself (\"" + last + "\")", kill);
        }
        underWay = false;
        for (const std::string& line : c->lines) {
            std::uint64_t n = 0;
            if (line.rfind("saved ", 0) == 0 && parseNumber(std::string_view(line).substr(6), n)) {
                saved = static_cast<std::int64_t>(n);
                underWay = false;
            } else if (line == "begin") {
                underWay = true;
            }
        }
        midSave += underWay ? 1 : 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "data")) {
            const std::string name = entry.path().filename().string();
            if (name.find(".corrupt") != std::string::npos) {
                return fail("a damaged save file was set aside: " + name, kill);
            }
        }
    }
    std::cout << "pemmo-kill-test: " << kills << " kills (" << midSave
              << " in the middle of a save), " << saved << " stickers saved, none lost"
              << std::endl;
    if (ownDir) {
        std::filesystem::remove_all(dir, ec);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--child") {
        return child(args[1]);
    }
    std::uint64_t kills = 300;
    std::uint64_t seed = 1;
    std::filesystem::path dir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--kills" && hasValue && parseNumber(args[i + 1], kills)) {
            ++i;
        } else if (args[i] == "--seed" && hasValue && parseNumber(args[i + 1], seed)) {
            ++i;
        } else if (args[i] == "--dir" && hasValue) {
            dir = args[++i];
        } else {
            std::cerr << "usage: pemmo-kill-test [--kills N] [--seed S] [--dir DIR]\n";
            return 2;
        }
    }
    // The children's pipe may close under a write; that is their death, not ours.
    ::signal(SIGPIPE, SIG_IGN);
    return parent(argv[0], kills, seed, dir);
}
