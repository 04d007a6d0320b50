// The options of PELKO100.EXE.
#include "platform/sdl/window_options.h"

#include <charconv>
#include <string_view>
#include <utility>

namespace pelko {

namespace {

// Upper bound for either side of a --window size.
constexpr int kLargestSide = 16384;

// A side of "WxH": digits only, 1 .. kLargestSide.
bool ParseSide(std::string_view text, int& side) {
    // Five digits already reach the bound, so longer text is refused before conversion; empty text
    // is refused too.
    if (text.empty() || text.size() > 5) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), side);
    // The number must take the whole text, so "12a" fails; a leading minus converts but fails the
    // range check.
    return ec == std::errc() && end == text.data() + text.size() && side >= 1 && side <= kLargestSide;
}

bool ParseSize(std::string_view text, int& w, int& h) {
    // Splits at the first x or X: "1280x960" gives "1280" and "960", while "1280x960x2" fails
    // because "960x2" is not all digits. The width may already be written when the height then
    // fails.
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    return ParseSide(text.substr(0, x), w) && ParseSide(text.substr(x + 1), h);
}

CommandLine UsageError(std::string error) {
    CommandLine line;
    line.action = CommandAction::kUsageError;
    line.error = std::move(error);
    return line;
}

}  // namespace

// Arguments are taken in order, so whichever comes first wins: "--help --bogus" gives help, but
// "--bogus --help" gives a usage error. A repeated option overrides the earlier one.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.action = CommandAction::kHelp;
            return line;
        }
        if (arg == "--version") {
            line.action = CommandAction::kVersion;
            return line;
        }
        if (arg == "--fullscreen") {
            line.window.fullscreen = true;
        } else if (arg == "--integer-scale") {
            line.window.integerScale = true;
        } else if (arg == "--window" || arg.starts_with("--window=")) {
            std::string size;
            if (arg == "--window") {
                if (i + 1 == args.size()) return UsageError("--window needs a size, such as 1280x960");
                size = args[++i];
            } else {
                // Nine is the length of "--window=", so the size is whatever follows it.
                size = arg.substr(9);
            }
            if (!ParseSize(size, line.window.width, line.window.height))
                return UsageError("not a window size: " + size + " (such as 1280x960)");
        } else if (arg == "--record" || arg == "--play" || arg == "--settings") {
            // Only a missing or empty next argument is refused; any other is taken as the file, so
            // "--record --play" records to a file named "--play".
            if (i + 1 == args.size() || args[i + 1].empty()) return UsageError(arg + " needs a file");
            (arg == "--record" ? line.recordPath : arg == "--play" ? line.playPath : line.settingsPath) = args[++i];
        } else if (arg == "--reset-settings") {
            line.resetSettings = true;
        } else {
            return UsageError("unknown option: " + arg);
        }
    }
    // Checked after the loop so that the two are refused in either order.
    if (!line.recordPath.empty() && !line.playPath.empty()) return UsageError("--record and --play do not go together");
    return line;
}

// The command line can only turn fullscreen and whole multiples on, never off. A size replaces the
// file's only when both sides are positive, so options that name no size (0 x 0) keep the file's
// size.
WindowSettings WithOptions(WindowSettings fromFile, const WindowOptions& options) {
    if (options.fullscreen) fromFile.fullscreen = true;
    if (options.width > 0 && options.height > 0) {
        fromFile.width = options.width;
        fromFile.height = options.height;
    }
    if (options.integerScale) fromFile.integerScale = true;
    return fromFile;
}

std::string UsageLine(const std::string& program) {
    return "usage: " + program +
           " [--fullscreen] [--window WxH] [--integer-scale] [--settings FILE] [--reset-settings] "
           "[--record FILE | --play FILE] [--help] [--version]";
}

std::string HelpText() {
    return UsageLine() +
           "\n"
           "Plays PELKO100 in a window; run it in the folder that holds PELKO100.DAT.\n" +
           OptionLines();
}

std::string OptionLines() {
    return "  --fullscreen     start fullscreen (F11 or Alt+Enter switches)\n"
           "  --window WxH     open the window W x H pixels large\n"
           "  --integer-scale  show the picture only at whole multiples, with black borders\n"
           "  --settings FILE  keep the settings in FILE instead of ~/.config/pelko100/settings.ini\n"
           "  --reset-settings start from the default settings (and keep those)\n"
           "  --record FILE    write a recording of the run to FILE\n"
           "  --play FILE      play the recording FILE back (Esc stops it; the score table is left alone)\n"
           "  --help           show this help and end\n"
           "  --version        show the version and end\n";
}

}  // namespace pelko
