// The package lengths recorded in the executable: the slot is found, written and read back,
// and the built package agrees with what its executable recorded.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "shell/length_slot.h"
#include "tests/support/package_folder.h"

namespace pelko {
namespace {

std::vector<uint8_t> ImageWithSlotAt(size_t offset, size_t size) {
    std::vector<uint8_t> image = test::CountingBytes(size);
    const LengthSlot empty = PELKO_EMPTY_LENGTH_SLOT;
    const auto* raw = reinterpret_cast<const uint8_t*>(&empty);
    const size_t fits = std::min(sizeof empty, size - offset);  // a slot may be cut off by the end
    std::copy(raw, raw + fits, image.begin() + static_cast<long>(offset));
    return image;
}

TEST(LengthSlot, StampedLengthsAreReadBackFromTheExecutableFile) {
    test::PackageFolder folder;
    std::vector<uint8_t> image = ImageWithSlotAt(1001, 3000);
    const auto slot = FindLengthSlot(image);
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(*slot, 1001u);

    // Unstamped, the recorded executable length (0) is not the file's own: nothing is read.
    folder.Write("PELKO100.EXE", image);
    EXPECT_FALSE(ReadRecordedLengths(folder / "PELKO100.EXE").has_value());

    EncodeLengthSlot(image, *slot, {3000, 0x01020304, 70000, 5});
    // Only the sixteen length bytes after the mark change.
    const std::vector<uint8_t> before = ImageWithSlotAt(1001, 3000);
    for (size_t i = 0; i < image.size(); ++i) {
        if (i < 1017 || i >= 1033) {
            ASSERT_EQ(image[i], before[i]) << i;
        }
    }
    EXPECT_EQ(image[1017], 3000 & 0xFF);
    EXPECT_EQ(image[1021], 0x04);  // little-endian
    EXPECT_EQ(image[1024], 0x01);

    folder.Write("PELKO100.EXE", image);
    const auto read = ReadRecordedLengths(folder / "PELKO100.EXE");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->exe, 3000u);
    EXPECT_EQ(read->dat, 0x01020304u);
    EXPECT_EQ(read->readme, 70000u);
    EXPECT_EQ(read->orderForm, 5u);
}

TEST(LengthSlot, NoSlotATruncatedSlotOrTwoMarksAreNotTrusted) {
    EXPECT_FALSE(FindLengthSlot(test::CountingBytes(5000)).has_value());
    EXPECT_FALSE(FindLengthSlot(ImageWithSlotAt(2990, 3006)).has_value());  // mark, but lengths cut off
    std::vector<uint8_t> twice = ImageWithSlotAt(100, 3000);
    const std::vector<uint8_t> second = ImageWithSlotAt(2000, 3000);
    std::copy(second.begin() + 2000, second.begin() + 2032, twice.begin() + 2000);
    EXPECT_FALSE(FindLengthSlot(twice).has_value());
}

TEST(LengthSlot, TheBuiltExecutableRecordsItsPackage) {
    const std::filesystem::path dir = PELKO_PACKAGE_DIR;
    const auto recorded = ReadRecordedLengths(PELKO_BUILT_EXE);
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(recorded->exe, std::filesystem::file_size(dir / "PELKO100.EXE"));
    EXPECT_EQ(recorded->dat, std::filesystem::file_size(dir / "PELKO100.DAT"));
    EXPECT_EQ(recorded->readme, std::filesystem::file_size(dir / "README.DOX"));
    EXPECT_EQ(recorded->orderForm, std::filesystem::file_size(dir / "ORDRFORM.DOX"));
}

// pelko-run on a copy of the built package: its text lines and exit status.
std::pair<std::string, int> RunPackage(const test::PackageFolder& folder) {
    const std::string command = std::string("'") + PELKO_RUN + "' --dir '" + folder.path().string() +
                                "' --seed 1 --max-retraces 40 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while (pipe && (n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    const int status = pipe ? ::pclose(pipe) : -1;
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(LengthSlot, PelkoRunRefusesAPackageFileAlteredAfterTheBuild) {
    {
        test::PackageFolder folder;
        folder.CopyBuiltPackage();
        const auto [out, status] = RunPackage(folder);
        EXPECT_EQ(out, "");
        EXPECT_EQ(status, 3);  // it passed the checks and ran on into the retrace limit
    }
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        // clang-format off
        {"PELKO100.EXE", "!!WARNING!! 'PELKO100.EXE' IS POSSIBLY INFECTED WITH A VIRUS!\nRUN A VIRUS SCAN PROGRAM  NOW !\n"},
        {"README.DOX", "'README.DOX' HAS BEEN ALTERED...\nGET A NEW COPY OF THE PACKAGE.\n"},
        // clang-format on
    };
    for (const Case& c : cases) {
        test::PackageFolder folder;
        folder.CopyBuiltPackage();
        std::vector<uint8_t> bytes = folder.Read(c.file);
        bytes.push_back('\n');
        folder.Write(c.file, bytes);
        const auto [out, status] = RunPackage(folder);
        EXPECT_EQ(out, std::string(c.message) + "\nPROGRAM TERMINATED.\n\n") << c.file;
        EXPECT_EQ(status, 0) << c.file;
    }
}

}  // namespace
}  // namespace pelko
