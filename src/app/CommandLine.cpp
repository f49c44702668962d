/*
 * Turns the argument list into an Options value in one pass from left to right and stops at the
 * first mistake, with a message in `error` and no options returned. Each argument is compared with
 * the known names; an option that takes a value pulls in the argument after it, and the small
 * parse helpers turn that text into numbers. A repeated option simply overwrites its earlier
 * value, so the last one wins. `--help` and `--version` just set flags: later arguments are still
 * checked, and acting on the flags is left to the caller.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// The whole text has to be digits: from_chars takes no leading space or sign here, `ptr == end`
// turns down "12x", and a number beyond 64 bits comes back as an error. For "12x" `value` already
// holds 12 when false is returned, so callers must not use it after a failure.
bool parseCount(const std::string& text, std::uint64_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Splits at the first lower-case 'x'. "1280x800" gives 1280 and 800, while "1280x800x2" leaves
// "800x2" for the height and fails. `width` and `height` are written only when both halves are
// good.
bool parseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    std::uint64_t w = 0;
    std::uint64_t h = 0;
    if (!parseCount(text.substr(0, x), w) || !parseCount(text.substr(x + 1), h)) {
        return false;
    }
    // Tested while still 64 bits wide, so the casts to int below cannot cut off a large number.
    if (w < 64 || h < 64 || w > 16384 || h > 16384) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool parseSeconds(const std::string& text, float& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan" as floats; isfinite keeps them from becoming a delay.
    return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(value) &&
           value >= 0.0f;
}

}  // namespace

// The defaults in this text are typed in, not taken from Options, so a new default for `width` or
// `height` has to be repeated here.
std::string CommandLine::usage() {
    return "Usage: pemmo [options]\n"
           "\n"
           "  --help             show this text and exit\n"
           "  --version          show the version and exit\n"
           "  --headless         run without a window or sound, with a fixed frame time\n"
           "  --frames N         stop after N frames (headless default: 600)\n"
           "  --seed N           seed the random numbers (default: from the clock)\n"
           "  --window WxH       window or screen size in pixels (default: 1280x800)\n"
           "  --fullscreen       fill the screen\n"
           "  --scene NAME       start in the named scene instead of the start-up scene\n"
           "  --data-dir DIR     keep progress and preferences in DIR\n"
           "  --log-file FILE    also write the log to FILE\n"
           "  --replay FILE      play the touches scripted in FILE (see README)\n"
           "  --screenshot FILE  write the last frame to FILE as a PNG image\n"
           "  --startup-delay S  wait S seconds on the start-up screen (default: 2.2)\n"
           "  --marks FILE       write when the first frame and the main menu were ready\n"
           "  --verbose          show every log line on the console, not only warnings and\n"
           "                     errors (the log file and the log viewer always get all)\n";
}

std::optional<Options> CommandLine::parse(std::span<const std::string> args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` on to the value, so the loop's own step lands on the next option: in
        // {"--frames", "10", "--headless"} `i` goes from 0 to 1 here and then to 2. The value may
        // look like an option itself: "--scene --headless" names a scene "--headless".
        const auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            // An empty name is a mistake (an unset variable in a script), never "the default":
            // an empty --data-dir would otherwise play on the real progress.
            if (out.empty()) {
                error = arg + " needs a value, not an empty one";
                return false;
            }
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--frames") {
            std::uint64_t n = 0;
            if (!value(text)) {
                return std::nullopt;
            }
            // parseCount accepts 0, so a run of no frames is turned down here; a seed of 0 below
            // is fine.
            if (!parseCount(text, n) || n == 0) {
                error = "--frames needs a whole number of frames from 1, not \"" + text + "\"";
                return std::nullopt;
            }
            options.frames = n;
        } else if (arg == "--seed") {
            std::uint64_t n = 0;
            if (!value(text)) {
                return std::nullopt;
            }
            if (!parseCount(text, n)) {
                error = "--seed needs a whole number, not \"" + text + "\"";
                return std::nullopt;
            }
            options.seed = n;
        } else if (arg == "--window") {
            if (!value(text)) {
                return std::nullopt;
            }
            if (!parseSize(text, options.width, options.height)) {
                error = "--window needs a size like 1280x800 (64 to 16384 pixels), not \"" + text +
                        "\"";
                return std::nullopt;
            }
        } else if (arg == "--scene") {
            // Read straight into the options. On failure a half-filled Options is thrown away with
            // the return, so no caller sees it.
            if (!value(options.scene)) {
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            if (!value(text)) {
                return std::nullopt;
            }
            options.dataDir = text;
        } else if (arg == "--log-file") {
            if (!value(text)) {
                return std::nullopt;
            }
            options.logFile = text;
        } else if (arg == "--replay") {
            if (!value(text)) {
                return std::nullopt;
            }
            options.replayFile = text;
        } else if (arg == "--screenshot") {
            if (!value(text)) {
                return std::nullopt;
            }
            options.screenshotFile = text;
        } else if (arg == "--startup-delay") {
            if (!value(text)) {
                return std::nullopt;
            }
            float seconds = 0.0f;
            if (!parseSeconds(text, seconds)) {
                error = "--startup-delay needs a number of seconds from 0, not \"" + text + "\"";
                return std::nullopt;
            }
            // Zero is stored as a value of its own, "do not wait", which differs from leaving the
            // field empty.
            options.startupDelay = seconds;
        } else if (arg == "--marks") {
            if (!value(text)) {
                return std::nullopt;
            }
            options.marksFile = text;
        } else {
            // Options and values are separate arguments, so "--frames=10" ends up here too, as
            // does a stray word without dashes.
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace app
