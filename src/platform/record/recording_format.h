// The recording of a run: what the machine answered the game, in a text format of its own.
//
//   PELKO100 RECORDING 2                 the version line, always the first (version 1 is
//                                        read too: its frame hashes are made the old way)
//   package 0123456789abcdef             FNV-1a 64 hash of PELKO100.DAT (or "none")
//   scores 2031204d4550...               the score file's first bytes in hex ("none" when
//                                        there was no score file, "empty" for an empty one)
//   R seed V                             a time-of-day answer (each call, in order)
//   R colour 1 / R ega 1                 a display-adapter answer (each call, in order)
//   R flags N 0xHH                       from the game's Nth read of the held keys on, HH
//   R key N 0xCC 0xSS                    the game's Nth take from the key buffer finds this key;
//                                        every other take finds the buffer empty
//   R check HASH                         the frame's hash when retrace R completed
//   end exit S R F T HASH                the game ended with status S ...
//   end limit R F T HASH                 ... or the run was cut off, after R retraces, F reads of
//                                        the held keys and T takes, with the frame as the game
//                                        left it (version 1: the last retrace's frame)
//
// R is the number of retraces the game had waited for when the line was written. Lines after
// the version line that are blank or start with '#' are comments. A recording cut short (no
// end line) is still a recording: it plays up to its last line.
#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace pelko::record {

// The version written. Version 2 hashes the frame a row at a time (see frame_hash.h); a
// recording of version 1 holds hashes of the whole plane at once, and plays back with those.
inline constexpr int kRecordingVersion = 2;
inline constexpr const char* kVersionLine = "PELKO100 RECORDING 2";
inline constexpr int kOldestRecordingVersion = 1;
// The largest retrace or call number a recording holds (15 digits): more than a century of
// play, and far from any overflow.
inline constexpr uint64_t kMaxRecordNumber = 999999999999999;
// The game reads at most this much of its score file; a recording keeps no more.
inline constexpr size_t kMaxScoreBytes = 9 * (14 + 2);
// A checkpoint every this many retraces (five seconds of play).
inline constexpr uint64_t kCheckpointEvery = 300;
// The longest line a recording may hold, far above any the recorder writes (the scores line,
// the longest, has 295 bytes); a longer one is refused without being read whole.
inline constexpr size_t kMaxLineLength = 4096;
// The most bytes of a file a message quotes.
inline constexpr size_t kQuotedBytes = 40;

struct RecordingHeader {
    std::optional<uint64_t> dataHash;            // PELKO100.DAT's hash; none when it was missing
    std::optional<std::vector<uint8_t>> scores;  // PELKO100.SCR's first bytes; none when missing
};

struct ValueAt {
    uint64_t retrace = 0;
    uint64_t value = 0;
};
struct FlagsChange {
    uint64_t retrace = 0, call = 0;
    uint8_t flags = 0;
};
struct KeyTaken {
    uint64_t retrace = 0, call = 0;
    TypedKey key;
};
struct Checkpoint {
    uint64_t retrace = 0, hash = 0;
};

enum class EndKind { kCutShort, kExit, kLimit };

struct RecordingEnd {
    EndKind kind = EndKind::kCutShort;  // kCutShort: the recording has no end line
    int status = 0;                     // kExit: the game's exit status
    uint64_t retraces = 0, flagsCalls = 0, keyCalls = 0, hash = 0;
};

struct Recording {
    int version = kRecordingVersion;  // how its hashes were made
    RecordingHeader header;
    std::vector<ValueAt> seeds, colours, egas;
    std::vector<FlagsChange> flags;
    std::vector<KeyTaken> keys;
    std::vector<Checkpoint> checks;
    RecordingEnd end;
    uint64_t lastRetrace = 0;  // the retrace of the last line
};

// Writes a recording line by line, each flushed at once, so that a run killed at any moment
// leaves every line before it on the disk.
class RecordingWriter {
public:
    explicit RecordingWriter(std::ostream& out) : out_(out) {}
    void Header(const RecordingHeader& header);
    void Seed(uint64_t retrace, uint64_t value);
    void Colour(uint64_t retrace, bool value);
    void Ega(uint64_t retrace, bool value);
    void Flags(uint64_t retrace, uint64_t call, uint8_t flags);
    void Key(uint64_t retrace, uint64_t call, TypedKey key);
    void Check(uint64_t retrace, uint64_t hash);
    void End(const RecordingEnd& end);
    // False once a line could not be written.
    bool good() const;

private:
    void Line(const std::string& line);
    std::ostream& out_;
};

// Reads a recording. On a malformed one returns false and sets `error` to
// "recording line N: why", quoting at most kQuotedBytes of the file with its control bytes
// escaped. A last line without its line end is a write cut off by a kill and is left out,
// unless it is a whole end line. Check lines must come at every kCheckpointEvery retraces,
// and no line or end may lie at or past the next check's retrace.
bool ParseRecording(std::string_view text, Recording& out, std::string& error);
// The same, reading through `read`, which fills a buffer and gives the count of bytes (0 at
// the end). A count below 0 is a read error: false, with `error` left as it was. Reading stops
// at the first refused line, and holds at most one line of kMaxLineLength bytes at a time.
bool ReadRecording(const std::function<long(char*, size_t)>& read, Recording& out, std::string& error);

// 16 lowercase hex digits.
std::string HashText(uint64_t hash);

}  // namespace pelko::record
