// PELKO100.EXE: the game in a real window. It takes no arguments.
#include "platform/sdl/sdl_platform.h"
#include "shell/length_slot.h"
#include "program/program.h"

namespace {
// The lengths of the package files, written into this executable by the build after linking.
[[gnu::used]] volatile const pelko::LengthSlot kPackageLengths = PELKO_EMPTY_LENGTH_SLOT;
}  // namespace

int main() {
    pelko::SdlPlatform platform;
    pelko::ProgramOptions options;
    options.expectedLengths = pelko::DecodeLengthSlot(kPackageLengths.lengths);
    return pelko::RunProgram(platform, options);
}
