// pelko100: the installed game's command. It prepares the player's own folder (created on the
// first start, the package files copied from the installed package and refreshed when those
// change, the score file left alone) and runs the installed PELKO100.EXE there, with the same
// arguments. The game checks the package files in its current folder, so that folder holds a
// copy of every package file, PELKO100.EXE included; the program that runs is the installed one.
// --help, --version and a command line the game would refuse are answered here, before
// anything is made on the disk.
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "install/launcher_command.h"
#include "install/player_folder.h"
#include "platform/sdl/error_box.h"
#include "platform/sdl/window_options.h"

namespace {

// The command's own failure: on standard error, and in a box for a player who started the
// game from a desktop and has no terminal to read it on.
int Fail(const std::string& why) {
    std::fprintf(stderr, "pelko100: %s\n", why.c_str());
    if (const auto box = pelko::LauncherFailureBoxText(why, isatty(STDOUT_FILENO) == 1)) pelko::ShowErrorBox(*box);
    return 1;
}

// HOME, or the account's home folder when HOME is unset or not absolute.
const char* HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    const passwd* account = ::getpwuid(::getuid());
    return account ? account->pw_dir : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> given(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const auto reply = pelko::AnswerWithoutPlaying(pelko::ParseCommandLine(given), PELKO_VERSION)) {
        std::fputs(reply->out.c_str(), stdout);
        std::fputs(reply->err.c_str(), stderr);
        return reply->status;
    }

    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return Fail("cannot find its own path: " + ec.message());
    const pelko::InstalledPackage installed{pelko::InstalledPackageFolder(self, PELKO_LAUNCHER_TO_PROGRAM),
                                            pelko::InstalledPackageFolder(self, PELKO_LAUNCHER_TO_DATA)};

    const auto player = pelko::PlayerFolder(std::getenv("XDG_DATA_HOME"), HomeFolder());
    if (!player) return Fail("no folder for the player: neither XDG_DATA_HOME nor HOME is an absolute path");
    // A copy past the file-size limit fails with EFBIG and is reported; the game started
    // after it keeps the signal ignored, so its saves reach its disk report the same way.
    std::signal(SIGXFSZ, SIG_IGN);
    pelko::PrepareReport prepared;
    try {
        prepared = pelko::PreparePlayerFolder(installed, *player);
    } catch (const pelko::InstallError& e) {
        return Fail(e.what());
    }

    // A recording named relative to where the player started the command stays that file.
    const std::filesystem::path start = std::filesystem::current_path(ec);
    std::vector<std::string> gameArgs = pelko::GameArguments(given, ec ? std::filesystem::path("/") : start);
    if (ec && gameArgs != given) return Fail("cannot tell the current folder for the recording: " + ec.message());
    // The game runs in the folder that was checked and filled, whatever its name holds now.
    if (::fchdir(prepared.folder.get()) != 0)
        return Fail("cannot enter " + player->string() + ": " + std::strerror(errno));
    prepared.folder.Reset();
    const std::string game = installed.File("PELKO100.EXE").string();
    std::vector<char*> args;
    args.push_back(const_cast<char*>(game.c_str()));
    for (std::string& a : gameArgs) args.push_back(a.data());
    args.push_back(nullptr);
    ::execv(game.c_str(), args.data());
    return Fail("cannot start " + game + ": " + std::strerror(errno));
}
