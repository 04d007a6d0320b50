// Recorded games replayed through pelko-run on a copy of the built package folder. Each
// *.replay file in this folder is an input script; its "#!" lines (comments to the script
// reader) say how to run it and what the run must show:
//   #! seed N               the random seed (required, so that every run is the same)
//   #! max-retraces N       the retrace limit of the run
//   #! scores-before "LINE" a line of the score file written before the run (nine of them)
//   #! exit N               the exit status of pelko-run
//   #! line "TEXT"          the next text-screen line printed (all of them, in order)
//   #! scores "LINE"        the next line of the score file after the run (all nine)
//   #! no-scores            the run leaves no score file
// Texts stand in double quotes, so that their blanks at either end are kept.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/package_folder.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;

struct Replay {
    std::string name;
    std::string path;
    long seed = -1;
    long maxRetraces = 100000;
    std::vector<std::string> scoresBefore;
    int exitStatus = 0;
    std::vector<std::string> lines;
    std::vector<std::string> scores;
    bool noScores = false;
};

Replay ReadReplay(const fs::path& path) {
    Replay r;
    r.name = path.stem().string();
    r.path = path.string();
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("#! ", 0) != 0) continue;
        const std::string rest = line.substr(3);
        const size_t blank = rest.find(' ');
        const std::string key = rest.substr(0, blank);
        std::string value = blank == std::string::npos ? "" : rest.substr(blank + 1);
        const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
        if (quoted) value = value.substr(1, value.size() - 2);
        if ((key == "scores-before" || key == "line" || key == "scores") && !quoted)
            ADD_FAILURE() << path << ": the text of '" << key << "' belongs in double quotes";
        if (key == "seed") r.seed = std::stol(value);
        else if (key == "max-retraces") r.maxRetraces = std::stol(value);
        else if (key == "scores-before") r.scoresBefore.push_back(value);
        else if (key == "exit") r.exitStatus = std::stoi(value);
        else if (key == "line") r.lines.push_back(value);
        else if (key == "scores") r.scores.push_back(value);
        else if (key == "no-scores") r.noScores = true;
        else ADD_FAILURE() << path << ": unknown directive '" << key << "'";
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

void RunReplay(const Replay& r) {
    SCOPED_TRACE(r.name);
#ifndef PELKO_BUILT_EXE
    GTEST_SKIP() << "this build makes no complete package (PELKO100.EXE needs -DPELKO_WINDOW=ON)";
#endif
    ASSERT_GE(r.seed, 0) << "a replay needs a fixed seed";
    test::PackageFolder folder;
    folder.CopyBuiltPackage();
    fs::remove(folder / "PELKO100.SCR");
    if (!r.scoresBefore.empty()) {
        std::string text;
        for (const auto& l : r.scoresBefore) text += l + "\r\n";
        folder.Write("PELKO100.SCR", std::vector<uint8_t>(text.begin(), text.end()));
    }
    const std::string command = std::string("'") + PELKO_RUN + "' --dir '" + folder.path().string() +
                                "' --seed " + std::to_string(r.seed) + " --max-retraces " +
                                std::to_string(r.maxRetraces) + " --input '" + r.path + "' 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), r.exitStatus);
    EXPECT_EQ(SplitLines(out, "\n"), r.lines);
    if (r.noScores) {
        EXPECT_FALSE(fs::exists(folder / "PELKO100.SCR"));
    } else {
        const std::vector<uint8_t> bytes = folder.Read("PELKO100.SCR");
        const std::string text(bytes.begin(), bytes.end());
        ASSERT_EQ(text.size(), 9u * 16u) << text;
        EXPECT_EQ(SplitLines(text, "\r\n"), r.scores);
    }
}

std::vector<std::string> ReplayFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::path(PELKO_SOURCE_DIR) / "tests" / "replays"))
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
