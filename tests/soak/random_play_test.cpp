// Random play through pelko-run: long games with random held keys, typed text and special
// keys, each from a fixed seed so that a failure replays exactly. A game must end (by itself
// or at its retrace limit) within a wall-clock bound, with no crash, no sanitizer report and
// no hang report, and leave a score file that is either untouched or a valid nine-line table.
// Every game starts beside a stale temporary of a killed save, which must be gone after it
// (and no temporary of its own left); every fourth finds a pipe at the score file's name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "shell/score_file.h"
#include "tests/support/commands.h"
#include "tests/support/package_folder.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using test::Slurp;

constexpr int kGames = 36;
constexpr long kRetracesPerGame = 100000;  // 28 minutes of play at 60 retraces a second
// A hang is reported sooner than pelko-run's default: no frame of the game comes near it.
constexpr const char* kHangSeconds = "2";
constexpr std::chrono::seconds kWallBound{120};

// A small generator of our own, so that a seed gives the same script on every library.
struct Dice {
    uint64_t state;
    explicit Dice(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<uint32_t>(state >> 16);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

// The input script of one game: every few retraces a new set of held keys, some typed text
// or a special key. Y (play again, instructions) and the sound key S come up often, N and Esc
// seldom and the quit key rarely, so that most games go on for long.
std::string RandomScript(Dice& dice) {
    static const char* const kSpecial[] = {"backspace", "enter", "tab", "up", "down",
                                           "left",      "right", "f1",  "f5", "f10"};
    static const char kTyped[] = "YYYYYYYYYYSsyAZaz09!_- ~\x7f";
    std::ostringstream script;
    long r = 0;
    while (r < kRetracesPerGame) {
        r += 1 + dice.Below(90);
        const int what = dice.Below(3000);
        script << r;
        if (what < 1800) {
            script << " keys " << dice.Below(0x40);  // turn, shield, thrust, fire, continue
        } else if (what < 2400) {
            script << " type ";
            for (int n = 1 + dice.Below(3); n > 0; --n) {
                const int pick = dice.Below(60);
                if (pick == 0)
                    script << 'N';
                else if (pick < 4)
                    script << static_cast<char>(0x80 + dice.Below(0x80));  // no key of the game's
                else
                    script << kTyped[dice.Below(sizeof kTyped - 1)];
            }
        } else if (what < 2999) {
            script << " key " << (dice.Below(300) == 0 ? "esc" : kSpecial[dice.Below(10)]);
        } else {
            script << " keys " << (0x40 | dice.Below(0x40));  // the quit key, with others
        }
        script << '\n';
    }
    return script.str();
}

// A score table with low scores, so that a game's score enters it and initials are typed.
std::vector<uint8_t> LowScoreFile() {
    std::string text;
    for (int i = 1; i <= 9; ++i) text += " " + std::to_string(i) + " ... 0000" + std::to_string(10 - i) + "0 \r\n";
    return {text.begin(), text.end()};
}

// Nine lines of 14 characters, each ended by CR LF, that the game reads back as a table:
// places 1 to 9 in order, six-digit scores from the highest down.
std::string ScoreFileFault(const std::vector<uint8_t>& bytes) {
    if (bytes.size() != 9 * 16) return "the score file has " + std::to_string(bytes.size()) + " bytes, not 144";
    const std::string text(bytes.begin(), bytes.end());
    long previous = 999999;
    for (int i = 0; i < 9; ++i) {
        const std::string line = text.substr(16 * i, 16);
        if (line.substr(14) != "\r\n") return "score line " + std::to_string(i + 1) + " does not end with CR LF";
        if (line[1] != '1' + i) return "score line " + std::to_string(i + 1) + " has place '" + line[1] + "'";
        const std::string digits = line.substr(7, 6);
        if (digits.find_first_not_of("0123456789") != std::string::npos)
            return "score line " + std::to_string(i + 1) + " has score '" + digits + "'";
        const long score = std::stol(digits);
        if (score > previous) return "score line " + std::to_string(i + 1) + " is higher than the line above";
        previous = score;
    }
    if (!ParseScoreFile(bytes)) return "the game does not read the score file back as a table";
    return "";
}

struct Outcome {
    bool ended = false;  // false: killed at the wall-clock bound
    int status = -1;     // exit status, or -1 after a signal
    int signal = 0;
    double seconds = 0;
};

// Runs pelko-run with `args`, standard output and error to files, killing it at the bound.
Outcome RunBounded(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
    std::vector<char*> argv;
    std::string program = PELKO_RUN;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || o < 0 || e < 0) _exit(127);
        dup2(in, 0);
        dup2(o, 1);
        dup2(e, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Outcome result;
    if (pid < 0) return result;
    int raw = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &raw, WNOHANG);
        if (done == pid) {
            result.ended = true;
            break;
        }
        if (std::chrono::steady_clock::now() - start > kWallBound) {
            kill(pid, SIGKILL);
            waitpid(pid, &raw, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) result.signal = WTERMSIG(raw);
    return result;
}

class RandomPlay : public testing::TestWithParam<int> {};

TEST_P(RandomPlay, TheGameEndsCleanlyAndTheScoreFileStaysReadable) {
    const int seed = GetParam();
    Dice dice(static_cast<uint64_t>(seed));
    test::PackageFolder package;
    package.CopyBuiltPackage();
    std::error_code ec;
    fs::remove(package / "PELKO100.SCR", ec);
    if (seed % 2 == 0) package.Write("PELKO100.SCR", LowScoreFile());
    const bool pipe = seed % 4 == 1;
    if (pipe) {
        ASSERT_EQ(::mkfifo((package / "PELKO100.SCR").c_str(), 0644), 0);
    }
    // What the game sees of its score file; a pipe reads as nothing, and is never opened here.
    auto ScoreBytes = [&] {
        return fs::is_regular_file(fs::symlink_status(package / "PELKO100.SCR")) ? package.Read("PELKO100.SCR")
                                                                                 : std::vector<uint8_t>{};
    };
    const std::vector<uint8_t> before = ScoreBytes();
    const std::string stale = ".PELKO100.SCR.new-00000000000000" + std::string(seed % 2 == 0 ? "aa" : "bb");
    package.Write(stale, LowScoreFile());
    const struct timespec longAgo[2] = {{1, 0}, {1, 0}};
    ::utimensat(AT_FDCWD, (package / stale).c_str(), longAgo, 0);
    test::PackageFolder scratch;
    std::ofstream(scratch / "script.txt", std::ios::binary) << RandomScript(dice);

    const Outcome run = RunBounded(
        {"--dir", package.path().string(), "--seed", std::to_string(seed), "--input", (scratch / "script.txt").string(),
         "--max-retraces", std::to_string(kRetracesPerGame + 1000), "--hang-seconds", kHangSeconds},
        scratch / "stdout.txt", scratch / "stderr.txt");
    const std::string err = Slurp(scratch / "stderr.txt");
    const fs::path kept = fs::temp_directory_path() / ("pelko-soak-seed" + std::to_string(seed) + ".txt");
    const std::string replay = "seed " + std::to_string(seed) + ": replay with pelko-run --seed " +
                               std::to_string(seed) + " --input " + kept.string() + " --max-retraces " +
                               std::to_string(kRetracesPerGame + 1000) +
                               (seed % 2 == 0 ? " in a package whose score file has low scores" : "") +
                               (pipe ? " in a package with a pipe at PELKO100.SCR" : "") + "\n";
    EXPECT_TRUE(run.ended) << replay << "still running after " << kWallBound.count() << " s\n" << err;
    EXPECT_EQ(run.signal, 0) << replay << "killed by signal " << run.signal << "\n" << err;
    EXPECT_TRUE(run.status == 0 || run.status == 3) << replay << "exit status " << run.status << "\n" << err;
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << replay << "\n" << err;
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << replay << "\n" << err;
    EXPECT_EQ(err.find("hang:"), std::string::npos) << replay << "\n" << err;

    const std::vector<uint8_t> after = ScoreBytes();
    for (const auto& entry : fs::directory_iterator(package.path()))
        EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos)
            << replay << "left " << entry.path();
    if (after != before) {
        const std::string fault = ScoreFileFault(after);
        EXPECT_EQ(fault, "") << replay;
    }
    if (HasFailure()) {
        // Keep the script for a replay by hand.
        std::error_code keep;
        fs::copy_file(scratch / "script.txt", kept, fs::copy_options::overwrite_existing, keep);
    }
    // How the game went, for the log: its end line and the time it took.
    std::string end = err;
    while (!end.empty() && end.back() == '\n') end.pop_back();
    end = end.substr(end.find_last_of('\n') == std::string::npos ? 0 : end.find_last_of('\n') + 1);
    std::cout << "seed " << seed << ": " << end << "  (" << run.seconds << " s, score file "
              << (after == before ? "unchanged" : "written") << ")\n";
}

std::string SeedName(const testing::TestParamInfo<int>& seed) { return "seed" + std::to_string(seed.param); }

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, testing::Range(1, kGames + 1), SeedName);

}  // namespace
}  // namespace pelko
