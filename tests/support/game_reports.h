// The game's own report lines that several tests expect letter for letter.
#pragma once
#include <string>
#include <vector>

namespace pelko::test {

// The report of a missing or corrupt package file, as the text screen shows it.
inline const std::vector<std::string> kMissingFilesReport = {"SORRY...ONE OR MORE OF THE FOLLOWING FILES",
                                                             "IS EITHER MISSING OR CORRUPT:",
                                                             "",
                                                             "PELKO100.EXE",
                                                             "PELKO100.DAT",
                                                             "README.DOX",
                                                             "ORDRFORM.DOX",
                                                             "",
                                                             "PROGRAM TERMINATED."};

}  // namespace pelko::test
