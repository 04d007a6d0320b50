// Everything the program keeps while it runs, owned together so that a test can create a
// fresh game: the world and everything below it, and the title and tour states.
#pragma once
#include <filesystem>

#include "presentation/title.h"
#include "presentation/tour.h"
#include "world/world.h"

namespace pelko {

struct Game : World {
    explicit Game(Platform& p, std::filesystem::path dir = ".") : World(p, std::move(dir)) {}
    TitleState title;
    TourState tour;
};

}  // namespace pelko
