// Feeds arbitrary bytes to the settings file's reader. Whatever it reads must write back as a
// file that reads again, without a warning, as the same settings; a crash, a sanitizer report
// or an exception is a fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/parts/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const pelko::SettingsRead read = pelko::ReadSettings(text, "fuzz.ini");
    const pelko::SettingsRead again = pelko::ReadSettings(pelko::WriteSettings(read.settings), "again.ini");
    if (!again.warnings.empty() || !(again.settings == read.settings)) {
        std::fprintf(stderr, "settings reader: what it read does not write back the same%s%s\n",
                     again.warnings.empty() ? "" : ": ", again.warnings.empty() ? "" : again.warnings[0].c_str());
        std::abort();
    }
    return 0;
}
