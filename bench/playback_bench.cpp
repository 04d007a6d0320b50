// What recording and playing back add to a whole game on the headless machine: the same
// flight-heavy game (random held keys, answered prompts) played plain, recorded, and played
// back from its recording. Target: recorded and played back within 15 % of the plain run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/headless/headless_platform.h"
#include "platform/record/playback_machine.h"
#include "platform/record/recording_file.h"
#include "platform/record/recording_machine.h"
#include "program/program.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

constexpr long kRetraces = 20000;  // five and a half minutes of play

// A copy of the built package in a folder of its own, removed afterwards: the runs read and
// may write its score file, never the build's.
struct PackageCopy {
    fs::path path;
    ProgramOptions program;
    PackageCopy() {
        path = fs::temp_directory_path() / ("pelko-bench-play-" + std::to_string(::getpid()));
        fs::create_directories(path);
        for (const auto& entry : fs::directory_iterator(PELKO_PACKAGE_DIR))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), path / entry.path().filename());
        program.folder = path;
        // The package check compares the files with these lengths: the copies' own.
        auto size = [&](const char* name) { return static_cast<uint32_t>(fs::file_size(path / name)); };
        program.expectedLengths = {size("PELKO100.EXE"), size("PELKO100.DAT"), size("README.DOX"),
                                   size("ORDRFORM.DOX")};
    }
    ~PackageCopy() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The game's script: the instructions declined, then a new set of held keys (turns, thrust,
// shield, fire) every few retraces, each with Y, initials and Enter for the prompts of a game's
// end (in flight the game drops typed keys), so that a lost game soon gives way to the next.
HeadlessOptions FlightHeavyGame() {
    HeadlessOptions o;
    o.seed = 2024;
    o.seeded = true;
    o.maxRetraces = kRetraces;
    o.keepTones = false;
    std::ostringstream script;
    script << "100 type N\n";
    uint64_t dice = 88172645463325252ull;
    auto roll = [&](int n) {
        dice ^= dice << 13;
        dice ^= dice >> 7;
        dice ^= dice << 17;
        return static_cast<int>(dice % static_cast<uint64_t>(n));
    };
    for (long r = 300; r < kRetraces; r += 5 + roll(40)) {
        script << r << " keys " << (roll(4) | (roll(3) ? 8 : 0) | (roll(5) ? 0 : 4) | (roll(4) ? 0 : 16)) << "\n";
        script << r << " type YAB\n" << r << " key enter\n";
    }
    std::string error;
    ParseInputScript(script.str(), o.script, error);
    return o;
}

// Runs the game to its retrace limit; the counts go to the benchmark's counters.
template <typename Machine>
void RunToLimit(Machine& machine, const ProgramOptions& program) {
    try {
        RunProgram(machine, program);
    } catch (const RetraceLimitReached&) {
    } catch (const record::PlaybackEnded&) {
    }
}

void BM_GamePlain(benchmark::State& state) {
    PackageCopy package;
    const HeadlessOptions game = FlightHeavyGame();
    long retraces = 0;
    for (auto _ : state) {
        HeadlessPlatform machine(game);
        RunToLimit(machine, package.program);
        retraces = machine.retraces();
    }
    state.counters["retraces"] = static_cast<double>(retraces);
}

void BM_GameRecorded(benchmark::State& state) {
    PackageCopy package;
    const HeadlessOptions game = FlightHeavyGame();
    long retraces = 0;
    for (auto _ : state) {
        std::ostringstream text;
        record::RecordingWriter writer(text);
        writer.Header(record::ReadPackageFacts(package.path));
        HeadlessPlatform inner(game);
        record::RecordingMachine machine(inner, writer);
        RunToLimit(machine, package.program);
        machine.WriteEnd(record::EndKind::kLimit);
        retraces = inner.retraces();
    }
    state.counters["retraces"] = static_cast<double>(retraces);
}

void BM_GamePlayedBack(benchmark::State& state) {
    PackageCopy package;
    record::Recording recording;
    {
        std::ostringstream text;
        record::RecordingWriter writer(text);
        writer.Header(record::ReadPackageFacts(package.path));
        HeadlessPlatform inner(FlightHeavyGame());
        record::RecordingMachine machine(inner, writer);
        RunToLimit(machine, package.program);
        machine.WriteEnd(record::EndKind::kLimit);
        std::string error;
        if (!record::ParseRecording(text.str(), recording, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    long retraces = 0;
    for (auto _ : state) {
        record::PutRecordedScores(package.path, recording.header);
        HeadlessOptions options;
        options.keepTones = false;
        HeadlessPlatform inner(options);
        record::PlaybackMachine machine(inner, recording);
        try {
            RunProgram(machine, package.program);
            state.SkipWithError("the game ended before its recorded limit");
        } catch (const record::PlaybackEnded& ended) {
            if (ended.why != record::PlaybackEnded::kLimit) state.SkipWithError("the playback stopped early");
        } catch (const record::PlaybackDiverged&) {
            state.SkipWithError("the playback departed from its recording");
        }
        retraces = inner.retraces();
    }
    state.counters["retraces"] = static_cast<double>(retraces);
}

BENCHMARK(BM_GamePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameRecorded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GamePlayedBack)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelko
