// pelko-run: the game on the headless machine, driven by an input script, for tests and
// replays. Standard output carries exactly the game's text-screen lines.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "platform/headless/hang_watchdog.h"
#include "platform/headless/headless_platform.h"
#include "platform/record/playback_folder.h"
#include "platform/record/playback_machine.h"
#include "platform/record/recording_file.h"
#include "platform/record/recording_machine.h"
#include "program/program.h"
#include "shell/length_slot.h"

namespace {

// A build without the window program puts this harness into its package as PELKO100.EXE, and
// the build records the package's lengths here as it does in the window program.
[[gnu::used]] volatile const pelko::LengthSlot kPackageLengths = PELKO_EMPTY_LENGTH_SLOT;

int Usage(const std::string& why) {
    std::cerr << "pelko-run: " << why << "\n"
              << "usage: pelko-run [--dir DIR] [--seed N] [--input FILE] [--max-retraces N] [--snap R:PATH]...\n"
              << "                 [--plane R:PATH]... [--tones PATH] [--no-colour] [--no-ega] [--no-scanner]\n"
              << "                 [--hang-seconds S] [--record FILE]\n"
              << "       pelko-run --play FILE [--dir DIR] [--max-retraces N] [--snap R:PATH]... [--plane R:PATH]...\n"
              << "                 [--tones PATH] [--hang-seconds S]\n";
    return 2;
}

// Processor time with no retrace and no poll of the keys after which a run is reported hung.
constexpr double kHangSeconds = 5;

// Seconds of processor time: digits with at most one decimal point, more than 0, at most a day.
bool ParseSeconds(const std::string& text, double& out) {
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !(v > 0) || v > 86400) return false;
    out = v;
    return true;
}

// A run of the game on the headless machine, recorded into `recordPath` when one is given.
int Run(const std::string& recordPath, pelko::HeadlessOptions& options, const pelko::ProgramOptions& program,
        double hangSeconds) {
    std::ofstream recording;
    std::optional<pelko::record::RecordingWriter> writer;
    if (!recordPath.empty()) {
        recording.open(recordPath, std::ios::binary | std::ios::trunc);
        if (!recording) return Usage("cannot write recording '" + recordPath + "'");
        writer.emplace(recording);
        writer->Header(pelko::record::ReadPackageFacts(program.folder));
    }
    pelko::HeadlessPlatform platform(options);
    std::optional<pelko::record::RecordingMachine> recorder;
    if (writer) recorder.emplace(platform, *writer);
    pelko::Platform& machine = recorder ? static_cast<pelko::Platform&>(*recorder) : platform;
    pelko::HangWatchdog watchdog(platform.pulse(), hangSeconds,
                                 [&] { pelko::ReportHangAndExit(platform, hangSeconds); });
    int status;
    try {
        status = pelko::RunProgram(machine, program);
        if (recorder) recorder->WriteEnd(pelko::record::EndKind::kExit, status);
        std::cerr << "end: exit after " << platform.retraces() << " retraces\n";
    } catch (const pelko::RetraceLimitReached&) {
        if (recorder) recorder->WriteEnd(pelko::record::EndKind::kLimit);
        std::cerr << "end: limit after " << platform.retraces() << " retraces\n";
        status = 3;
    }
    if (writer && !writer->good()) {
        std::cerr << "pelko-run: the recording '" << recordPath << "' could not be written whole\n";
        return 2;
    }
    return status;
}

// A recorded run played back: on a private copy of the package folder, or in `--dir` as given
// (a copy the caller made), with the score file the recorded run started with.
int Play(const std::string& playPath, bool dirGiven, pelko::HeadlessOptions& options, pelko::ProgramOptions program,
         double hangSeconds) {
    namespace rec = pelko::record;
    rec::Recording recording;
    std::string error;
    if (!rec::LoadRecording(playPath, recording, error)) {
        std::cerr << "pelko-run: " << error << "\n";
        return 2;
    }
    if (const std::string mismatch = rec::PackageMismatch(recording, program.folder); !mismatch.empty()) {
        std::cerr << "pelko-run: " << mismatch << "\n";
        return 2;
    }
    std::optional<rec::PlaybackFolder> copy;
    if (!dirGiven) {
        try {
            copy.emplace(program.folder);
        } catch (const std::filesystem::filesystem_error& e) {
            std::cerr << "pelko-run: " << e.what() << "\n";
            return 2;
        }
        program.folder = copy->path();
        // Interrupted, stopped or hung up, the playback takes its copy with it.
        copy->RemoveOnSignals({SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU});
    }
    if (!rec::PutRecordedScores(program.folder, recording.header)) {
        std::cerr << "pelko-run: cannot put the recorded score file into '" << program.folder.string() << "'\n";
        return 2;
    }
    pelko::HeadlessPlatform platform(options);
    rec::PlaybackMachine playback(platform, recording);
    // A hang ends the process at once: the private copy goes first.
    pelko::HangWatchdog watchdog(platform.pulse(), hangSeconds, [&] {
        std::error_code ec;
        if (copy) std::filesystem::remove_all(copy->path(), ec);
        pelko::ReportHangAndExit(platform, hangSeconds);
    });
    try {
        const int status = pelko::RunProgram(playback, program);
        playback.Finish(status);
        std::cerr << "end: exit after " << platform.retraces() << " retraces\n";
        return status;
    } catch (const pelko::RetraceLimitReached&) {
        std::cerr << "end: limit after " << platform.retraces() << " retraces\n";
    } catch (const rec::PlaybackEnded& ended) {
        // A run recorded up to its retrace limit ends here as it did then.
        if (ended.why == rec::PlaybackEnded::kLimit) {
            std::cerr << "end: limit after " << platform.retraces() << " retraces\n";
        } else {
            std::cerr << rec::EndedMessage(ended) << "\n";
            std::cerr << "end: recording ends after " << platform.retraces() << " retraces\n";
        }
    } catch (const rec::PlaybackDiverged& diverged) {
        std::cerr << rec::DivergedMessage(diverged) << "\n";
        return rec::kDivergedStatus;
    }
    return 3;
}

}  // namespace

int main(int argc, char** argv) {
    // A write past the file-size limit fails with EFBIG and reaches the game's disk report,
    // instead of ending the program with the scores unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    pelko::HeadlessOptions options;
    pelko::ProgramOptions program;
    std::string inputPath, tonesPath, recordPath, playPath;
    bool dirGiven = false, seedGiven = false;
    double hangSeconds = kHangSeconds;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--no-colour") {
            options.colour = false;
        } else if (a == "--no-ega") {
            options.ega = false;
        } else if (a == "--no-scanner") {
            options.scanner = false;
        } else if (a == "--dir") {
            if (!value(v)) return Usage("--dir needs a folder");
            program.folder = v;
            dirGiven = true;
        } else if (a == "--seed") {
            long n;
            if (!value(v) || !pelko::ParseCount(v, std::numeric_limits<long>::max(), n))
                return Usage("--seed needs a number");
            options.seed = static_cast<uint64_t>(n);
            options.seeded = true;
            seedGiven = true;
        } else if (a == "--input") {
            if (!value(inputPath)) return Usage("--input needs a file");
        } else if (a == "--max-retraces") {
            long n;
            if (!value(v) || !pelko::ParseCount(v, pelko::kMaxScriptNumber, n) || n < 1)
                return Usage("--max-retraces needs a number from 1 to " + std::to_string(pelko::kMaxScriptNumber));
            options.maxRetraces = n;
        } else if (a == "--snap" || a == "--plane") {
            if (!value(v)) return Usage(a + " needs R:PATH");
            size_t colon = v.find(':');
            long r;
            if (colon == std::string::npos || !pelko::ParseCount(v.substr(0, colon), pelko::kMaxScriptNumber, r) ||
                colon + 1 >= v.size())
                return Usage(a + " needs R:PATH, got '" + v + "'");
            (a == "--snap" ? options.snaps : options.planes)[r].push_back(v.substr(colon + 1));
        } else if (a == "--record") {
            if (!value(recordPath)) return Usage("--record needs a file");
        } else if (a == "--play") {
            if (!value(playPath)) return Usage("--play needs a file");
        } else if (a == "--tones") {
            if (!value(tonesPath)) return Usage("--tones needs a file");
        } else if (a == "--hang-seconds") {
            if (!value(v) || !ParseSeconds(v, hangSeconds)) return Usage("--hang-seconds needs a number of seconds");
        } else {
            return Usage("unknown argument '" + a + "'");
        }
    }
    if (!playPath.empty() && (seedGiven || !inputPath.empty() || !recordPath.empty()))
        return Usage("--play takes the seed and the input from the recording (no --seed, --input or --record)");
    if (!inputPath.empty()) {
        std::ifstream in(inputPath, std::ios::binary);
        if (!in) return Usage("cannot read input script '" + inputPath + "'");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!pelko::ParseInputScript(text.str(), options.script, error)) {
            std::cerr << "pelko-run: " << error << "\n";
            return 2;
        }
    }
    std::ofstream tones;
    if (!tonesPath.empty()) {
        tones.open(tonesPath);
        if (!tones) return Usage("cannot write tones file '" + tonesPath + "'");
        options.toneOut = &tones;
    }
    // Tones go to their file as they come, or nowhere; a long run must not hold them all.
    options.keepTones = false;
    // The package is checked against the lengths recorded in the package's program built beside
    // this harness, as that program checks the package it is started from.
    if (auto recorded = pelko::ReadRecordedLengths(PELKO_BUILT_EXE)) {
        program.expectedLengths = *recorded;
    } else {
        std::cerr << "pelko-run: no recorded package lengths in " << PELKO_BUILT_EXE
                  << " (build the whole project so that they are written)\n";
        return 2;
    }
    options.textOut = &std::cout;
    if (!playPath.empty()) return Play(playPath, dirGiven, options, program, hangSeconds);
    return Run(recordPath, options, program, hangSeconds);
}
