// The settings file's syntax: "# comments", "[section]" headers, "name = value" lines.
#include "platform/parts/settings.h"

#include <charconv>
#include <functional>
#include <optional>
#include <utility>

#include "platform/parts/key_names.h"

namespace pelko {

namespace {

// Strips spaces, tabs and carriage returns from both ends, so a file with CRLF line ends reads the
// same as one with LF ends.
std::string_view Trim(std::string_view s) {
    const auto notSpace = [](char c) { return c != ' ' && c != '\t' && c != '\r'; };
    while (!s.empty() && !notSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && !notSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Splits a value at its commas and trims each item, so " Space , LeftCtrl" gives "Space" and
// "LeftCtrl". An empty or all-blank value gives no items, which is how "name =" clears a binding.
// Otherwise every comma starts a new item, so "A,,B" yields an empty item between the two.
std::vector<std::string_view> SplitList(std::string_view value) {
    std::vector<std::string_view> items;
    if (Trim(value).empty()) return items;
    size_t from = 0;
    for (;;) {
        const size_t comma = value.find(',', from);
        // When no comma is left, substr to npos takes the rest of the value as the last item.
        items.push_back(
            Trim(value.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from)));
        if (comma == std::string_view::npos) return items;
        from = comma + 1;
    }
}

// Accepts only a decimal number in [lo, hi] that fills `text` exactly. "1280" gives 1280, but
// "12a", " 5" and "+5" are refused: from_chars takes no blanks and no sign but '-', and a leftover
// character leaves `end` short of the text's end.
std::optional<int> WholeNumber(std::string_view text, int lo, int hi) {
    int n = 0;
    // Text longer than six characters is refused before parsing; six is just room for -65535, the
    // widest value any caller here allows.
    if (text.empty() || text.size() > 6) return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n < lo || n > hi) return std::nullopt;
    return n;
}

// Only the exact, lower-case words match: "yes" gives true, but "Yes" or "y" gives nothing, and
// the caller reports it.
std::optional<bool> YesNo(std::string_view text) {
    for (const char* yes : {"yes", "true", "on", "1"})
        if (text == yes) return true;
    for (const char* no : {"no", "false", "off", "0"})
        if (text == no) return false;
    return std::nullopt;
}

const char* YesNoText(bool b) { return b ? "yes" : "no"; }

constexpr int kLargestSide = 16384, kFarthest = 65535;

// Only the width decides: 1280 by 960 gives "1280x960", and a width of 0 gives "auto".
std::string SizeText(const WindowSettings& w) {
    return w.width > 0 ? std::to_string(w.width) + "x" + std::to_string(w.height) : "auto";
}
// Gives "100,80" for x 100 and y 80 when placed, and "centered" otherwise, whatever x and y hold.
std::string PositionText(const WindowSettings& w) {
    return w.placed ? std::to_string(w.x) + "," + std::to_string(w.y) : "centered";
}

// One line's setting: applies `value` to the settings, or returns what is wrong with it
// ("volume: 'loud' is not a whole number from 0 to 100") and leaves them as they were.
using Apply = std::function<std::string(std::string_view value, Settings& s)>;

// One setting the file may hold, found by its section and name. byDefault uses the same text
// helpers as WriteSettings, so it can be fed back through apply.
struct Entry {
    const char* section;
    std::string name;
    Apply apply;
    std::string byDefault;  // the default value as the file writes it
};

// Builds the table of every setting: two per function (one under [keys] and one under [pad], both
// with the function's name), then the volume and the window settings. Each default comes from a
// default-constructed Settings, so it follows that struct's initializers.
std::vector<Entry> Entries() {
    std::vector<Entry> entries;
    const Settings defaults;
    for (int i = 0; i < kActions; ++i) {
        const auto action = static_cast<Action>(i);
        const std::string name(ActionName(action));
        entries.push_back({"keys", name,
                           [action, name](std::string_view value, Settings& s) -> std::string {
                               // The whole list is checked before anything is stored, so one
                               // unknown name leaves the function's keys as they were. An empty
                               // value stores an empty list.
                               std::vector<int> list;
                               for (std::string_view item : SplitList(value)) {
                                   const auto position = KeyPositionFromName(item);
                                   if (!position) return name + ": unknown key '" + std::string(item) + "'";
                                   list.push_back(*position);
                               }
                               // Replaces the function's keys wholesale; nothing is merged with
                               // the earlier list.
                               s.bindings.keys[static_cast<size_t>(action)] = list;
                               return "";
                           },
                           KeyListText(defaults.bindings.KeysOf(action))});
        entries.push_back({"pad", name,
                           [action, name](std::string_view value, Settings& s) -> std::string {
                               std::vector<int> list;
                               for (std::string_view item : SplitList(value)) {
                                   const auto button = PadButtonFromName(item);
                                   if (!button) return name + ": unknown button '" + std::string(item) + "'";
                                   list.push_back(*button);
                               }
                               s.bindings.buttons[static_cast<size_t>(action)] = list;
                               return "";
                           },
                           ButtonListText(defaults.bindings.ButtonsOf(action))});
    }
    entries.push_back({"sound", "volume",
                       [](std::string_view value, Settings& s) -> std::string {
                           const auto n = WholeNumber(value, 0, Settings::kMaxVolume);
                           if (!n) return "volume: '" + std::string(value) + "' is not a whole number from 0 to 100";
                           s.volume = *n;
                           return "";
                       },
                       std::to_string(defaults.volume)});
    entries.push_back({"window", "size",
                       [](std::string_view value, Settings& s) -> std::string {
                           // "auto" sets both sides to 0, so the size is picked from the desktop.
                           if (value == "auto") {
                               s.window.width = s.window.height = 0;
                               return "";
                           }
                           // Either x or X separates the sides. The sides are not trimmed, so
                           // "1280x960" passes but "1280 x 960" is refused; a value with no
                           // separator is refused too.
                           const size_t x = value.find_first_of("xX");
                           const auto w = x == std::string_view::npos
                                              ? std::nullopt
                                              : WholeNumber(value.substr(0, x), 1, kLargestSide);
                           const auto h = x == std::string_view::npos
                                              ? std::nullopt
                                              : WholeNumber(value.substr(x + 1), 1, kLargestSide);
                           // Both sides must parse before either is stored, so a bad size keeps
                           // the earlier one.
                           if (!w || !h)
                               return "size: '" + std::string(value) + "' is not a size such as 1280x960, or auto";
                           s.window.width = *w;
                           s.window.height = *h;
                           return "";
                       },
                       SizeText(defaults.window)});
    entries.push_back({"window", "position",
                       [](std::string_view value, Settings& s) -> std::string {
                           // "centered" also zeroes x and y, so settings read from it hold 0,0
                           // just as settings read back from a written file do.
                           if (value == "centered") {
                               s.window.placed = false;
                               s.window.x = s.window.y = 0;
                               return "";
                           }
                           // Unlike the size's sides, each coordinate is trimmed, so "100, 80"
                           // gives 100 and 80. Negative values down to -65535 are allowed.
                           const size_t comma = value.find(',');
                           const auto x = comma == std::string_view::npos
                                              ? std::nullopt
                                              : WholeNumber(Trim(value.substr(0, comma)), -kFarthest, kFarthest);
                           const auto y = comma == std::string_view::npos
                                              ? std::nullopt
                                              : WholeNumber(Trim(value.substr(comma + 1)), -kFarthest, kFarthest);
                           if (!x || !y)
                               return "position: '" + std::string(value) +
                                      "' is not a position such as 100,80, or centered";
                           s.window.placed = true;
                           s.window.x = *x;
                           s.window.y = *y;
                           return "";
                       },
                       PositionText(defaults.window)});
    // Adds a yes/no window setting for one bool member; the member pointer lets one lambda serve
    // fullscreen, pause_mark and vsync. This helper captures entries and defaults by reference,
    // but the stored lambda captures only the name literal and the member pointer, by value.
    auto flag = [&](const char* name, bool WindowSettings::*member) {
        const bool byDefault = defaults.window.*member;
        entries.push_back({"window", name,
                           [name, member](std::string_view value, Settings& s) -> std::string {
                               const auto b = YesNo(value);
                               if (!b) return std::string(name) + ": '" + std::string(value) + "' is not yes or no";
                               s.window.*member = *b;
                               return "";
                           },
                           YesNoText(byDefault)});
    };
    flag("fullscreen", &WindowSettings::fullscreen);
    entries.push_back({"window", "scaling",
                       [](std::string_view value, Settings& s) -> std::string {
                           // Only the two exact words are accepted: "integer" sets whole-multiple
                           // scaling and "sharp" clears it.
                           if (value != "sharp" && value != "integer")
                               return "scaling: '" + std::string(value) + "' is not sharp or integer";
                           s.window.integerScale = value == "integer";
                           return "";
                       },
                       defaults.window.integerScale ? "integer" : "sharp"});
    flag("pause_mark", &WindowSettings::pauseMark);
    flag("vsync", &WindowSettings::vsync);
    return entries;
}

// "name = value", or "name =" for an empty list.
std::string Line(std::string_view name, const std::string& value) {
    // An empty list is written as "name =" with no trailing blank, which ReadSettings reads back
    // as an empty list.
    return std::string(name) + (value.empty() ? " =\n" : " = " + value + "\n");
}

}  // namespace

// Joins the names with ", " and puts nothing before the first, so Space and LeftCtrl give "Space,
// LeftCtrl" and an empty list gives "".
std::string KeyListText(const std::vector<int>& positions) {
    std::string text;
    for (int p : positions) text += (text.empty() ? "" : ", ") + KeyPositionName(p);
    return text;
}

std::string ButtonListText(const std::vector<int>& buttons) {
    std::string text;
    for (int b : buttons) text += (text.empty() ? "" : ", ") + PadButtonName(b);
    return text;
}

// Tracks the current section line by line. Each NAME = VALUE line under a known section is looked
// up in the Entries table and applied to read.settings, which starts at the defaults. A later line
// for the same setting overrides an earlier one. Every problem adds a warning and reading goes on.
SettingsRead ReadSettings(std::string_view text, const std::string& fileName) {
    SettingsRead read;
    const std::vector<Entry> entries = Entries();
    std::string section;
    bool knownSection = false;
    // Counts every line, blank and comment lines included, so the numbers in warnings match the
    // lines an editor shows.
    int number = 0;
    auto warn = [&](const std::string& what) {
        read.warnings.push_back(fileName + " line " + std::to_string(number) + ": " + what);
    };
    while (!text.empty()) {
        // The last line needs no newline, and a final newline ends the loop without adding an
        // empty line.
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        const std::string_view line = Trim(raw);
        // A comment must start the line. In "volume = 50 # half" the '#' is part of the value, so
        // "50 # half" fails and the volume keeps its default.
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        if (line.front() == '[') {
            if (line.back() != ']') {
                warn("'" + std::string(line) +
                     "' is not a section header such as [keys]; the lines after it are ignored");
                // "?" is a section no entry has, so the lines that follow are skipped without a
                // warning each, and none of them count as coming before any section.
                section = "?";
                knownSection = false;
                continue;
            }
            // The name between the brackets is trimmed, so "[ keys ]" means [keys]. Names are
            // compared exactly, so "[Keys]" is unknown.
            section = std::string(Trim(line.substr(1, line.size() - 2)));
            knownSection = false;
            for (const Entry& e : entries) knownSection = knownSection || section == e.section;
            if (!knownSection) warn("[" + section + "] is not a section of the settings; the lines in it are ignored");
            continue;
        }
        // The line is split at its first '=' only, so a value may hold '='. This check runs before
        // the section checks, so a line without '=' is warned about even inside an unknown
        // section.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            warn("'" + std::string(line) + "' is not a setting (NAME = VALUE); ignored");
            continue;
        }
        const std::string name(Trim(line.substr(0, equals)));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (section.empty()) {
            warn("'" + name + "' comes before any section; ignored");
            continue;
        }
        if (!knownSection) continue;  // already named at the section's header
        const Entry* found = nullptr;
        for (const Entry& e : entries)
            if (section == e.section && name == e.name) found = &e;
        if (!found) {
            warn("unknown setting '" + name + "' in [" + section + "]; ignored");
            continue;
        }
        // A bad value leaves the default, even where an earlier line of the file set it.
        if (const std::string problem = found->apply(value, read.settings); !problem.empty()) {
            warn(problem + "; using the default (" + found->byDefault + ")");
            // The default is restored by passing its own text through the same apply, as "100" for
            // the volume.
            found->apply(found->byDefault, read.settings);
        }
    }
    return read;
}

// Writes the sections in a fixed order ([keys], [pad], [sound], [window]), with one line per
// function in Action order. Values use the same text helpers as the entries' defaults. Every
// comment line starts with '#', so ReadSettings skips it.
std::string WriteSettings(const Settings& s) {
    std::string out =
        "# PELKO100 settings. Lines are NAME = VALUE under a [section]; # starts a comment.\n"
        "# A bad line is named in a warning when the game starts, and its setting keeps its default.\n"
        "\n"
        "[keys]\n"
        "# Keys by their place on a US keyboard (A, Space, LeftShift, KPEnter, F12, ...), several\n"
        "# separated by commas, none left empty.\n";
    for (int i = 0; i < kActions; ++i) {
        const auto a = static_cast<Action>(i);
        out += Line(ActionName(a), KeyListText(s.bindings.KeysOf(a)));
    }
    out +=
        "\n[pad]\n"
        "# Gamepad buttons: a b x y back guide start leftstick rightstick leftshoulder rightshoulder\n"
        "# dpup dpdown dpleft dpright. The sticks and triggers keep their functions.\n";
    for (int i = 0; i < kActions; ++i) {
        const auto a = static_cast<Action>(i);
        out += Line(ActionName(a), ButtonListText(s.bindings.ButtonsOf(a)));
    }
    out += "\n[sound]\n# 0 (silent) to 100.\nvolume = " + std::to_string(s.volume) + "\n";
    // All six window settings are written, vsync included, and scaling is written with the two
    // words its entry accepts.
    out +=
        "\n[window]\n"
        "# size: WxH or auto; position: X,Y or centered; scaling: sharp or integer.\n"
        "size = " +
        SizeText(s.window) + "\n" + "position = " + PositionText(s.window) + "\n" +
        "fullscreen = " + YesNoText(s.window.fullscreen) + "\n" +
        "scaling = " + (s.window.integerScale ? "integer" : "sharp") + "\n" +
        "pause_mark = " + YesNoText(s.window.pauseMark) + "\n" + "vsync = " + YesNoText(s.window.vsync) + "\n";
    return out;
}

}  // namespace pelko
