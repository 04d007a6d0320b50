// A file the game writes in its folder that must outlive the page (the score table): a copy
// is kept in a folder the page stores in the browser's IndexedDB. The copy comes back into
// the game folder before the game starts, and follows the game's file whenever its bytes
// change.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace pelko {

class KeptFile {
public:
    KeptFile(std::filesystem::path live, std::filesystem::path kept) : live_(std::move(live)), kept_(std::move(kept)) {}

    // Puts the kept copy in the game folder, when there is one.
    void Restore();
    // Copies the game's file to the kept folder when its bytes changed since last seen;
    // true when it did. A file the game removed leaves the kept copy as it is.
    bool Update();

private:
    std::filesystem::path live_, kept_;
    std::optional<std::vector<uint8_t>> seen_;  // the bytes last kept or restored
};

}  // namespace pelko
