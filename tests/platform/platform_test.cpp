// The machine contract's own rules: polls of the keys without a retrace count as retraces at
// the same moments on every machine, and a machine wrapped in another lives the same timeline,
// with the frame handed on and every poll counted once.
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"

namespace pelko {
namespace {

// A machine that only notes what its hooks are asked.
class NotingMachine : public Platform {
public:
    int GetVideoMode() override { return 16; }
    void SetVideoMode(int) override {}
    bool IsColourDisplay() override { return true; }
    bool HasEga() override { return true; }
    void PrintLine(const std::string&) override {}
    void ClearTextScreen() override {}
    void QueueTone(double, double) override {}
    uint64_t TimeOfDaySeed() override { return 7; }

    std::vector<RetraceKind> retraces;
    long held = 0, taken = 0;
    const Frame* attached = nullptr;
    using Platform::frame;

protected:
    void OnRetrace(RetraceKind kind) override { retraces.push_back(kind); }
    uint8_t HeldKeys() override {
        ++held;
        return 0x80;
    }
    bool NextTypedKey(TypedKey&) override {
        ++taken;
        return false;
    }
    void FrameAttached(const Frame* f) override { attached = f; }
};

// A wrapper that changes nothing: the rules must hold through it as on the machine itself.
class Wrapper : public ForwardingMachine {
public:
    using ForwardingMachine::ForwardingMachine;
};

TEST(MachineContract, AThousandPollsWithoutARetraceCountAsOneRetrace) {
    using K = RetraceKind;
    const struct {
        const char* what;
        int pollsBefore;  // polls after the game's retrace
        int polls;        // polls, half of them takes, before the look
        std::vector<K> want;
        bool waiting;
    } cases[] = {
        {"a frame's few polls", 0, 3, {K::kGame}, false},
        {"one short of the rule", 0, 999, {K::kGame}, false},
        {"the 1000th poll", 0, 1000, {K::kGame, K::kIdle}, true},
        {"every 1000 more", 0, 3500, {K::kGame, K::kIdle, K::kIdle, K::kIdle}, true},
        {"a game retrace starts the count afresh", 999, 999, {K::kGame, K::kGame}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool wrapped : {false, true}) {
            NotingMachine inner;
            Wrapper wrapper(inner);
            Platform& machine = wrapped ? static_cast<Platform&>(wrapper) : inner;
            TypedKey key;
            machine.Retrace();
            for (int i = 0; i < c.pollsBefore; ++i) machine.ReadKeyFlags();
            if (c.pollsBefore > 0) machine.Retrace();
            for (int i = 0; i < c.polls; ++i) i % 2 ? (void)machine.TakeKey(key) : (void)machine.ReadKeyFlags();
            EXPECT_EQ(inner.retraces, c.want) << (wrapped ? "through a wrapper" : "on the machine");
            EXPECT_EQ(machine.WaitingForKey(), c.waiting);
            // Each poll reaches the innermost machine's keys exactly once.
            EXPECT_EQ(inner.held + inner.taken, c.pollsBefore + c.polls);
        }
    }
}

TEST(MachineContract, AWrapperHandsTheFrameAndEverythingElseOn) {
    NotingMachine inner;
    Wrapper outer(inner), outermost(static_cast<Platform&>(outer));
    Frame frame;
    outermost.AttachFrame(&frame);
    EXPECT_EQ(inner.attached, &frame);
    EXPECT_EQ(inner.frame(), &frame);
    EXPECT_EQ(outermost.ReadKeyFlags(), 0x80);
    EXPECT_EQ(outermost.TimeOfDaySeed(), 7u);
    EXPECT_EQ(outermost.GetVideoMode(), 16);
}

}  // namespace
}  // namespace pelko
