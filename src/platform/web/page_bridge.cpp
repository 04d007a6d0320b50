// The EM_JS bodies: each hands its arguments to the page's `pelkoPage` object (web/page.js).
#include "platform/web/page_bridge.h"

#include <emscripten.h>

#include <algorithm>

// clang-format off
EM_JS(int, pelko_page_has_canvas, (), { return pelkoPage.hasCanvas() ? 1 : 0; });
// The page gets the whole module memory as HEAPU8 and the pointer as a byte offset into it, so it
// reads the rows in place without a copy.
EM_JS(void, pelko_page_present, (const uint8_t* rgba, int w, int h, int y, int rows),
      { pelkoPage.present(HEAPU8, rgba, w, h, y, rows); });
EM_JS(void, pelko_page_print, (const char* line), { pelkoPage.print(UTF8ToString(line)); });
EM_JS(void, pelko_page_clear_text, (), { pelkoPage.clearText(); });
EM_JS(int, pelko_page_hidden, (), { return document.hidden ? 1 : 0; });
EM_JS(double, pelko_page_audio_time, (), { return pelkoPage.audioTime(); });
// Shifting the byte address right by 3 gives its index in HEAPF64 (8-byte doubles); each tone
// takes three doubles, so a pointer of 800 with count 2 covers entries 100 to 105.
EM_JS(void, pelko_page_play_tones, (const double* tones, int count, int replace),
      { pelkoPage.playTones(HEAPF64.subarray(tones >> 3, (tones >> 3) + 3 * count), replace !== 0); });
EM_JS(void, pelko_page_silence, (), { pelkoPage.silence(); });
EM_JS(void, pelko_page_store_kept_files, (), { pelkoPage.storeKeptFiles(); });
EM_JS(void, pelko_page_toggle_fullscreen, (), { pelkoPage.toggleFullscreen(); });
EM_JS(void, pelko_page_ended, (int status), { pelkoPage.ended(status); });
EM_JS(void, pelko_page_count_retrace, (int presented), { pelkoPage.countRetrace(presented !== 0); });
// The page writes each pad's doubles into HEAPF64 from index out >> 3 and returns how many pads it
// wrote.
EM_JS(int, pelko_page_read_gamepads, (double* out, int max), { return pelkoPage.readGamepads(HEAPF64, out >> 3, max); });
EM_JS(void, pelko_page_set_paused, (int paused), { pelkoPage.setPaused(paused !== 0); });
EM_JS(void, pelko_page_set_waiting, (int waiting), { pelkoPage.setWaiting(waiting !== 0); });
EM_JS(void, pelko_page_set_video_mode, (int mode), { pelkoPage.setVideoMode(mode); });
// clang-format on

namespace pelko::page {

// PlayTones reinterprets an array of ScheduledTone as plain doubles, which only holds while each
// tone is exactly three doubles with no padding.
static_assert(sizeof(ScheduledTone) == 3 * sizeof(double), "tones go to the page as three doubles each");

bool HasCanvas() { return pelko_page_has_canvas() != 0; }
void Present(const uint8_t* rgba, int width, int height, int firstRow, int rows) {
    pelko_page_present(rgba, width, height, firstRow, rows);
}
void PrintLine(const std::string& line) { pelko_page_print(line.c_str()); }
void ClearText() { pelko_page_clear_text(); }
bool Hidden() { return pelko_page_hidden() != 0; }
double AudioTime() { return pelko_page_audio_time(); }
void PlayTones(const ScheduledTone* tones, int count, bool replace) {
    pelko_page_play_tones(reinterpret_cast<const double*>(tones), count, replace ? 1 : 0);
}
void Silence() { pelko_page_silence(); }
void StoreKeptFiles() { pelko_page_store_kept_files(); }
void ToggleFullscreen() { pelko_page_toggle_fullscreen(); }
void Ended(int status) { pelko_page_ended(status); }
void CountRetrace(bool presented) { pelko_page_count_retrace(presented ? 1 : 0); }

std::vector<BrowserPad> ReadGamepads() {
    // Each pad comes as its number, the standard mapping's button values, then its axes.
    constexpr int kMaxPads = 4, kStride = 1 + kStandardButtons + kStandardAxes;
    // Room for kMaxPads records of kStride doubles each, and the page is told that same kMaxPads
    // as its maximum.
    double raw[kMaxPads * kStride];
    const int count = pelko_page_read_gamepads(raw, kMaxPads);
    // The count is clamped to 0..kMaxPads, so a negative return gives no pads and a count of 6
    // gives 4, never reading past raw.
    std::vector<BrowserPad> pads(static_cast<size_t>(std::max(0, std::min(count, kMaxPads))));
    for (size_t i = 0; i < pads.size(); ++i) {
        // Records sit back to back, so pad i starts i * kStride doubles in.
        const double* p = raw + i * kStride;
        // The pad's number travels as a double and is truncated back to an int.
        pads[i].index = static_cast<int>(p[0]);
        std::copy_n(p + 1, kStandardButtons, pads[i].buttons.begin());
        std::copy_n(p + 1 + kStandardButtons, kStandardAxes, pads[i].axes.begin());
    }
    return pads;
}

void SetPaused(bool paused) { pelko_page_set_paused(paused ? 1 : 0); }
void SetWaiting(bool waiting) { pelko_page_set_waiting(waiting ? 1 : 0); }
void SetVideoMode(int mode) { pelko_page_set_video_mode(mode); }

}  // namespace pelko::page
