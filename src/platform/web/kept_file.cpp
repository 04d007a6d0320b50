// Copying the kept file in at the start and out after each change.
#include "platform/web/kept_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace pelko {

namespace {

std::optional<std::vector<uint8_t>> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Whole or not at all: the bytes go to a new file that then takes the name.
bool WriteAll(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::path temp = path;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

}  // namespace

void KeptFile::Restore() {
    const auto bytes = ReadAll(kept_);
    if (bytes && WriteAll(live_, *bytes)) seen_ = bytes;
}

bool KeptFile::Update() {
    auto bytes = ReadAll(live_);
    if (!bytes || bytes == seen_) return false;
    if (!WriteAll(kept_, *bytes)) return false;
    seen_ = std::move(bytes);
    return true;
}

}  // namespace pelko
