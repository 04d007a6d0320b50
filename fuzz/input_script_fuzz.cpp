// Feeds arbitrary text to pelko-run's input-script reader. It answers true with well-formed
// events, or false with a message that names the line; it never throws. Anything else (a
// crash, a sanitizer report, an exception, an event out of range) is a fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/headless/headless_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    pelko::InputScript script;
    std::string error;
    if (!pelko::ParseInputScript(text, script, error)) {
        if (error.rfind("input script line ", 0) != 0) {
            std::fprintf(stderr, "input script reader: message without a line number: %s\n", error.c_str());
            std::abort();
        }
        return 0;
    }
    for (const auto& [retrace, event] : script) {
        const bool ok =
            retrace >= 0 &&
            (event.kind == pelko::ScriptEvent::Keys  ? event.flags >= 0 && event.flags <= 255 && event.keys.empty()
             : event.kind == pelko::ScriptEvent::Key ? event.keys.size() == 1
                                                     : event.kind == pelko::ScriptEvent::Type);
        if (!ok) {
            std::fprintf(stderr, "input script reader: malformed event at retrace %ld\n", retrace);
            std::abort();
        }
    }
    return 0;
}
