// The table of key and button names, both ways.
#include "platform/parts/key_names.h"

#include <array>
#include <cctype>
#include <utility>

#include "platform/parts/pad_mapping.h"

namespace pelko {

namespace {

// One entry of the name table: a key position and the name a settings file uses for it.
struct Named {
    int code;
    const char* name;
};

// The positions that carry a name of their own; letters, digits, F-keys and keypad digits are
// made from their ranges.
constexpr Named kKeys[] = {
    {40, "Enter"},        {41, "Esc"},
    {42, "Backspace"},    {43, "Tab"},
    {44, "Space"},        {45, "Minus"},
    {46, "Equals"},       {47, "LeftBracket"},
    {48, "RightBracket"}, {49, "Backslash"},
    {51, "Semicolon"},    {52, "Apostrophe"},
    {53, "Grave"},        {54, "Comma"},
    {55, "Period"},       {56, "Slash"},
    {57, "CapsLock"},     {70, "PrintScreen"},
    {71, "ScrollLock"},   {72, "Pause"},
    {73, "Insert"},       {74, "Home"},
    {75, "PageUp"},       {76, "Delete"},
    {77, "End"},          {78, "PageDown"},
    {79, "Right"},        {80, "Left"},
    {81, "Down"},         {82, "Up"},
    {83, "NumLock"},      {84, "KPDivide"},
    {85, "KPMultiply"},   {86, "KPMinus"},
    {87, "KPPlus"},       {88, "KPEnter"},
    {99, "KPPeriod"},     {100, "NonUSBackslash"},
    {101, "Menu"},        {224, "LeftCtrl"},
    {225, "LeftShift"},   {226, "LeftAlt"},
    {227, "LeftGui"},     {228, "RightCtrl"},
    {229, "RightShift"},  {230, "RightAlt"},
    {231, "RightGui"},
};

// A std::array sized kPadButtons and read by index, so entry i names the PadButton of value i. The
// order must follow that enum for PadButtonName and PadButtonFromName to agree with the pads.
constexpr std::array<const char*, kPadButtons> kButtons = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
};

// Compares byte by byte after std::tolower, so "kpenter" matches "KPEnter". The cast through
// unsigned char keeps bytes above 127 defined for tolower. Lengths are compared first, so a prefix
// never matches.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// Ranges come first, then the table. Position 7 gives 'A' + 3 = "D". Positions 30 to 38 give "1"
// to "9", and 39 gives "0". Positions 58 to 69 give "F1" to "F12", so 68 is "F11". Positions 89 to
// 97 give "KP1" to "KP9", and 98 gives "KP0". Anything else with no table entry gives "".
std::string KeyPositionName(int position) {
    if (position >= 4 && position <= 29) return std::string(1, static_cast<char>('A' + position - 4));
    if (position >= 30 && position <= 38) return std::string(1, static_cast<char>('1' + position - 30));
    if (position == 39) return "0";
    if (position >= 58 && position <= 69) return "F" + std::to_string(position - 57);
    if (position >= 89 && position <= 97) return "KP" + std::to_string(position - 88);
    if (position == 98) return "KP0";
    for (const Named& k : kKeys)
        if (k.code == position) return k.name;
    return "";
}

// Each candidate position is named through KeyPositionName, so names and lookups can never
// disagree. The lowest matching position wins. An empty name matches nothing, because unnamed
// positions are skipped and every known name is non-empty.
std::optional<int> KeyPositionFromName(std::string_view name) {
    // Every named position is at most 231: try them all rather than keep a second table.
    for (int position = 0; position < 232; ++position) {
        const std::string known = KeyPositionName(position);
        if (!known.empty() && SameName(known, name)) return position;
    }
    return std::nullopt;
}

// Out-of-range button numbers, negative ones included, give "" rather than reading past the table.
std::string PadButtonName(int button) {
    return button >= 0 && button < kPadButtons ? kButtons[static_cast<size_t>(button)] : "";
}

// Returns the index of the first matching name, which is the button's PadButton value.
std::optional<int> PadButtonFromName(std::string_view name) {
    for (int b = 0; b < kPadButtons; ++b)
        if (SameName(kButtons[static_cast<size_t>(b)], name)) return b;
    return std::nullopt;
}

}  // namespace pelko
