// The web machine's calls into its page (web/page.js): the canvas, the text panel, the
// speaker's oscillator, the kept files, fullscreen and the end of the program. Each is one
// short call; the page does the browser's part.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/parts/browser_pads.h"
#include "platform/parts/tone_schedule.h"

namespace pelko::page {

// Whether the page has a canvas to draw on.
bool HasCanvas();
// Shows rows [firstRow, firstRow + rows) of a 640 x 350 picture of RGBA bytes on the canvas
// (the rest of the canvas stays as it is).
void Present(const uint8_t* rgba, int width, int height, int firstRow, int rows);
// The text screen: one more line, or none at all.
void PrintLine(const std::string& line);
void ClearText();
// Whether the page's tab is hidden (the game pauses).
bool Hidden();
// The audio clock in seconds; below 0 while there is no sound yet (the browser starts it only
// after the player's first key or click).
double AudioTime();
// Hands tones to the oscillator: after those already given, or instead of them from now on.
void PlayTones(const ScheduledTone* tones, int count, bool replace);
// The speaker goes quiet now.
void Silence();
// Writes the kept files' folder to the browser's storage (IndexedDB), in the background.
void StoreKeptFiles();
// Switches the page's screen to and from fullscreen.
void ToggleFullscreen();
// The program ended with `status`: the page says so and offers a new start.
void Ended(int status);
// For the page's own figures and its tests: a retrace passed, a picture was shown.
void CountRetrace(bool presented);
// The gamepads of the standard mapping that the page sees now.
std::vector<BrowserPad> ReadGamepads();
// What the page shows around the picture: the game paused (a tap lets it go), waiting for a
// key (the letter pad), and the video mode (the text screen's panel in text mode).
void SetPaused(bool paused);
void SetWaiting(bool waiting);
void SetVideoMode(int mode);

}  // namespace pelko::page
