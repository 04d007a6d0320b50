// Feeds arbitrary bytes to the recording reader. It answers true with a recording that keeps
// the reader's promises (calls in order, numbers in range, a check every 300 retraces, an end
// after every line and before the next check), or false with a short message that names the
// line and holds no control byte of the input; it never throws. Anything else is a fault.
// Run it with -max_len above the reader's line bound (scripts/fuzz.sh does), so that lines
// too long to hold are reached.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/record/recording_format.h"

namespace {

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "recording reader: %s\n", what);
    std::abort();
}

template <typename Lines>
void CheckRetraces(const Lines& lines, uint64_t last) {
    for (const auto& l : lines)
        if (l.retrace > last || l.retrace > pelko::record::kMaxRecordNumber) Fault("a line past the last retrace");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace rec = pelko::record;
    const std::string text(reinterpret_cast<const char*>(data), size);
    rec::Recording r;
    std::string error;
    if (!rec::ParseRecording(text, r, error)) {
        if (error.rfind("recording line ", 0) != 0) Fault(("message without a line number: " + error).c_str());
        // A message quotes at most a short prefix of each of at most two inputs, escaped.
        if (error.size() > 200 + 8 * rec::kQuotedBytes) Fault("a message that quotes too much");
        for (char c : error)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
                Fault("a message with a raw byte of the input");
        return 0;
    }
    if (r.header.scores && r.header.scores->size() > rec::kMaxScoreBytes) Fault("too many score bytes");
    CheckRetraces(r.seeds, r.lastRetrace);
    CheckRetraces(r.colours, r.lastRetrace);
    CheckRetraces(r.egas, r.lastRetrace);
    CheckRetraces(r.flags, r.lastRetrace);
    CheckRetraces(r.keys, r.lastRetrace);
    CheckRetraces(r.checks, r.lastRetrace);
    for (const auto& v : r.colours)
        if (v.value > 1) Fault("a display answer other than 0 or 1");
    for (size_t i = 0; i < r.flags.size(); ++i)
        if ((i == 0 && r.flags[i].call != 1) || (i > 0 && r.flags[i].call <= r.flags[i - 1].call))
            Fault("flags lines out of call order");
    for (size_t i = 0; i < r.keys.size(); ++i)
        if (r.keys[i].call == 0 || (i > 0 && r.keys[i].call <= r.keys[i - 1].call))
            Fault("key lines out of call order");
    for (size_t i = 0; i < r.checks.size(); ++i)
        if (r.checks[i].retrace != rec::kCheckpointEvery * (i + 1)) Fault("a check off its retrace");
    if (r.lastRetrace >= rec::kCheckpointEvery * (r.checks.size() + 1)) Fault("a line past a missing check");
    if (r.end.kind != rec::EndKind::kCutShort) {
        if (r.end.retraces < r.lastRetrace || r.end.retraces > rec::kMaxRecordNumber) Fault("an end before a line");
        if (r.end.retraces >= rec::kCheckpointEvery * (r.checks.size() + 1)) Fault("an end past a missing check");
        if (!r.flags.empty() && r.end.flagsCalls < r.flags.back().call) Fault("an end before a flags line");
        if (!r.keys.empty() && r.end.keyCalls < r.keys.back().call) Fault("an end before a key line");
        if (r.end.status < 0 || r.end.status > 255) Fault("an exit status out of range");
    }
    return 0;
}
