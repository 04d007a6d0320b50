// pelko-run: the game on the headless machine, driven by an input script, for tests and
// replays. Standard output carries exactly the game's text-screen lines.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>

#include "platform/headless/hang_watchdog.h"
#include "platform/headless/headless_platform.h"
#include "shell/length_slot.h"
#include "program/program.h"

namespace {

int Usage(const std::string& why) {
    std::cerr << "pelko-run: " << why << "\n"
              << "usage: pelko-run [--dir DIR] [--seed N] [--input FILE] [--max-retraces N] [--snap R:PATH]...\n"
              << "                 [--plane R:PATH]... [--tones PATH] [--no-colour] [--no-ega] [--no-scanner]\n"
              << "                 [--hang-seconds S]\n";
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

}  // namespace

int main(int argc, char** argv) {
    pelko::HeadlessOptions options;
    pelko::ProgramOptions program;
    std::string inputPath, tonesPath;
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
        } else if (a == "--seed") {
            long n;
            if (!value(v) || !pelko::ParseCount(v, std::numeric_limits<long>::max(), n))
                return Usage("--seed needs a number");
            options.seed = static_cast<uint64_t>(n);
            options.seeded = true;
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
        } else if (a == "--tones") {
            if (!value(tonesPath)) return Usage("--tones needs a file");
        } else if (a == "--hang-seconds") {
            if (!value(v) || !ParseSeconds(v, hangSeconds)) return Usage("--hang-seconds needs a number of seconds");
        } else {
            return Usage("unknown argument '" + a + "'");
        }
    }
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
#ifdef PELKO_BUILT_EXE
    // The package is checked against the lengths recorded in the PELKO100.EXE built beside
    // this harness, as that executable checks the package it is started from.
    if (auto recorded = pelko::ReadRecordedLengths(PELKO_BUILT_EXE)) {
        program.expectedLengths = *recorded;
    } else {
        std::cerr << "pelko-run: no recorded package lengths in " << PELKO_BUILT_EXE
                  << " (build the whole project so that they are written)\n";
        return 2;
    }
#else
    std::cerr << "pelko-run: this build made no PELKO100.EXE, so no package passes its check"
                 " (configure with -DPELKO_WINDOW=ON)\n";
#endif
    options.textOut = &std::cout;
    pelko::HeadlessPlatform platform(options);
    pelko::HangWatchdog watchdog(platform.pulse(), hangSeconds,
                                 [&] { pelko::ReportHangAndExit(platform, hangSeconds); });
    int status;
    try {
        status = pelko::RunProgram(platform, program);
        std::cerr << "end: exit after " << platform.retraces() << " retraces\n";
    } catch (const pelko::RetraceLimitReached&) {
        std::cerr << "end: limit after " << platform.retraces() << " retraces\n";
        status = 3;
    }
    return status;
}
