// The title: the logo that spins in, the title texts, the zoom-out with its trail, the banner.
#pragma once
#include <array>

#include "display/display.h"
#include "display/transform.h"

namespace pelko {

struct TitleState {
    std::array<Point, 42> LogoPoints{};
    std::array<int, 42> LogoPens{};
    std::array<Point, 42> LogoScreenPoints{};
    TransformRecord transform;
};

void PlayTitleZoomIn(Display& d, TitleState& t);
void DrawTitleTexts(Display& d);
void PlayTitleZoomOut(Display& d, TitleState& t);
// "GET READY !" for 120 retraces, then blanked.
void ShowStartBanner(Display& d);

}  // namespace pelko
