// The game in a browser page. The page (web/index.html) has put the package files in /game
// before this starts, the page's own program as PELKO100.EXE among them, and has loaded the
// kept files' folder /save from the browser's storage.
#include "platform/web/kept_file.h"
#include "platform/web/web_platform.h"
#include "program/program.h"
#include "shell/length_slot.h"

namespace {
// The lengths of the package files, written into the page's program by the build after
// linking, as into PELKO100.EXE. The lengths start as all ones rather than zeros: the linker's
// optimiser leaves runs of zero bytes out of the program's file, and the slot must be there
// for the build to fill in.
[[gnu::used]] volatile const pelko::LengthSlot kPackageLengths = {
    {PELKO_LENGTH_SLOT_MARK},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
}  // namespace

int main() {
    pelko::WebPlatform platform;
    // The score table outlives the page.
    platform.KeepFile(pelko::KeptFile("/game/PELKO100.SCR", "/save/PELKO100.SCR"));
    pelko::ProgramOptions options;
    options.folder = "/game";
    options.expectedLengths = pelko::DecodeLengthSlot(kPackageLengths.lengths);
    const int status = pelko::RunProgram(platform, options);
    platform.Ended(status);
    return status;
}
