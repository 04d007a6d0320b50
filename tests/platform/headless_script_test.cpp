// The headless machine's input-script reader: numbers are read whole and checked against
// their range (a number too big for its field is a malformed line, never a wrapped value),
// and the tone record of a run that writes its tones out.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless/headless_platform.h"

namespace pelko {
namespace {

TEST(HeadlessScript, NumbersOutsideTheirRangeAreMalformedLines) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"0 key f4444444444", "input script line 2: unknown key 'f4444444444'"},
        {"0 key f11", "input script line 2: unknown key 'f11'"},
        {"0 key f0", "input script line 2: unknown key 'f0'"},
        {"0 key f-1", "input script line 2: unknown key 'f-1'"},
        {"2147483648 keys 1", "input script line 2: bad retrace number '2147483648'"},
        {"99999999999999999999 keys 1", "input script line 2: bad retrace number '99999999999999999999'"},
        {"+5 keys 1", "input script line 2: bad retrace number '+5'"},
        {"-0 keys 1", "input script line 2: bad retrace number '-0'"},
        {"5 keys 0x100", "input script line 2: bad key byte '0x100'"},
        {"5 keys 4294967297", "input script line 2: bad key byte '4294967297'"},
        {"5 keys 0x", "input script line 2: bad key byte '0x'"},
        {"5 keys 09", "input script line 2: bad key byte '09'"},
        {"5 keys -1", "input script line 2: bad key byte '-1'"},
        {"5 keys 1 2", "input script line 2: bad key byte '1 2'"},
    };
    for (const auto& c : cases) {
        InputScript script;
        std::string error;
        // The "0 keys 1" prefix parses on its own, so a failure can only come from c.line, which
        // the streamed text names.
        EXPECT_FALSE(ParseInputScript(std::string("0 keys 1\n") + c.line + "\n", script, error)) << c.line;
        EXPECT_EQ(error, c.error);
    }
}

TEST(HeadlessScript, NumbersAtTheEndsOfTheirRangesAreRead) {
    InputScript script;
    std::string error;
    // The script covers the top retrace number and one key byte, 255, written in hex, decimal,
    // octal (0377) and upper-case hex (0X1f is 31), plus f10 and f01, a leading zero that still
    // reads as F1.
    ASSERT_TRUE(ParseInputScript("2147483647 keys 0xFF\n0 keys 255\n1 keys 0377\n2 keys 0X1f\n3 key f10\n4 key f01\n",
                                 script, error))
        << error;
    std::vector<std::pair<long, int>> flags;
    std::vector<int> scans;
    // Events come out in retrace order, not file order: the first line's 2147483647 ends the flags
    // list below, after retraces 0, 1 and 2.
    for (const auto& [r, ev] : script) {
        if (ev.kind == ScriptEvent::Keys) flags.emplace_back(r, ev.flags);
        // A Key event holds a list of typed keys; only the first one's scan code is checked.
        if (ev.kind == ScriptEvent::Key) scans.push_back(ev.keys.at(0).scan);
    }
    EXPECT_EQ(flags, (std::vector<std::pair<long, int>>{{0, 255}, {1, 255}, {2, 31}, {2147483647L, 255}}));
    EXPECT_EQ(scans, (std::vector<int>{kScanF10, kScanF1}));
}

// Only plain decimal digits up to max pass: an empty string, spaces, a sign or a hex prefix fail,
// and one past the largest 64-bit signed value fails instead of overflowing.
TEST(HeadlessScript, CountsAreDecimalDigitsWithinTheirLimit) {
    const struct {
        const char* text;
        long max;
        bool ok;
        long value;
    } cases[] = {
        // clang-format off
        {"0", 10, true, 0},   {"10", 10, true, 10}, {"11", 10, false, 0}, {"", 10, false, 0},
        {" 1", 10, false, 0}, {"1 ", 10, false, 0}, {"+1", 10, false, 0}, {"0x1", 10, false, 0},
        {"9223372036854775807", 9223372036854775807L, true, 9223372036854775807L},
        {"9223372036854775808", 9223372036854775807L, false, 0},
        // clang-format on
    };
    for (const auto& c : cases) {
        // Starting at -1 shows that a successful parse really stored the value; after a failure v
        // is not checked.
        long v = -1;
        EXPECT_EQ(ParseCount(c.text, c.max, v), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

// The written records must match whether or not tones are also kept, and only tones() depends on
// keepTones. Each record is the retrace count, frequency and duration: 800 Hz falls before the
// first Retrace, at 0, and the next two at 1, with a zero-length tone still recorded.
TEST(HeadlessTones, ARunThatWritesItsTonesOutKeepsNoneInMemory) {
    for (bool keep : {true, false}) {
        std::ostringstream out;
        HeadlessOptions o;
        o.toneOut = &out;
        o.keepTones = keep;
        HeadlessPlatform platform(o);
        platform.QueueTone(800, 0.25);
        platform.Retrace();
        platform.QueueTone(1046.5, 2);
        platform.QueueTone(50, 0);
        EXPECT_EQ(out.str(), "0 800 0.25\n1 1046.5 2\n1 50 0\n") << keep;
        EXPECT_EQ(platform.tones().size(), keep ? 3u : 0u);
    }
}

}  // namespace
}  // namespace pelko
