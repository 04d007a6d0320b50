// What a recording needs from the package folder and the disk, shared by pelko-run and
// PELKO100.EXE: the package's facts for the header, loading a recording, refusing one of
// another package, and the words for how a playback ended.
#pragma once
#include <filesystem>
#include <string>

#include "platform/record/playback_machine.h"
#include "platform/record/recording_format.h"

namespace pelko::record {

// The hash of the folder's PELKO100.DAT (none when it cannot be read) and the first bytes of
// its PELKO100.SCR (none when there is none).
RecordingHeader ReadPackageFacts(const std::filesystem::path& folder);

// Reads and parses a recording file (or a pipe), a line at a time; false with the reason in
// `error`: a read error, a file that is no recording, or the refused line.
bool LoadRecording(const std::filesystem::path& path, Recording& out, std::string& error);

// Empty when the recording was made with the package in `folder`; otherwise why it is refused
// (the folder is missing, or holds another package).
std::string PackageMismatch(const Recording& recording, const std::filesystem::path& folder);

// Writes the recorded score file into `folder` as the game saves its own, whole and never
// through a link (or removes the folder's one when the run started without one); false when
// it cannot.
bool PutRecordedScores(const std::filesystem::path& folder, const RecordingHeader& header);

// How a playback that ended early is reported, and the exit status it ends with.
std::string EndedMessage(const PlaybackEnded& ended);
inline constexpr int kDivergedStatus = 4;
std::string DivergedMessage(const PlaybackDiverged& diverged);

}  // namespace pelko::record
