// Which presses pause, which resume, and what they leave for the game.
#include "platform/parts/pause_state.h"

namespace pelko {

bool PauseState::Press(bool pauseKey, bool repeat) {
    bool own = false;
    if (paused_) {
        own = true;
        if (!repeat) paused_ = false;
    } else if (pauseKey) {
        own = true;
        if (!repeat) paused_ = true;
    }
    swallowText_ = own;
    return own;
}

bool PauseState::LetsTextThrough() {
    const bool through = !swallowText_ && !paused_;
    swallowText_ = false;
    return through;
}

}  // namespace pelko
