// The functions the page calls for its on-screen controls, kept in the program's exports.
#include "platform/web/page_input.h"

#include <emscripten.h>

#include "platform/web/web_platform.h"

namespace pelko {

namespace {
WebPlatform* target = nullptr;
}  // namespace

void SetPageInputTarget(WebPlatform* machine) { target = machine; }

}  // namespace pelko

extern "C" {

// The held-keys bits the on-screen controls hold now (flight and continue only).
EMSCRIPTEN_KEEPALIVE void pelko_page_hold(int bits) {
    if (pelko::target) pelko::target->HoldTouchBits(bits);
}

// A key an on-screen control types: a character code, or 0 and a scan code.
EMSCRIPTEN_KEEPALIVE void pelko_page_type(int ch, int scan) {
    if (pelko::target) pelko::target->TypeFromPage({static_cast<uint8_t>(ch), static_cast<uint8_t>(scan)});
}

// The on-screen quit control, once the player confirmed it: Esc, as the keyboard's.
EMSCRIPTEN_KEEPALIVE void pelko_page_quit() {
    if (pelko::target) pelko::target->QuitFromPage();
}

// A tap anywhere on the page: 1 when it let a pause go, and so goes no further.
EMSCRIPTEN_KEEPALIVE int pelko_page_tap() { return pelko::target && pelko::target->TapFromPage() ? 1 : 0; }

}  // extern "C"
