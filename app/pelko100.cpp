// PELKO100.EXE: the game in a real window. Its options choose how the window opens; with none
// it opens as it always has.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "platform/parts/player_paths.h"
#include "platform/record/playback_folder.h"
#include "platform/record/recording_file.h"
#include "platform/record/recording_machine.h"
#include "platform/sdl/error_box.h"
#include "platform/sdl/game_folder.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/settings_file.h"
#include "platform/sdl/window_class.h"
#include "platform/sdl/window_options.h"
#include "program/program.h"
#include "shell/files.h"
#include "shell/length_slot.h"
#include "window_icon.h"

namespace {
// The lengths of the package files, written into this executable by the build after linking.
[[gnu::used]] volatile const pelko::LengthSlot kPackageLengths = PELKO_EMPTY_LENGTH_SLOT;

namespace rec = pelko::record;

// The game played in the window while a recording of it is written to `path`.
int RecordGame(pelko::Platform& window, const pelko::ProgramOptions& options, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cerr << "PELKO100: cannot write recording '" << path << "'\n";
        return 2;
    }
    rec::RecordingWriter writer(out);
    writer.Header(rec::ReadPackageFacts(options.folder));
    rec::RecordingMachine recorder(window, writer);
    const int status = pelko::RunProgram(recorder, options);
    recorder.WriteEnd(rec::EndKind::kExit, status);
    if (!writer.good()) std::cerr << "PELKO100: the recording '" << path << "' could not be written whole\n";
    return status;
}

// A recording played back in the window at its normal pace, on a private copy of the package
// folder so that the player's score table stays as it is. Esc or closing the window stops it.
int PlayRecording(pelko::Platform& window, pelko::ProgramOptions options, const std::string& path) {
    rec::Recording recording;
    std::string error;
    if (!rec::LoadRecording(path, recording, error)) {
        std::cerr << "PELKO100: " << error << "\n";
        return 2;
    }
    if (const std::string mismatch = rec::PackageMismatch(recording, options.folder); !mismatch.empty()) {
        std::cerr << "PELKO100: " << mismatch << "\n";
        return 2;
    }
    std::optional<rec::PlaybackFolder> copy;
    try {
        copy.emplace(options.folder);
    } catch (const std::filesystem::filesystem_error& e) {
        std::cerr << "PELKO100: " << e.what() << "\n";
        return 2;
    }
    options.folder = copy->path();
    // Interrupted, stopped or hung up, the playback takes its copy with it. The window would
    // turn an interrupt or a termination into a stop, but only once it is open; these
    // handlers come first and keep them from then on.
    copy->RemoveOnSignals({SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU});
    if (!rec::PutRecordedScores(options.folder, recording.header)) {
        std::cerr << "PELKO100: cannot put the recorded score file into '" << options.folder.string() << "'\n";
        return 2;
    }
    rec::PlaybackMachine playback(window, recording, {.stopOnQuit = true});
    try {
        const int status = pelko::RunProgram(playback, options);
        playback.Finish(status);
        return status;
    } catch (const rec::PlaybackEnded& ended) {
        std::cerr << rec::EndedMessage(ended) << "\n";
        return ended.why == rec::PlaybackEnded::kStopped ? 0 : 3;
    } catch (const rec::PlaybackDiverged& diverged) {
        std::cerr << rec::DivergedMessage(diverged) << "\n";
        return rec::kDivergedStatus;
    }
}

// Writes the settings file whole or not at all, with the score file's safe write. A failure
// is said once on standard error; the game plays on with the settings it has.
pelko::SdlPlatform::SettingsKeeper SettingsWriter(std::optional<std::filesystem::path> path) {
    return [path, warned = false](const pelko::Settings& stored) mutable {
        std::string why;
        if (!path) {
            why = "no folder for it (neither XDG_CONFIG_HOME nor HOME is an absolute path)";
        } else {
            try {
                std::filesystem::create_directories(path->parent_path());
                const std::string text = pelko::WriteSettings(stored);
                pelko::WriteFileReplacing(*path, std::vector<uint8_t>(text.begin(), text.end()));
                return;
            } catch (const pelko::RunError& e) {
                why = e.what();
            } catch (const std::filesystem::filesystem_error& e) {
                why = e.code().message();
            }
        }
        if (!warned)
            std::cerr << "PELKO100: the settings are not kept: cannot write "
                      << (path ? path->string() : std::string("a settings file")) << ": " << why << "\n";
        warned = true;
    };
}

// The pictures folder of the screenshots, by the XDG rules.
std::optional<std::filesystem::path> PicturesFolder() {
    std::string userDirs;
    if (const auto file = pelko::UserDirsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"))) {
        std::ifstream in(*file);
        userDirs.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return pelko::ScreenshotFolder(std::getenv("XDG_PICTURES_DIR"), userDirs, std::getenv("HOME"));
}

}  // namespace

int main(int argc, char** argv) {
    // A write past the file-size limit fails with EFBIG and reaches the game's disk report,
    // instead of ending the program with the scores unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    const pelko::CommandLine command =
        pelko::ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    switch (command.action) {
        case pelko::CommandAction::kHelp:
            std::cout << pelko::HelpText();
            return 0;
        case pelko::CommandAction::kVersion:
            std::cout << "PELKO100 " << PELKO_VERSION << "\n";
            return 0;
        case pelko::CommandAction::kUsageError:
            std::cerr << "PELKO100: " << command.error << "\n" << pelko::UsageLine() << "\n";
            return 2;
        case pelko::CommandAction::kPlay:
            break;
    }
    // The player's settings: the file's, or the defaults (kept at once) when asked to start
    // afresh; the command line's options on top for this run.
    const std::optional<std::filesystem::path> settingsPath =
        !command.settingsPath.empty() ? std::optional<std::filesystem::path>(command.settingsPath)
                                      : pelko::SettingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    pelko::SettingsFile settings =
        command.resetSettings ? pelko::SettingsFile{settingsPath, {}, {}} : pelko::LoadSettingsFile(settingsPath);
    for (const std::string& warning : settings.warnings) std::cerr << "PELKO100: " << warning << "\n";
    auto keeper = SettingsWriter(settingsPath);
    if (command.resetSettings) keeper(settings.stored);
    // The class a desktop matches the window to the installed menu entry by.
    pelko::NameWindowClass(PELKO_APP_ID);
    pelko::SdlPlatform platform(settings.stored, pelko::WithOptions(settings.stored.window, command.window), keeper);
    platform.SetIcon(std::vector<uint8_t>(std::begin(kWindowIconRgba), std::end(kWindowIconRgba)), kWindowIconSize);
    pelko::ProgramOptions options;
    options.folder = pelko::GameFolder(".", pelko::ExecutableFolder());
    platform.SetScreenshotFolders(PicturesFolder(), options.folder);
    // The folder named in the message box: absolute, without a trailing "/.".
    std::error_code ec;
    std::filesystem::path lookedIn = std::filesystem::absolute(options.folder, ec).lexically_normal();
    if (lookedIn.has_relative_path() && lookedIn.filename().empty()) lookedIn = lookedIn.parent_path();
    options.expectedLengths = pelko::DecodeLengthSlot(kPackageLengths.lengths);
    const int status = !command.playPath.empty()     ? PlayRecording(platform, options, command.playPath)
                       : !command.recordPath.empty() ? RecordGame(platform, options, command.recordPath)
                                                     : pelko::RunProgram(platform, options);
    platform.KeepWindowPlace();
    // A player who started the game from a desktop has no terminal: the lines of a failed
    // start-up check or an error report are shown in a box as well, with the folder the game
    // looked for its files in.
    if (const auto text =
            pelko::ErrorBoxText(platform.printedLines(), ec ? options.folder : lookedIn, isatty(STDOUT_FILENO) == 1)) {
        // The lines reach standard output (a log, say) before the box waits for the player.
        std::cout.flush();
        std::fflush(stdout);
        pelko::ShowErrorBox(*text);
    }
    return status;
}
