// A package folder of its own for a test: a fresh temporary directory, removed afterwards,
// holding small stand-in package files (or copies of the built package's files).
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "shell/package_checks.h"

namespace pelko::test {

class PackageFolder {
public:
    PackageFolder();
    ~PackageFolder();
    PackageFolder(const PackageFolder&) = delete;
    PackageFolder& operator=(const PackageFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Small stand-ins for the package files: a data file whose first 400 bytes (the scanner
    // image) are counting bytes, followed by the built data file's font and text part, and
    // KBDSCAN.COM a copy of that image.
    void WriteStandIns();
    // Copies of every file of the built package folder.
    void CopyBuiltPackage();

    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    std::vector<uint8_t> Read(const std::string& name) const;
    // The lengths of the four checked files as they are now (0 for a missing one).
    PackageLengths Lengths() const;

private:
    std::filesystem::path path_;
};

// What a folder holds, by name: 'f' a file, 'd' a folder, 'l' a link (never followed), '?' other.
std::map<std::string, char> FolderListing(const std::filesystem::path& folder);

// Bytes 0, 1, 2, ... (mod 251), so that a copy of the wrong part of a file shows.
std::vector<uint8_t> CountingBytes(size_t count, int start = 0);

}  // namespace pelko::test
