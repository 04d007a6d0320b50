// Start-up reading of the score file and the data file's text part, for files of ordinary
// size and for the same files with gigabytes of sparse zero bytes after what the game uses:
// both must take the same time and memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/headless_platform.h"
#include "program/game.h"
#include "shell/data_file.h"
#include "shell/score_file.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// A folder of its own holding one file: `text`, then `tail` zero bytes that take no disk space.
struct BenchFolder {
    fs::path path;
    BenchFolder(const std::string& name, const std::string& text, uint64_t tail) {
        path = fs::temp_directory_path() / ("pelko-bench-" + std::to_string(::getpid()));
        fs::create_directories(path);
        std::ofstream(path / name, std::ios::binary | std::ios::trunc) << text;
        if (::truncate((path / name).c_str(), static_cast<off_t>(text.size() + tail)) != 0) path.clear();
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// A data file with sixteen planets of 30 segments, 10 places and 2 seeds each.
std::string DataFile() {
    std::string t(kTextOffset, 'F');
    for (int p = 0; p < kPlanetCount; ++p) {
        t += "PLANET " + std::to_string(p) + "\r\n30\r\n150\r\n10\r\n2\r\n";
        for (int k = 0; k < 30; ++k) t += std::to_string(k * 40) + ",300," + std::to_string(k * 40 + 40) + ",310\r\n";
        for (int k = 0; k < 10; ++k) t += std::to_string(k * 100) + ",290,1\r\n";
        t += "100,340\r\n900,340\r\n";
    }
    for (int i = 1; i <= kInstructionLineCount; ++i)
        t += "AN INSTRUCTION LINE OF A FAIR LENGTH|AND ITS SECOND PART\r\n";
    return t;
}

void BM_LoadScoreTable(benchmark::State& state) {
    std::string text;
    for (int i = 1; i <= 9; ++i) text += " " + std::to_string(i) + " ABC 012345 \r\n";
    BenchFolder folder("PELKO100.SCR", text, static_cast<uint64_t>(state.range(0)) << 30);
    if (folder.path.empty()) return state.SkipWithError("no sparse file");
    HeadlessPlatform platform;
    Game g(platform, folder.path);
    for (auto _ : state) {
        LoadScoreTable(g.shell.folder, g.scores);
        benchmark::DoNotOptimize(g.scores.lines[9]);
    }
}
// The argument: gibibytes after the nine lines.
BENCHMARK(BM_LoadScoreTable)->Arg(0)->Arg(2);

void BM_ReadPlanetsAndTexts(benchmark::State& state) {
    BenchFolder folder("PELKO100.DAT", DataFile(), static_cast<uint64_t>(state.range(0)) << 30);
    if (folder.path.empty()) return state.SkipWithError("no sparse file");
    HeadlessPlatform platform;
    Game g(platform, folder.path);
    for (auto _ : state) {
        ReadPlanetsAndTexts(g.shell.folder, g.definitions, g.InstructionLines);
        benchmark::DoNotOptimize(g.InstructionLines[15]);
    }
}
// The argument: gibibytes after the fifteenth instruction line.
BENCHMARK(BM_ReadPlanetsAndTexts)->Arg(0)->Arg(4);

}  // namespace
}  // namespace pelko
