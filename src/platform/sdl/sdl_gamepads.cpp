// Game controllers in and out, and their buttons and axes by instance number.
#include "platform/sdl/sdl_gamepads.h"

#include <SDL.h>

#include <algorithm>

namespace pelko {

namespace {
// The pad mapping counts buttons and axes in SDL's order.
constexpr bool Same(int ours, int sdl) { return ours == sdl; }
// These checks tie the pad numbers to SDL's own, so an event's button or axis goes to the mapping
// unchanged. kPadButtons equals MISC1, so the buttons counted are those below it.
static_assert(Same(kPadA, SDL_CONTROLLER_BUTTON_A) && Same(kPadB, SDL_CONTROLLER_BUTTON_B) &&
              Same(kPadX, SDL_CONTROLLER_BUTTON_X) && Same(kPadY, SDL_CONTROLLER_BUTTON_Y) &&
              Same(kPadBack, SDL_CONTROLLER_BUTTON_BACK) && Same(kPadStart, SDL_CONTROLLER_BUTTON_START) &&
              Same(kPadLeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) &&
              Same(kPadRightShoulder, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) &&
              Same(kPadUp, SDL_CONTROLLER_BUTTON_DPAD_UP) && Same(kPadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN) &&
              Same(kPadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT) && Same(kPadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) &&
              Same(kPadButtons, SDL_CONTROLLER_BUTTON_MISC1));
static_assert(Same(kPadLeftX, SDL_CONTROLLER_AXIS_LEFTX) && Same(kPadLeftY, SDL_CONTROLLER_AXIS_LEFTY) &&
              Same(kPadLeftTrigger, SDL_CONTROLLER_AXIS_TRIGGERLEFT) &&
              Same(kPadRightTrigger, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) && Same(kPadAxes, SDL_CONTROLLER_AXIS_MAX));
}  // namespace

// Closes each pad still listed, and quits the subsystem only when Open started it.
SdlGamepads::~SdlGamepads() {
    for (SDL_GameController* pad : open_) SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// tried_ keeps this to a single attempt even when the start fails. started_ tells the destructor
// whether there is a subsystem to quit.
void SdlGamepads::Open() {
    if (tried_) return;
    tried_ = true;
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

bool SdlGamepads::Handle(const SDL_Event& e, PadPress& press) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // In an added event `which` is a device index; the mapping is keyed by the joystick's
            // instance id instead, the number that later button, axis and removal events carry.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                // Opening a controller that is already open gives back the same pointer with one
                // more reference. Listing it once and closing the extra reference keeps one close
                // per pad.
                if (std::find(open_.begin(), open_.end(), pad) == open_.end()) {
                    open_.push_back(pad);
                    mapping_.Attach(id);
                } else {
                    SDL_GameControllerClose(pad);  // opened twice: keep one reference
                }
            }
            return false;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) {
                std::erase(open_, pad);
                SDL_GameControllerClose(pad);
            }
            // The mapping is detached even when no open pad matched, so it keeps nothing for a
            // controller that is gone.
            mapping_.Detach(e.cdevice.which);
            return false;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // `press` is set for a release too, so the mapping sees the button let go, but only a
            // press returns true.
            press = mapping_.Button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return e.type == SDL_CONTROLLERBUTTONDOWN;
        case SDL_CONTROLLERAXISMOTION:
            // Stick and trigger values only update what the mapping holds; motion never counts as
            // a press.
            mapping_.Axis(e.caxis.which, e.caxis.axis, e.caxis.value);
            return false;
        default:
            return false;
    }
}

}  // namespace pelko
