// The text screen's lines shown in a message box, for a player who started the game from a
// desktop and has no terminal to read them on.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

// What the box says: the lines the game printed, without the blank lines around them, then
// after an empty line a line of the box's own naming the folder the game looked for its files
// in (the game's lines stay as they are: they name files, not where they were looked for);
// nothing when standard output is a terminal (the player reads them there) or nothing was
// printed.
std::optional<std::string> ErrorBoxText(const std::vector<std::string>& printed, const std::filesystem::path& folder,
                                        bool stdoutIsTerminal);

// Shows the text in a simple message box when a display exists; does nothing otherwise.
void ShowErrorBox(const std::string& text);

}  // namespace pelko
