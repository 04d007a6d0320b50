// Recorded games played back through pelko-run on a copy of the built package folder. Each
// *.replay file in this folder is the input script a game was recorded from, and NAME.rec
// beside it is that recording; the script's "#!" lines (comments to the script reader) say
// how it was recorded and what its playback must show:
//   #! seed N               the random seed (required, so that every run is the same)
//   #! max-retraces N       the retrace limit of the recorded run
//   #! scores-before "LINE" a line of the score file the run started with (nine of them)
//   #! exit N               the exit status of pelko-run
//   #! line "TEXT"          the next text-screen line printed (all of them, in order)
//   #! scores "LINE"        the next line of the score file after the run (all nine)
//   #! no-scores            the run leaves no score file
//   #! snap R NAME          when retrace R completes, the 640 x 350 window equals the golden
//                           picture golden/<replay>/NAME.png (colour indexes and palette)
//   #! plane R NAME         the same for the whole 1280 x 409 drawing plane
// Texts stand in double quotes, so that their blanks at either end are kept. One golden may
// stand at several retraces (the screen does not change between them). A missing golden is
// written and the test fails, so that someone looks at it before it is committed; a mismatch
// leaves the actual picture beside the golden as NAME-ACTUAL.png. In the same way a missing
// recording is made from its script (pelko-run --record), and the test fails until it is
// committed; a recording ends with a comment naming the hash of the script lines it was made
// from, so that one left behind by a changed script is reported.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "platform/record/frame_hash.h"
#include "platform/record/recording_format.h"
#include "tests/support/commands.h"
#include "tests/support/golden_png.h"
#include "tests/support/package_folder.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

const fs::path kReplayFolder = fs::path(PELKO_SOURCE_DIR) / "tests" / "replays";

struct Snap {
    long retrace = 0;
    std::string name;
    bool plane = false;
};

struct Replay {
    std::string name;
    std::string path;
    std::string scriptKey;  // what the recording depends on: the events, seed, limit and table
    long seed = -1;
    long maxRetraces = 100000;
    std::vector<std::string> scoresBefore;
    int exitStatus = 0;
    std::vector<std::string> lines;
    std::vector<std::string> scores;
    bool noScores = false;
    std::vector<Snap> snaps;
};

bool IsGoldenName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(),
                                        [](unsigned char c) { return std::islower(c) || std::isdigit(c) || c == '_'; });
}

Replay ReadReplay(const fs::path& path) {
    Replay r;
    r.name = path.stem().string();
    r.path = path.string();
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#') r.scriptKey += line + "\n";
        if (line.rfind("#! seed ", 0) == 0 || line.rfind("#! max-retraces ", 0) == 0 ||
            line.rfind("#! scores-before ", 0) == 0)
            r.scriptKey += line + "\n";
        if (line.rfind("#! ", 0) != 0) continue;
        const std::string rest = line.substr(3);
        const size_t blank = rest.find(' ');
        const std::string key = rest.substr(0, blank);
        std::string value = blank == std::string::npos ? "" : rest.substr(blank + 1);
        const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
        if (quoted) value = value.substr(1, value.size() - 2);
        if ((key == "scores-before" || key == "line" || key == "scores") && !quoted)
            ADD_FAILURE() << path << ": the text of '" << key << "' belongs in double quotes";
        if (key == "seed") {
            r.seed = std::stol(value);
        } else if (key == "max-retraces") {
            r.maxRetraces = std::stol(value);
        } else if (key == "scores-before") {
            r.scoresBefore.push_back(value);
        } else if (key == "exit") {
            r.exitStatus = std::stoi(value);
        } else if (key == "line") {
            r.lines.push_back(value);
        } else if (key == "scores") {
            r.scores.push_back(value);
        } else if (key == "no-scores") {
            r.noScores = true;
        } else if (key == "snap" || key == "plane") {
            Snap s;
            s.plane = key == "plane";
            std::istringstream words(value);
            std::string more;
            if (!(words >> s.retrace >> s.name) || (words >> more) || !IsGoldenName(s.name))
                ADD_FAILURE() << path << ": '" << line << "' needs a retrace and a name of a-z, 0-9 and _";
            else
                r.snaps.push_back(s);
        } else {
            ADD_FAILURE() << path << ": unknown directive '" << key << "'";
        }
    }
    return r;
}

std::vector<std::string> SplitLines(const std::string& text, const std::string& end) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t next = text.find(end, at);
        if (next == std::string::npos) {
            out.push_back(text.substr(at));
            break;
        }
        out.push_back(text.substr(at, next - at));
        at = next + end.size();
    }
    return out;
}

std::string Quoted(const fs::path& p) { return test::ShellQuoted(p.string()); }

fs::path SnapFile(const test::PackageFolder& folder, const Snap& s) {
    return folder / ("snap-" + std::to_string(s.retrace) + "-" + s.name + ".png");
}

// Every picture of the run against its golden. A golden that stands at several retraces is
// reported at its first mismatch only, so that its NAME-ACTUAL.png shows that one.
void CheckSnaps(const Replay& r, const test::PackageFolder& folder) {
    const fs::path goldens = kReplayFolder / "golden" / r.name;
    std::set<std::string> names, failed;
    for (const Snap& s : r.snaps) names.insert(s.name);
    // An ACTUAL picture of an earlier run would tell of a mismatch that may be gone.
    for (const std::string& name : names) fs::remove(test::ActualPathFor(goldens / (name + ".png")));
    for (const Snap& s : r.snaps) {
        if (failed.count(s.name)) continue;
        if (!fs::exists(SnapFile(folder, s))) {
            failed.insert(s.name);
            ADD_FAILURE() << "no picture of retrace " << s.retrace << " for " << s.name << ": the run ended before it";
            continue;
        }
        const std::string mismatch = test::CompareWithGolden(SnapFile(folder, s), goldens / (s.name + ".png"));
        if (!mismatch.empty()) {
            failed.insert(s.name);
            ADD_FAILURE() << (s.plane ? "plane" : "snap") << " at retrace " << s.retrace << ": " << mismatch;
        }
    }
    // A golden that no line names any more is left over from an older script.
    if (fs::is_directory(goldens))
        for (const auto& entry : fs::directory_iterator(goldens)) {
            const std::string stem = entry.path().stem().string();
            if (entry.path().extension() == ".png" && !stem.ends_with("-ACTUAL") && !names.count(stem))
                ADD_FAILURE() << entry.path() << " is named by no snap or plane line of " << r.path;
        }
}

// Runs a shell command and returns its exit status (-1 when it did not exit) and its output;
// its standard error goes where the command sends it, or nowhere.
int RunCommand(const std::string& command, std::string& out) {
    const bool errorsSent = command.find(" 2>") != std::string::npos;
    std::FILE* pipe = ::popen((command + (errorsSent ? "" : " 2>/dev/null")).c_str(), "r");
    if (!pipe) return -1;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ScriptHashLine(const Replay& r) {
    const uint64_t hash = record::Fnv1a(reinterpret_cast<const uint8_t*>(r.scriptKey.data()), r.scriptKey.size());
    return "# made from " + r.name + ".replay, script hash " + record::HashText(hash);
}

// Puts the table the script starts from into the folder (none when it names none).
void WriteScoresBefore(const Replay& r, const test::PackageFolder& folder) {
    fs::remove(folder / "PELKO100.SCR");
    if (r.scoresBefore.empty()) return;
    std::string text;
    for (const auto& l : r.scoresBefore) text += l + "\r\n";
    folder.Write("PELKO100.SCR", std::vector<uint8_t>(text.begin(), text.end()));
}

// The recording of the replay's script, made anew; false with the reason when it fails.
bool MakeRecording(const Replay& r, const fs::path& recording) {
    test::PackageFolder folder;
    folder.CopyBuiltPackage();
    WriteScoresBefore(r, folder);
    const fs::path made = folder / "made.rec";
    std::string out;
    const int status = RunCommand(Quoted(PELKO_RUN) + " --dir " + Quoted(folder.path()) + " --seed " +
                                      std::to_string(r.seed) + " --max-retraces " + std::to_string(r.maxRetraces) +
                                      " --input " + Quoted(r.path) + " --record " + Quoted(made),
                                  out);
    if (status != r.exitStatus) {
        ADD_FAILURE() << "recording " << r.path << " ended with status " << status << ", not " << r.exitStatus;
        return false;
    }
    std::ofstream(made, std::ios::app) << ScriptHashLine(r) << "\n";
    fs::copy_file(made, recording, fs::copy_options::overwrite_existing);
    return true;
}

void RunReplay(const Replay& r) {
    SCOPED_TRACE(r.name);
    ASSERT_GE(r.seed, 0) << "a replay needs a fixed seed";
    const fs::path recording = kReplayFolder / (r.name + ".rec");
    if (!fs::exists(recording)) {
        if (MakeRecording(r, recording)) ADD_FAILURE() << "new recording written: " << recording.string();
        return;
    }
    {
        std::ifstream in(recording, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_NE(text.find("\n" + ScriptHashLine(r) + "\n"), std::string::npos)
            << recording.string() << " was made from another version of " << r.path
            << ": remove it and run the test again to record it anew";
    }
    // The playback puts the recorded score table into the folder itself.
    test::PackageFolder folder;
    folder.CopyBuiltPackage();
    fs::remove(folder / "PELKO100.SCR");
    std::string command = Quoted(PELKO_RUN) + " --play " + Quoted(recording) + " --dir " + Quoted(folder.path());
    for (const Snap& s : r.snaps)
        command += (s.plane ? " --plane " : " --snap ") + std::to_string(s.retrace) + ":" + Quoted(SnapFile(folder, s));
    const fs::path errors = folder / "stderr.txt";
    std::string out;
    EXPECT_EQ(RunCommand(command + " 2>" + Quoted(errors), out), r.exitStatus)
        << std::ifstream(errors).rdbuf() << "(a recording refused as another package's, or one that diverges after a "
        << "change of the game that was meant, is made anew by removing it and running this test)";
    EXPECT_EQ(SplitLines(out, "\n"), r.lines);
    if (r.noScores) {
        EXPECT_FALSE(fs::exists(folder / "PELKO100.SCR"));
    } else {
        const std::vector<uint8_t> bytes = folder.Read("PELKO100.SCR");
        const std::string text(bytes.begin(), bytes.end());
        EXPECT_EQ(text.size(), 9u * 16u) << text;
        EXPECT_EQ(SplitLines(text, "\r\n"), r.scores);
    }
    CheckSnaps(r, folder);
}

std::vector<std::string> ReplayFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(kReplayFolder))
        if (entry.path().extension() == ".replay") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

struct Replays : ::testing::TestWithParam<std::string> {};

TEST_P(Replays, PlaysAsRecorded) { RunReplay(ReadReplay(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Recorded, Replays, ::testing::ValuesIn(ReplayFiles()),
                         [](const ::testing::TestParamInfo<std::string>& test) {
                             std::string name = fs::path(test.param).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace pelko
