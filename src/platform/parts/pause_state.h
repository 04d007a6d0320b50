// The pause: the Pause key holds the game, and so does the window losing the focus or being
// minimised; then any key (or gamepad button) lets it go on. The key that resumes is the
// pause's own: it reaches the game neither as a held key nor as typed text.
#pragma once

namespace pelko {

class PauseState {
public:
    // A key or button going down (`pauseKey`: the Pause key; `repeat`: a typematic repeat of
    // a key held down). True when the press belongs to the pause, having paused or resumed
    // the game, and must go no further; a repeat never resumes, it is only swallowed.
    bool Press(bool pauseKey, bool repeat = false);
    // The window lost the focus or was minimised.
    void Hold() { paused_ = true; }
    // The player closes the window: the game runs on, to see its quit key.
    void Release() { paused_ = false; }
    // Text a key typed, which follows its press: false when that press was the pause's own.
    bool LetsTextThrough();

    bool paused() const { return paused_; }

private:
    bool paused_ = false;
    bool swallowText_ = false;  // the last press was the pause's, so is the text it types
};

}  // namespace pelko
