// The page's on-screen controls reach the web machine through a few functions the page calls
// (web/page.js): the held bits, a typed key, the quit key and a tap. The page has one machine;
// it names itself here while it lives.
#pragma once

namespace pelko {

class WebPlatform;

// The machine the page's controls go to; null when there is none.
void SetPageInputTarget(WebPlatform* machine);

}  // namespace pelko
