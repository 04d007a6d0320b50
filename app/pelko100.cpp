// PELKO100.EXE: the game in a real window. It takes no arguments.
#include "platform/sdl/sdl_platform.h"
#include "shell/program.h"

int main() {
    pelko::SdlPlatform platform;
    pelko::ProgramOptions options;
    return pelko::RunProgram(platform, options);
}
