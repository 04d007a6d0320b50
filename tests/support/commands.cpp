/*
 * Reads a whole file back as bytes and wraps text as a single-quoted shell word.
 */
#include "tests/support/commands.h"

#include <fstream>
#include <sstream>

namespace pelko::test {

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string ShellQuoted(const std::string& text) {
    std::string q = "'";
    // A quote closes the run, adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace pelko::test
