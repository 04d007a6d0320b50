// Initials from the d-pad: what each press types into the key buffer, played through the
// game's own rule for initials (a character fills a place, Backspace empties the last one,
// the third character ends the entry).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/parts/pad_initials.h"
#include "platform/parts/pad_mapping.h"

namespace pelko {
namespace {

// The game's entry of initials, fed with typed keys: the initials so far, "done" once three.
struct GameEntry {
    std::string initials;
    bool done = false;
    std::string stray;  // keys typed after the entry ended
    void Take(const std::vector<TypedKey>& keys) {
        for (const TypedKey& k : keys) {
            if (done) {
                stray += static_cast<char>(k.ch);
            } else if (k == kTypedBackspace) {
                if (!initials.empty()) initials.pop_back();
            } else {
                initials += static_cast<char>(k.ch);
                done = initials.size() == 3;
            }
        }
    }
};

TEST(PadInitials, StepsAcceptsDeletesAndEndsAnEntry) {
    struct Case {
        const char* what;
        std::vector<int> presses;
        std::string initials;
        bool done;
        std::string shownLast = "";
    } cases[] = {
        {"up steps from A, each step replacing the last", {kPadUp, kPadUp, kPadUp}, "C", false},
        {"down steps back from 9", {kPadDown, kPadDown}, "8", false},
        {"right and A accept; the next place starts at A again",
         {kPadUp, kPadUp, kPadRight, kPadUp, kPadA},
         "BA",
         false},
        {"the last place is only shown until accepted",
         {kPadUp, kPadRight, kPadUp, kPadRight, kPadDown, kPadDown},
         "AA",
         false,
         "8"},
        {"accepting the last place ends the entry",
         {kPadUp, kPadRight, kPadUp, kPadRight, kPadUp, kPadUp, kPadUp, kPadA},
         "AAC",
         true},
        {"left deletes the step shown, then the accepted places",
         {kPadUp, kPadRight, kPadUp, kPadUp, kPadLeft, kPadB},
         "",
         false},
        {"left at the last place forgets what it showed",
         {kPadUp, kPadA, kPadUp, kPadA, kPadUp, kPadLeft, kPadLeft},
         "A",
         false},
        {"Start keeps what is typed and fills with spaces", {kPadUp, kPadUp, kPadStart}, "B  ", true},
        {"Start at the last place takes what it shows",
         {kPadUp, kPadA, kPadDown, kPadA, kPadUp, kPadUp, kPadStart},
         "A9B",
         true},
        {"Start with nothing entered", {kPadStart}, "   ", true},
        {"accept before any step does nothing", {kPadA, kPadRight, kPadLeft}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PadInitials pad;
        GameEntry game;
        for (int button : c.presses) {
            std::vector<TypedKey> typed;
            EXPECT_TRUE(pad.Press(button, typed));
            game.Take(typed);
        }
        EXPECT_EQ(game.initials, c.initials);
        EXPECT_EQ(game.done, c.done);
        EXPECT_EQ(game.stray, "");
        EXPECT_EQ(pad.shownLast() ? std::string(1, *pad.shownLast()) : "", c.shownLast);
    }
    PadInitials pad;
    std::vector<TypedKey> typed;
    for (int button : {kPadX, kPadY, kPadBack, kPadLeftShoulder}) EXPECT_FALSE(pad.Press(button, typed));
    EXPECT_TRUE(typed.empty());
}

}  // namespace
}  // namespace pelko
