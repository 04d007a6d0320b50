// The text screen's lines shown in a message box, for a player who started the game from a
// desktop and has no terminal to read them on.
#include "platform/sdl/error_box.h"

#include <SDL.h>

#include "platform/sdl/sdl_speaker.h"

namespace pelko {

std::optional<std::string> ErrorBoxText(const std::vector<std::string>& printed, const std::filesystem::path& folder,
                                        bool stdoutIsTerminal) {
    if (stdoutIsTerminal) return std::nullopt;
    auto blank = [](const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; };
    size_t first = 0, last = printed.size();
    while (first < last && blank(printed[first])) ++first;
    while (last > first && blank(printed[last - 1])) --last;
    if (first == last) return std::nullopt;
    std::string text;
    for (size_t i = first; i < last; ++i) text += (i > first ? "\n" : "") + printed[i];
    return text + "\n\nThe game's folder: " + folder.string();
}

namespace {

// SDL_VIDEODRIVER, when set, says whether there is a display to show a box on: not with the
// dummy or offscreen drivers (tests, servers), nor with a name SDL does not know.
bool VideoDriverShowsWindows() {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (!chosen || !*chosen) return true;
    if (SDL_strcasecmp(chosen, "dummy") == 0 || SDL_strcasecmp(chosen, "offscreen") == 0) return false;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        if (SDL_strcasecmp(chosen, SDL_GetVideoDriver(i)) == 0) return true;
    return false;
}

}  // namespace

void ShowErrorBox(const std::string& text) {
    // Without a display SDL says no, and there is nobody to show it to anyway.
    // The window systems SDL tries print their own complaints on standard error meanwhile.
    if (VideoDriverShowsWindows())
        WithStandardErrorSilenced(
            [&] { SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "PELKO100", text.c_str(), nullptr); });
}

}  // namespace pelko
