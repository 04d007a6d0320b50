// The recording and playback machines around the headless machine, driven by a small stand-in
// for the game, so that every way a playback ends can be made to happen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "display/display.h"
#include "platform/headless/headless_platform.h"
#include "platform/record/frame_hash.h"
#include "platform/record/playback_machine.h"
#include "platform/record/recording_machine.h"

namespace pelko::record {
namespace {

static_assert(kPlanePixels == static_cast<size_t>(kPlanePixels));

struct Scene {
    std::vector<uint8_t> plane = std::vector<uint8_t>(kPlanePixels, 0);
    uint8_t palette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    Frame frame{.plane = plane.data(), .displayStart = 640, .palette = palette};
};

// A stand-in for the game: every frame reads the held keys, empties the key buffer and draws
// what it got; at frame 400 it waits at a prompt for a typed key. `drawAt` makes one frame
// draw differently, as a changed game would.
int StandInGame(Platform& m, Scene& s, int frames, int drawAt = -1) {
    m.AttachFrame(&s.frame);
    if (!m.IsColourDisplay() || !m.HasEga()) return 1;
    s.plane[0] = static_cast<uint8_t>(m.TimeOfDaySeed());
    for (int f = 0; f < frames; ++f) {
        s.plane[1 + f % 1000] = m.ReadKeyFlags();
        TypedKey t;
        while (m.TakeKey(t)) s.plane[2000 + f % 1000] = t.ch;
        if (f == 400) {
            while (!m.TakeKey(t)) {
            }
            s.plane[5000] = t.ch;
        }
        if (f == drawAt) s.plane[9000] ^= 1;
        m.Retrace();
    }
    return 7;
}

HeadlessOptions Scripted(const std::string& script, long maxRetraces = 1000000) {
    HeadlessOptions o;
    o.seed = 42;
    o.seeded = true;
    o.maxRetraces = maxRetraces;
    std::string error;
    EXPECT_TRUE(ParseInputScript(script, o.script, error)) << error;
    return o;
}

const char* const kScript = "10 keys 0x08\n20 type ab\n30 keys 0x10\n300 keys 0\n420 type Y\n700 keys 0x01\n";

struct Recorded {
    std::string text;
    std::vector<uint8_t> plane;
    long innerRetraces = 0;
};

Recorded Record(int frames, long maxRetraces = 1000000) {
    std::ostringstream out;
    RecordingWriter writer(out);
    writer.Header({});
    HeadlessPlatform inner(Scripted(kScript, maxRetraces));
    RecordingMachine recorder(inner, writer);
    Scene scene;
    try {
        recorder.WriteEnd(EndKind::kExit, StandInGame(recorder, scene, frames));
    } catch (const RetraceLimitReached&) {
        recorder.WriteEnd(EndKind::kLimit);
    }
    return {out.str(), scene.plane, inner.retraces()};
}

Recording Parsed(const std::string& text) {
    Recording r;
    std::string error;
    EXPECT_TRUE(ParseRecording(text, r, error)) << error;
    return r;
}

TEST(PlaybackMachine, AnswersAsTheRecordedMachineDidOnTheSameTimeline) {
    const Recorded recorded = Record(900);
    const Recording recording = Parsed(recorded.text);
    EXPECT_EQ(recording.checks.size(), 3u);  // at retraces 300, 600 and 900
    EXPECT_EQ(recording.keys.size(), 3u);    // a, b, and the Y at the prompt
    HeadlessPlatform inner;                  // no script: every answer comes from the recording
    PlaybackMachine playback(inner, recording);
    Scene scene;
    const int status = StandInGame(playback, scene, 900);
    EXPECT_EQ(status, 7);
    EXPECT_NO_THROW(playback.Finish(status));
    EXPECT_EQ(scene.plane, recorded.plane);
    EXPECT_EQ(scene.plane[5000], 'Y');
    // The inner machine let as many idle retraces pass at the prompt as the recorded one.
    EXPECT_EQ(inner.retraces(), recorded.innerRetraces);
    EXPECT_GT(inner.retraces(), 900);
}

uint64_t DivergedAt(const Recording& recording, int frames, int drawAt) {
    HeadlessPlatform inner;
    PlaybackMachine playback(inner, recording);
    Scene scene;
    try {
        playback.Finish(StandInGame(playback, scene, frames, drawAt));
    } catch (const PlaybackDiverged& d) {
        return d.retrace;
    }
    ADD_FAILURE() << "the playback did not diverge";
    return 0;
}

TEST(PlaybackMachine, TheFirstDepartureIsReportedAtItsRetrace) {
    const Recording recording = Parsed(Record(900).text);
    // A frame drawn otherwise shows at the next checkpoint; the end compares the last frame.
    EXPECT_EQ(DivergedAt(recording, 900, 10), 300u);
    EXPECT_EQ(DivergedAt(recording, 900, 650), 900u);
    EXPECT_EQ(DivergedAt(recording, 900, 899), 900u);
    // A game that ends early, or goes on past the recorded end.
    EXPECT_EQ(DivergedAt(recording, 850, -1), 850u);
    EXPECT_EQ(DivergedAt(recording, 950, -1), 900u);
}

TEST(PlaybackMachine, ATakenKeyMissedAtItsRetraceIsADeparture) {
    Recording recording = Parsed(Record(900).text);
    // The game of the recording took its first key one call later than this one does.
    recording.keys[0].call += 1;
    EXPECT_EQ(DivergedAt(recording, 900, -1), recording.keys[0].retrace);
}

TEST(PlaybackMachine, ARunCutOffByItsLimitEndsWhereItWasCutOff) {
    const Recorded recorded = Record(900, 500);
    const Recording recording = Parsed(recorded.text);
    ASSERT_EQ(recording.end.kind, EndKind::kLimit);
    EXPECT_EQ(recorded.innerRetraces, 500);
    HeadlessPlatform inner;
    PlaybackMachine playback(inner, recording);
    Scene scene;
    try {
        StandInGame(playback, scene, 900);
        FAIL() << "the playback went on past the recorded end";
    } catch (const PlaybackEnded& e) {
        EXPECT_EQ(e.why, PlaybackEnded::kLimit);
    }
    EXPECT_EQ(inner.retraces(), 500);
    EXPECT_EQ(scene.plane, recorded.plane);
}

TEST(PlaybackMachine, ARecordingCutShortPlaysToItsLastLineAndStops) {
    const std::string text = Record(900).text;
    // Killed after the checkpoint of retrace 600, in the middle of its next line.
    const size_t cut = text.find('\n', text.find(" check ", text.find("600 check"))) + 4;
    const Recording recording = Parsed(text.substr(0, cut));
    ASSERT_EQ(recording.end.kind, EndKind::kCutShort);
    ASSERT_EQ(recording.lastRetrace, 600u);
    HeadlessPlatform inner;
    PlaybackMachine playback(inner, recording);
    Scene scene;
    try {
        StandInGame(playback, scene, 900);
        FAIL() << "the playback went on past the recording's end";
    } catch (const PlaybackEnded& e) {
        EXPECT_EQ(e.why, PlaybackEnded::kCutShort);
        EXPECT_EQ(e.retrace, 600u);
    }
    EXPECT_EQ(playback.retraces(), 600u);
}

TEST(PlaybackMachine, ARecordingCutShortAtAPromptStopsWhileTheGameWaits) {
    const std::string text = Record(900).text;
    // The recording ends while the game waits at its prompt: no retrace comes any more.
    const Recording recording = Parsed(text.substr(0, text.find("\n", text.find(" key ")) + 1));
    HeadlessPlatform inner;
    PlaybackMachine playback(inner, recording);
    Scene scene;
    try {
        StandInGame(playback, scene, 900);
        FAIL() << "the playback went on past the recording's end";
    } catch (const PlaybackEnded& e) {
        EXPECT_EQ(e.why, PlaybackEnded::kCutShort);
    }
}

TEST(PlaybackMachine, TheRealQuitKeyOrEscStopsAPlaybackThatListensForThem) {
    const Recording recording = Parsed(Record(900).text);
    for (const char* script : {"50 keys 0x40\n", "50 key esc\n"}) {
        SCOPED_TRACE(script);
        HeadlessPlatform inner(Scripted(script));
        PlaybackMachine playback(inner, recording, {.stopOnQuit = true});
        Scene scene;
        try {
            StandInGame(playback, scene, 900);
            FAIL() << "the playback was not stopped";
        } catch (const PlaybackEnded& e) {
            EXPECT_EQ(e.why, PlaybackEnded::kStopped);
            EXPECT_EQ(e.retrace, 50u);
        }
    }
    // Without listening, the same keys change nothing.
    HeadlessPlatform inner(Scripted("50 keys 0x40\n"));
    PlaybackMachine playback(inner, recording);
    Scene scene;
    EXPECT_NO_THROW(playback.Finish(StandInGame(playback, scene, 900)));
}

TEST(FrameHash, EveryPartOfTheFrameCounts) {
    Scene scene;
    const uint64_t base = FrameHash(&scene.frame);
    EXPECT_EQ(FrameHash(nullptr), kFnvOffset);
    scene.plane[kPlanePixels - 1] = 1;
    const uint64_t lastPixel = FrameHash(&scene.frame);
    EXPECT_NE(lastPixel, base);
    scene.plane[kPlanePixels - 1] = 0;
    scene.frame.displayStart = 641;
    EXPECT_NE(FrameHash(&scene.frame), base);
    scene.frame.displayStart = 640;
    scene.frame.blanked = true;
    EXPECT_NE(FrameHash(&scene.frame), base);
    scene.frame.blanked = false;
    scene.palette[15] = 0;
    EXPECT_NE(FrameHash(&scene.frame), base);
    scene.palette[15] = 63;
    EXPECT_EQ(FrameHash(&scene.frame), base);
    // FNV-1a itself, on its published check value.
    const uint8_t a = 'a';
    EXPECT_EQ(Fnv1a(&a, 1), 0xaf63dc4c8601ec8cull);
}

// The recorders hash again only the rows drawn since the last retrace: at every step the hasher
// that followed the display agrees with a fresh look at the whole frame, whatever changed.
TEST(FrameHash, AHasherFollowingTheDisplayAgreesWithAFreshLook) {
    HeadlessPlatform machine;
    Display d(machine);
    SetLogicalScreen(d, 1280, 350);
    FrameHasher hasher;
    std::vector<uint64_t> seen;
    auto take = [&](const char* what) {
        hasher.Take(&d.frame);
        EXPECT_EQ(hasher.Value(), FrameHash(&d.frame)) << what;
        seen.push_back(hasher.Value());
    };
    take("first look");
    DrawLine(d, kXor, 13, 30, 20, 900, 300);
    take("a line");
    take("nothing drawn");
    PlotPixel(d, kReplace, 3, 767, 409);  // the plane's last pixel, in its short last row
    take("the last pixel");
    SetPaletteEntry(d, 8, 0);
    take("the palette");
    SetDisplayStart(d, 700, 0);
    take("the display start");
    BlankScreen(d, 1);
    take("the blanking");
    BlankScreen(d, 0);
    DrawText(d, kXor, "AB", 1270, 100, 10, 0, 8);  // past the row's end
    take("text");
    DrawLine(d, kXor, 13, 30, 20, 900, 300);
    take("the line undrawn");
    for (size_t i = 1; i < seen.size(); ++i) {
        if (i != 2) {
            EXPECT_NE(seen[i], seen[i - 1]) << "step " << i;
        }
    }
    EXPECT_EQ(seen[2], seen[1]);
    // A hasher keeps the last frame's hash when the frame is gone.
    const uint64_t last = hasher.Value();
    hasher.Take(nullptr);
    EXPECT_EQ(hasher.Value(), kFnvOffset);
    EXPECT_NE(last, kFnvOffset);
}

// A machine around the headless one that notes the old whole-plane hash at every game retrace.
class Version1Hashes : public ForwardingMachine {
public:
    using ForwardingMachine::ForwardingMachine;
    std::vector<uint64_t> hashes{kFnvOffset};  // by retrace, from 0

protected:
    void OnRetrace(RetraceKind kind) override {
        ForwardingMachine::OnRetrace(kind);
        if (kind == RetraceKind::kGame) hashes.push_back(FrameHashVersion1(frame()));
    }
};

// A recording of version 1 as the recorder of that version wrote it: its checks and end hold the
// whole-plane hashes.
std::string AsVersion1(const std::string& text, const std::vector<uint64_t>& hashes) {
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line)) {
        const size_t check = line.find(" check ");
        if (line == kVersionLine)
            line = "PELKO100 RECORDING 1";
        else if (check != std::string::npos)
            line = line.substr(0, check) + " check " + HashText(hashes.at(std::stoul(line.substr(0, check))));
        else if (line.starts_with("end "))
            line = line.substr(0, line.size() - 16) + HashText(hashes.back());
        out += line + "\n";
    }
    return out;
}

TEST(PlaybackMachine, PlaysRecordingsOfVersionOneByTheirOldHashes) {
    const Recorded recorded = Record(900);
    ASSERT_TRUE(recorded.text.starts_with("PELKO100 RECORDING 2\n"));
    HeadlessPlatform inner(Scripted(kScript));
    Version1Hashes old(inner);
    Scene scene;
    ASSERT_EQ(StandInGame(old, scene, 900), 7);
    const Recording recording = Parsed(AsVersion1(recorded.text, old.hashes));
    EXPECT_EQ(recording.version, 1);
    ASSERT_EQ(recording.checks.size(), 3u);
    EXPECT_NE(recording.checks[0].hash, Parsed(recorded.text).checks[0].hash);
    HeadlessPlatform plain;
    PlaybackMachine playback(plain, recording);
    Scene again;
    EXPECT_NO_THROW(playback.Finish(StandInGame(playback, again, 900)));
    EXPECT_EQ(DivergedAt(recording, 900, 500), 600u);
}

}  // namespace
}  // namespace pelko::record
