#include "tests/support/package_folder.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace pelko::test {

PackageFolder::PackageFolder() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        // A random number plus a counter shared by every instance keeps names apart; the loop
        // tries again whenever create_directory makes nothing, as for an existing name.
        path_ = base / ("pelko-package-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        std::error_code ec;
        if (std::filesystem::create_directory(path_, ec)) break;
    }
}

PackageFolder::~PackageFolder() {
    std::error_code ec;
    // Owner permissions are added back first, so that parts a test made unwritable do not stop
    // remove_all; both calls report through ec instead of throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::map<std::string, char> FolderListing(const std::filesystem::path& folder) {
    std::map<std::string, char> listing;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // symlink_status looks at the entry itself, so a link is listed as 'l' and its target is
        // never looked at.
        const auto type = entry.symlink_status().type();
        listing[entry.path().filename().string()] = type == std::filesystem::file_type::regular     ? 'f'
                                                    : type == std::filesystem::file_type::directory ? 'd'
                                                    : type == std::filesystem::file_type::symlink   ? 'l'
                                                                                                    : '?';
    }
    return listing;
}

std::vector<uint8_t> CountingBytes(size_t count, int start) {
    std::vector<uint8_t> out(count);
    // With start 7 the bytes run 7, 8, ..., 250, 0, 1, repeating every 251 bytes.
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>((start + i) % 251);
    return out;
}

void PackageFolder::WriteStandIns() {
    // The scanner image is counting bytes; the font and the text part come from the built
    // data file, so that a start-up that passes the checks can go on reading them.
    std::vector<uint8_t> dat = CountingBytes(400);
    {
        std::ifstream in(std::filesystem::path(PELKO_PACKAGE_DIR) / "PELKO100.DAT", std::ios::binary);
        std::vector<uint8_t> built((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Only the built file's bytes past its first 400 are appended; a built file of 400 bytes
        // or fewer leaves just the 400 counting bytes.
        if (built.size() > 400) dat.insert(dat.end(), built.begin() + 400, built.end());
    }
    Write("PELKO100.EXE", CountingBytes(321, 7));
    Write("PELKO100.DAT", dat);
    Write("README.DOX", CountingBytes(123, 3));
    Write("ORDRFORM.DOX", CountingBytes(45, 9));
    // KBDSCAN.COM gets exactly the 400 counting bytes at the head of the data file.
    Write("KBDSCAN.COM", std::vector<uint8_t>(dat.begin(), dat.begin() + 400));
}

void PackageFolder::CopyBuiltPackage() {
    for (const auto& entry : std::filesystem::directory_iterator(PELKO_PACKAGE_DIR))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), path_ / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
}

void PackageFolder::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> PackageFolder::Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

PackageLengths PackageFolder::Lengths() const {
    auto length = [&](const char* name) -> uint32_t {
        std::error_code ec;
        auto n = std::filesystem::file_size(path_ / name, ec);
        // A missing file sets the error code and so counts as length 0.
        return ec ? 0 : static_cast<uint32_t>(n);
    };
    return {length("PELKO100.EXE"), length("PELKO100.DAT"), length("README.DOX"), length("ORDRFORM.DOX")};
}

}  // namespace pelko::test
