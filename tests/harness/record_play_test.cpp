// pelko-run --record and --play as separate processes: a recorded game plays back with the same
// text lines, tones and score file; a departure, another package, a bad or cut-short recording
// each end as documented; a playback never writes the package folder's score table.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/commands.h"
#include "tests/support/package_folder.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using test::ShellQuoted;
using test::Slurp;

struct Result {
    int status = -1;
    std::string out, err;
    std::string lastErrLine;
};

// Runs pelko-run with `args` in the folder `cwd`; its outputs are kept in `work`.
Result RunIn(const fs::path& work, const std::vector<std::string>& args, const fs::path& cwd = {}) {
    std::string cmd = "cd " + ShellQuoted((cwd.empty() ? work : cwd).string()) + " && " + ShellQuoted(PELKO_RUN);
    for (const auto& a : args) cmd += " " + ShellQuoted(a);
    cmd += " >" + ShellQuoted((work / "stdout.txt").string()) + " 2>" + ShellQuoted((work / "stderr.txt").string()) +
           " </dev/null";
    Result r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp(work / "stdout.txt");
    r.err = Slurp(work / "stderr.txt");
    std::string e = r.err;
    if (!e.empty() && e.back() == '\n') e.pop_back();
    r.lastErrLine = e.substr(e.find_last_of('\n') == std::string::npos ? 0 : e.find_last_of('\n') + 1);
    return r;
}

// A short game lost on purpose, with the initials of a new high score typed at its end (the
// table starts low) and N at the play-again prompt: the script of one of the recorded games,
// with the sound switched on.
const fs::path kReplayScript = fs::path(PELKO_SOURCE_DIR) / "tests" / "replays" / "lost_game_initials.replay";

// A score table whose lowest lines are low enough for any score.
std::vector<uint8_t> LowTable() {
    std::string text;
    for (int i = 1; i <= 9; ++i) text += " " + std::to_string(i) + " ZZZ 00000" + std::to_string(10 - i) + " \r\n";
    return {text.begin(), text.end()};
}

struct RecordPlay : testing::Test {
    test::PackageFolder recorded, played, scratch;
    void SetUp() override {
        recorded.CopyBuiltPackage();
        played.CopyBuiltPackage();
        recorded.Write("PELKO100.SCR", LowTable());
        fs::remove(played / "PELKO100.SCR");
        std::ofstream(scratch / "script.txt") << Slurp(kReplayScript) << "650 type S\n";
    }
    fs::path Recording() const { return scratch / "run.rec"; }
    Result RecordRun(std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--dir",    recorded.path().string(),
                                         "--seed",   "7",
                                         "--input",  (scratch / "script.txt").string(),
                                         "--record", Recording().string(),
                                         "--tones",  (scratch / "tones-recorded.txt").string()};
        args.insert(args.end(), more.begin(), more.end());
        return RunIn(scratch.path(), args);
    }
    Result Play(const fs::path& recording, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--play",  recording.string(),
                                         "--dir",   played.path().string(),
                                         "--tones", (scratch / "tones-played.txt").string()};
        args.insert(args.end(), more.begin(), more.end());
        return RunIn(scratch.path(), args);
    }
    void Rewrite(const std::string& from, const std::string& to) {
        std::string text = Slurp(Recording());
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(scratch / "changed.rec", std::ios::binary) << text;
    }
};

TEST_F(RecordPlay, APlaybackShowsPrintsSoundsAndSavesWhatTheRecordedRunDid) {
    const Result r = RecordRun();
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string tones = Slurp(scratch / "tones-recorded.txt");
    EXPECT_GT(tones.size(), 1000u);
    const std::vector<uint8_t> scores = recorded.Read("PELKO100.SCR");
    ASSERT_NE(scores, LowTable()) << "the run should have entered a high score";

    const Result p = Play(Recording());
    EXPECT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(p.out, r.out);
    EXPECT_EQ(p.lastErrLine, r.lastErrLine);
    EXPECT_EQ(Slurp(scratch / "tones-played.txt"), tones);
    EXPECT_EQ(played.Read("PELKO100.SCR"), scores);
    // The recording starts from the table the run found.
    std::string hex;
    for (uint8_t b : LowTable()) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    EXPECT_NE(Slurp(Recording()).find("\nscores " + hex + "\n"), std::string::npos);
}

TEST_F(RecordPlay, AChangedRecordingDivergesAtTheRetraceOfItsFirstDeparture) {
    ASSERT_EQ(RecordRun().status, 0);
    const std::string text = Slurp(Recording());
    const size_t check = text.find(" check ", text.find("\n600 check "));
    ASSERT_NE(check, std::string::npos);
    const std::string line = text.substr(check + 7, 16);
    Rewrite("600 check " + line, "600 check " + std::string(line[0] == '0' ? "1" : "0") + line.substr(1));
    Result p = Play(scratch / "changed.rec");
    EXPECT_EQ(p.status, 4) << p.err;
    EXPECT_EQ(p.lastErrLine, "replay diverged at retrace 600");
    // Another answer to the held keys: the run departs and a later check shows it.
    Rewrite(" 0x88\n", " 0x80\n");
    p = Play(scratch / "changed.rec");
    EXPECT_EQ(p.status, 4) << p.err;
    EXPECT_EQ(p.lastErrLine.rfind("replay diverged at retrace ", 0), 0u) << p.err;
}

TEST_F(RecordPlay, ARecordingOfAnotherPackageOrAMalformedOneIsRefused) {
    ASSERT_EQ(RecordRun().status, 0);
    std::vector<uint8_t> dat = played.Read("PELKO100.DAT");
    dat.back() ^= 1;  // the same length, other contents
    played.Write("PELKO100.DAT", dat);
    Result p = Play(Recording());
    EXPECT_EQ(p.status, 2);
    EXPECT_NE(p.err.find("pelko-run: the recording was made with another package (its PELKO100.DAT hash is "),
              std::string::npos)
        << p.err;
    EXPECT_EQ(p.out, "");

    Rewrite("\nscores ", "\nscore ");
    p = Play(scratch / "changed.rec");
    EXPECT_EQ(p.status, 2);
    EXPECT_EQ(p.lastErrLine, "pelko-run: recording line 3: expected 'scores HEX' (or none, or empty)");
    p = Play(scratch / "missing.rec");
    EXPECT_EQ(p.status, 2);
    EXPECT_NE(p.err.find("cannot read recording"), std::string::npos) << p.err;
    // The seed and the input come from the recording.
    p = Play(Recording(), {"--seed", "3"});
    EXPECT_EQ(p.status, 2);
    EXPECT_NE(p.err.find("--play takes the seed and the input from the recording"), std::string::npos) << p.err;
}

TEST_F(RecordPlay, ARecordingCutShortPlaysUpToItsEndAndStopsWithStatus3) {
    ASSERT_EQ(RecordRun().status, 0);
    const std::string text = Slurp(Recording());
    const size_t check = text.find("\n900 check ");
    ASSERT_NE(check, std::string::npos);
    const size_t cut = check + 8;  // killed in the middle of a line
    std::ofstream(scratch / "cut.rec", std::ios::binary) << text.substr(0, cut);
    const Result p = Play(scratch / "cut.rec");
    EXPECT_EQ(p.status, 3) << p.err;
    EXPECT_NE(p.err.find("replay: the recording ends without an end line; played to retrace "), std::string::npos)
        << p.err;
    EXPECT_EQ(p.lastErrLine.rfind("end: recording ends after ", 0), 0u) << p.err;
    // What it played is the start of the recorded run's tones.
    const std::string tones = Slurp(scratch / "tones-played.txt");
    EXPECT_GT(tones.size(), 100u);
    EXPECT_EQ(Slurp(scratch / "tones-recorded.txt").rfind(tones, 0), 0u);
}

TEST_F(RecordPlay, ARunCutOffByItsLimitPlaysBackToTheSameCut) {
    const Result r = RecordRun({"--max-retraces", "1500", "--snap", "1500:" + (scratch / "a.png").string()});
    ASSERT_EQ(r.status, 3) << r.err;
    EXPECT_NE(Slurp(Recording()).find("\nend limit "), std::string::npos);
    const Result p = Play(Recording(), {"--snap", "1500:" + (scratch / "b.png").string()});
    EXPECT_EQ(p.status, 3) << p.err;
    EXPECT_EQ(p.lastErrLine, "end: limit after 1500 retraces");
    EXPECT_EQ(Slurp(scratch / "b.png"), Slurp(scratch / "a.png"));
    EXPECT_EQ(Slurp(scratch / "tones-played.txt"), Slurp(scratch / "tones-recorded.txt"));
}

TEST_F(RecordPlay, APlaybackWithoutAFolderRunsOnAPrivateCopyAndLeavesTheScoreTableAlone) {
    ASSERT_EQ(RecordRun().status, 0);
    // The package folder is the current one; its table is the player's own.
    test::PackageFolder player;
    player.CopyBuiltPackage();
    const std::vector<uint8_t> table = LowTable();
    player.Write("PELKO100.SCR", table);
    const auto before = test::FolderListing(player.path());
    const Result p = RunIn(scratch.path(), {"--play", Recording().string()}, player.path());
    EXPECT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(player.Read("PELKO100.SCR"), table);
    EXPECT_EQ(test::FolderListing(player.path()), before);
}

}  // namespace
}  // namespace pelko
