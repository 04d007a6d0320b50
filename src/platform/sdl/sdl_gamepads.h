// SDL's game controllers, plugged in and out while the game runs: each one opened as it
// arrives, closed as it goes, and its buttons and sticks handed to the pad mapping.
#pragma once
#include <vector>

#include "platform/parts/pad_mapping.h"

struct _SDL_GameController;
union SDL_Event;

namespace pelko {

class SdlGamepads {
public:
    SdlGamepads() = default;
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Starts SDL's game controllers, once; the pads already plugged in then arrive as events.
    void Open();
    // Takes a controller's event: plugged in or out, a button, an axis. `press` is set to what
    // a button press asks for; true when the event was a button press.
    bool Handle(const SDL_Event& e, PadPress& press);
    // The buttons' assignment.
    void SetBindings(const Bindings& bindings) { mapping_.SetBindings(bindings); }
    // Every pad counts as let go.
    void ReleaseAll() { mapping_.ReleaseAll(); }
    uint8_t HeldBits() const { return mapping_.HeldBits(); }
    // How many pads are open.
    int count() const { return static_cast<int>(open_.size()); }

private:
    bool tried_ = false, started_ = false;
    std::vector<_SDL_GameController*> open_;
    PadMapping mapping_;
};

}  // namespace pelko
