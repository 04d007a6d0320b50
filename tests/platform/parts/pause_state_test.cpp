// The pause without a window: which presses pause and resume, which are swallowed, and that the
// text typed by the key that resumes never reaches the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/parts/pause_state.h"

namespace pelko {
namespace {

// One step of a sequence: what happens, then whether the game is paused, and for a press
// whether it was the pause's own.
struct Step {
    enum What { kPause, kKey, kRepeat, kPauseRepeat, kHold, kRelease } what;
    bool paused;
    bool own = false;
};

void Play(const char* name, const std::vector<Step>& steps) {
    PauseState pause;
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(name) + ", step " + std::to_string(i++));
        bool own = false;
        switch (s.what) {
            case Step::kPause:
                own = pause.Press(true);
                break;
            case Step::kKey:
                own = pause.Press(false);
                break;
            case Step::kRepeat:
                own = pause.Press(false, true);
                break;
            case Step::kPauseRepeat:
                own = pause.Press(true, true);
                break;
            case Step::kHold:
                pause.Hold();
                break;
            case Step::kRelease:
                pause.Release();
                break;
        }
        EXPECT_EQ(pause.paused(), s.paused);
        EXPECT_EQ(own, s.own);
    }
}

TEST(PauseState, PauseKeyFocusAndMinimisingPauseAndAnyKeyResumes) {
    Play("keys pass while running", {{Step::kKey, false}, {Step::kRepeat, false}});
    Play("pause key, then any key", {{Step::kPause, true, true}, {Step::kKey, false, true}, {Step::kKey, false}});
    Play("pause key twice", {{Step::kPause, true, true}, {Step::kPause, false, true}});
    Play("focus lost, then a key", {{Step::kHold, true}, {Step::kKey, false, true}});
    Play("held twice, one key", {{Step::kHold, true}, {Step::kHold, true}, {Step::kKey, false, true}});
    // A key held down while the game pauses keeps repeating: that never resumes.
    Play("repeats are swallowed", {{Step::kPause, true, true},
                                   {Step::kRepeat, true, true},
                                   {Step::kPauseRepeat, true, true},
                                   {Step::kKey, false, true}});
    Play("a repeating pause key pauses nothing", {{Step::kPauseRepeat, false, true}});
    // Closing the window lets the game run on to its quit key.
    Play("closed while paused", {{Step::kPause, true, true}, {Step::kRelease, false}});
}

TEST(PauseState, TheTextOfThePausesOwnKeyIsSwallowed) {
    PauseState pause;
    EXPECT_TRUE(pause.LetsTextThrough());
    pause.Hold();
    EXPECT_FALSE(pause.LetsTextThrough());  // nothing gets through while paused
    ASSERT_TRUE(pause.Press(false));        // Y resumes ...
    EXPECT_FALSE(pause.LetsTextThrough());  // ... and its "y" is not typed
    EXPECT_TRUE(pause.LetsTextThrough());   // the next text is someone else's
    ASSERT_TRUE(pause.Press(true));         // the Pause key types nothing; the key after it
    ASSERT_TRUE(pause.Press(false));
    EXPECT_FALSE(pause.Press(false));  // a key pressed while running types again
    EXPECT_TRUE(pause.LetsTextThrough());
}

}  // namespace
}  // namespace pelko
