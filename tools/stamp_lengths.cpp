// Build step after linking PELKO100.EXE: writes the lengths of the package files into the
// executable's length slot, so that the game can tell an altered package from the one built.
// The executable's own length does not change by this, so it is recorded too.
//
//   pelko-stamp-lengths EXE DAT README ORDERFORM RECORD
//
// RECORD receives the same four lengths as text, one "NAME LENGTH" line per file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "shell/length_slot.h"

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "pelko-stamp-lengths: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) return Fail("usage: pelko-stamp-lengths EXE DAT README ORDERFORM RECORD");
    const std::string exe = argv[1];
    std::vector<uint8_t> image;
    {
        std::ifstream in(exe, std::ios::binary);
        if (!in) return Fail("cannot read " + exe);
        image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto slot = pelko::FindLengthSlot(image);
    if (!slot) return Fail(exe + " holds no length slot, or more than one");

    pelko::PackageLengths lengths;
    lengths.exe = static_cast<uint32_t>(image.size());
    uint32_t* others[] = {&lengths.dat, &lengths.readme, &lengths.orderForm};
    for (int i = 0; i < 3; ++i) {
        std::error_code ec;
        const auto n = std::filesystem::file_size(argv[2 + i], ec);
        if (ec) return Fail(std::string("cannot measure ") + argv[2 + i] + ": " + ec.message());
        *others[i] = static_cast<uint32_t>(n);
    }

    // Only the sixteen length bytes change; the file is written in place.
    pelko::EncodeLengthSlot(image, *slot, lengths);
    const size_t at = *slot + sizeof(pelko::LengthSlot::mark);
    {
        std::fstream out(exe, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(static_cast<std::streamoff>(at));
        out.write(reinterpret_cast<const char*>(image.data() + at), sizeof(pelko::LengthSlot::lengths));
        if (!out.flush()) return Fail("cannot write " + exe);
    }

    std::ofstream record(argv[5], std::ios::trunc);
    record << "PELKO100.EXE " << lengths.exe << "\nPELKO100.DAT " << lengths.dat << "\nREADME.DOX " << lengths.readme
           << "\nORDRFORM.DOX " << lengths.orderForm << "\n";
    if (!record.flush()) return Fail(std::string("cannot write ") + argv[5]);
    return 0;
}
