// The names a settings file gives keys and gamepad buttons: key positions by what a US
// keyboard prints there ("A", "Space", "LeftShift", "KPEnter"), pad buttons by their place
// ("a", "dpup", "start"). Names are matched without regard to case.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace pelko {

// The name of a key position (a USB HID usage code); "" for a position without one.
std::string KeyPositionName(int position);
// The key position a name stands for.
std::optional<int> KeyPositionFromName(std::string_view name);

// The name of a gamepad button (a PadButton); "" for none.
std::string PadButtonName(int button);
std::optional<int> PadButtonFromName(std::string_view name);

}  // namespace pelko
