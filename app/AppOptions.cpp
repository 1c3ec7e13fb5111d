/*
 * Turns the command line into an AppOptions in one pass from left to right, so a repeated option
 * keeps its last value. Options with a value take the argument that follows them, and numbers,
 * sizes and dates must parse before they are stored. The first bad argument ends the parse with no
 * result and exit code 2. Help also gives no result but exit code 0, which is why the caller
 * returns the exit code it was handed. Whether a named file or scene exists is checked later, when
 * the app starts.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/App.h"
#include "engine/driver/ScriptSteps.h"

namespace {
// The text is a printf format whose one argument is the program name, so a literal percent sign in
// it has to be doubled. The defaults it quotes are typed by hand and have to follow those in
// AppOptions.
void PrintUsage(const std::string& program, FILE* out) {
    std::fprintf(
        out,
        "Usage: %s [options]\n"
        "  --headless                 run without a window (fixed 1/60 s frames)\n"
        "  --frames N                 run N frames and exit (without --script)\n"
        "  --seed N                   seed the random source\n"
        "  --data-dir DIR             where saves live (default $XDG_DATA_HOME/serolin)\n"
        "  --now \"YYYY-MM-DD HH:MM:SS\" start the wall clock at this local time\n"
        "  --script FILE              run a script of steps, then exit\n"
        "  --screenshot-dir DIR       where screenshot steps write (default DATA_DIR/shots)\n"
        "  --script-timeout SECONDS   real-time limit of a script (default 600)\n"
        "  --scene KEY                start in this scene instead of the default\n"
        "  --remote-config FILE       remote-configuration values (default DATA_DIR/remote_config.json)\n"
        "  --window-size WxH          the window's size at start (default 540x960)\n"
        "  --frame-log FILE           write each window frame's start and length (benchmarks)\n"
        "  --list-scenes              print the registered scene keys, one a line, and exit\n"
        "  --verbose                  print the game's diagnostic log to stderr (developers)\n"
        "  --help                     this text\n",
        program.c_str());
}

// Accepts the text only when strtod consumed all of it: "10s" stops at the "s" and is refused.
// `out` is written on success alone.
bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // "inf" and "1e999" read as infinity: no limit at all is not a number of seconds.
    if (*end != '\0' || !(v > 0) || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// "540x960": two whole numbers from 1 to 16384.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    if (!engine::ParseIntArg(text.substr(0, x), w) || !engine::ParseIntArg(text.substr(x + 1), h))
        return false;
    // The range is checked while the values are still long long, so the casts to int below cannot
    // change them.
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
}  // namespace

std::optional<AppOptions> ParseAppOptions(int argc, char** argv, int& exitCode, const std::string& program) {
    AppOptions options;
    exitCode = 0;
    // Returns an empty optional so that a branch can report, set the exit code and leave in one
    // statement.
    auto fail = [&](const std::string& message) -> std::optional<AppOptions> {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program.c_str(), message.c_str(), program.c_str());
        exitCode = 2;
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves the loop's own index on, so the value is not read again as an option. It takes the
        // next argument whatever it looks like, and returns false at the end of the line.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            PrintUsage(program, stdout);
            exitCode = 0;
            return std::nullopt;
        } else if (arg == "--list-scenes") {
            options.listScenes = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            // `n` is set only by a successful parse, and the order of the || tests keeps it from
            // being read before that. Zero is allowed: the run then ends before its first frame.
            long long n;
            if (!value(v) || !engine::ParseIntArg(v, n) || n < 0)
                return fail("--frames needs a whole number >= 0");
            options.frames = n;
        } else if (arg == "--seed") {
            long long n;
            if (!value(v) || !engine::ParseIntArg(v, n) || n < 0)
                return fail("--seed needs a whole number >= 0");
            options.seed = static_cast<unsigned long long>(n);
        } else if (arg == "--data-dir") {
            // An empty value is refused because an empty dataDir means "use the default directory"
            // to the app.
            if (!value(v) || v.empty()) return fail("--data-dir needs a directory");
            options.dataDir = v;
        } else if (arg == "--now") {
            if (!value(v)) return fail("--now needs a date-time \"YYYY-MM-DD HH:MM:SS\"");
            auto parsed = engine::DateTime::Parse(v);
            if (!parsed) return fail("--now: '" + v + "' is not a date-time \"YYYY-MM-DD HH:MM:SS\"");
            options.now = parsed;
        } else if (arg == "--script") {
            if (!value(v) || v.empty()) return fail("--script needs a file");
            options.scriptFile = v;
        } else if (arg == "--screenshot-dir") {
            if (!value(v) || v.empty()) return fail("--screenshot-dir needs a directory");
            options.screenshotDir = v;
        } else if (arg == "--script-timeout") {
            if (!value(v) || !ParseSeconds(v, options.scriptTimeoutSeconds))
                return fail("--script-timeout needs a number of seconds > 0");
        } else if (arg == "--remote-config") {
            if (!value(v) || v.empty()) return fail("--remote-config needs a JSON file");
            options.remoteConfigFile = v;
        } else if (arg == "--scene") {
            if (!value(v) || v.empty()) return fail("--scene needs a scene key");
            options.firstScene = v;
        } else if (arg == "--window-size") {
            if (!value(v) || !ParseWindowSize(v, options.windowWidth, options.windowHeight))
                return fail("--window-size needs WIDTHxHEIGHT, e.g. 1080x1920");
        } else if (arg == "--frame-log") {
            if (!value(v) || v.empty()) return fail("--frame-log needs a file");
            options.frameLogFile = v;
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    return options;
}
