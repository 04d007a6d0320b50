// Small helpers of the tests that run the game's programs as separate processes: reading what
// they wrote, and quoting their arguments for the shell.
#pragma once
#include <filesystem>
#include <string>

namespace pelko::test {

// The whole file at `path` ("" when it cannot be read).
std::string Slurp(const std::filesystem::path& path);
// `text` as one shell word, whatever it holds.
std::string ShellQuoted(const std::string& text);

}  // namespace pelko::test
