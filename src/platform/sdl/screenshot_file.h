// A screenshot: the picture as the display shows it, 640 x 350 in its own pixels, written as
// a PNG of a name of its own that never replaces a file.
#pragma once
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/frame.h"

namespace pelko {

// Writes the frame's picture into `folder` (made when missing) under a time-stamped name
// (see ScreenshotName), the next free one when taken more than once a second. The path
// written; nothing, with `error` saying why, when it could not be written.
std::optional<std::filesystem::path> WriteScreenshot(const Frame& frame, const std::filesystem::path& folder,
                                                     const std::tm& local, std::string& error);

}  // namespace pelko
