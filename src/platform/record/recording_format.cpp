// The recording's text format: writing it line by line, and reading it back with every
// number range-checked and every refusal naming its line.
#include "platform/record/recording_format.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <string>
#include <utility>

namespace pelko::record {

namespace {

// The first line must be this prefix followed by the version in plain decimal and nothing more;
// LineFeed::Line compares the rest with std::to_string of each version it reads, so "…RECORDING
// 01" matches none of them.
constexpr const char* kVersionPrefix = "PELKO100 RECORDING ";

// Lower-case digits, used by Hex2 and HashText, so every written byte and hash is lower case,
// while ParseHexDigits reads either case back.
constexpr char kHexDigits[] = "0123456789abcdef";

// Lines are written as the game runs: their numbers are formatted by hand, not through printf.
std::string Hex2(uint8_t v) { return {'0', 'x', kHexDigits[v >> 4], kHexDigits[v & 15]}; }

// Decimal digits only (no sign, no blank), at most `max`.
bool ParseDecimal(std::string_view text, uint64_t max, uint64_t& out) {
    // UINT64_MAX has 20 digits, so longer text can never fit; refusing it here keeps from_chars
    // from scanning an unbounded word.
    if (text.empty() || text.size() > 20) return false;
    // Checking every character first means from_chars sees digits only: a sign or blank is refused
    // outright, and a 20-digit value above UINT64_MAX comes back as result_out_of_range.
    for (char c : text)
        if (c < '0' || c > '9') return false;
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The value must also use all of the text and stay within `max`: with max 255, "255" gives 255
    // and "256" is refused.
    if (ec != std::errc() || end != text.data() + text.size() || v > max) return false;
    out = v;
    return true;
}

// No prefix and no sign; callers ask for at most 16 digits, so the running value never passes 64
// bits (16 digits fill them exactly).
bool ParseHexDigits(std::string_view text, size_t minDigits, size_t maxDigits, uint64_t& out) {
    if (text.size() < minDigits || text.size() > maxDigits) return false;
    uint64_t v = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        // For example, "1f" gives 0 * 16 + 1 = 1, then 1 * 16 + 15 = 31.
        v = v * 16 + static_cast<uint64_t>(d);
    }
    out = v;
    return true;
}

// "0xHH": one or two hex digits after 0x.
bool ParseByte(std::string_view text, uint8_t& out) {
    // "0x0" gives 0 and "0Xff" gives 255; "0x" fails the size test, and "0x100" is refused for its
    // three digits.
    uint64_t v;
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X') ||
        !ParseHexDigits(text.substr(2), 1, 2, v))
        return false;
    out = static_cast<uint8_t>(v);
    return true;
}

// Exactly 16 digits, the width HashText always writes: "00000000000000ff" is read, "ff" is
// refused.
bool ParseHash(std::string_view text, uint64_t& out) { return ParseHexDigits(text, 16, 16, out); }

// Bytes of the file as a message quotes them: in single quotes, at most kQuotedBytes of
// them, with control bytes, bytes above 0x7e, quotes and backslashes escaped, and "..."
// after the quote when there was more. A file's bytes never reach the terminal raw.
std::string Quoted(std::string_view text) {
    // For example, the bytes a'b and a newline come out as 'a\'b\x0a'.
    static const char kDigits[] = "0123456789abcdef";
    std::string out = "'";
    for (size_t i = 0; i < text.size() && i < kQuotedBytes; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\' || c == '\'') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c <= 0x7e) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kDigits[c >> 4];
            out += kDigits[c & 15];
        }
    }
    out += '\'';
    // The test uses the input's length, not the output's, so escaping never hides the "...": a
    // text one byte over kQuotedBytes shows kQuotedBytes bytes and then the dots.
    if (text.size() > kQuotedBytes) out += "...";
    return out;
}

// Words split at single spaces and skip empty runs: "  12  seed 5 " gives "12", "seed", "5". A tab
// is no separator, so it stays inside a word and that word's parser refuses it.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        size_t blank = line.find(' ', at);
        if (blank == std::string_view::npos) blank = line.size();
        if (blank > at) words.push_back(line.substr(at, blank - at));
        // After the last word `at` may pass the end by one, which ends the loop.
        at = blank + 1;
    }
    return words;
}

// Holds the recording being filled, the error text to set, the line number that LineFeed advances,
// and whether the end line was read. Each check returns Fail's false, so callers can return its
// result as it stands.
struct Reader {
    Recording& rec;
    std::string& error;
    int lineNo = 0;
    bool ended = false;

    bool Fail(const std::string& why) {
        error = "recording line " + std::to_string(lineNo) + ": " + why;
        return false;
    }

    // The recorder writes a check after every kCheckpointEvery retraces, so no line, and no
    // end, lies past the next check still missing: a recording cannot name a retrace far
    // beyond what its own lines account for.
    uint64_t NextCheck() const { return kCheckpointEvery * (rec.checks.size() + 1); }
    // With N checks read so far, the next is due at kCheckpointEvery * (N + 1); a body line or end
    // at or past that retrace is refused here.
    bool MissingCheck(uint64_t retrace) {
        return Fail("retrace " + std::to_string(retrace) + " without the check of retrace " +
                    std::to_string(NextCheck()));
    }

    // Used for retraces, call numbers and counts; seeds take the full uint64_t range and the exit
    // status 0 to 255 instead.
    bool Number(std::string_view text, const char* what, uint64_t& out) {
        if (!ParseDecimal(text, kMaxRecordNumber, out))
            return Fail(std::string("bad ") + what + " " + Quoted(text) + " (0 to 999999999999999)");
        return true;
    }

    // LineFeed passes index 0 for the package line and 1 for the scores line.
    bool Header(int index, std::string_view line) {
        const auto w = Words(line);
        if (index == 0) {
            if (w.size() != 2 || w[0] != "package") return Fail("expected 'package HASH' (16 hex digits, or none)");
            uint64_t h;
            // "none" resets the optional, so a package without a readable data file stays apart
            // from any real hash.
            if (w[1] == "none")
                rec.header.dataHash.reset();
            else if (ParseHash(w[1], h))
                rec.header.dataHash = h;
            else
                return Fail("bad package hash " + Quoted(w[1]));
            return true;
        }
        if (w.size() != 2 || w[0] != "scores") return Fail("expected 'scores HEX' (or none, or empty)");
        // "none" and "empty" keep a missing score file apart from an empty one; the writer spells
        // the empty table out, since a word of no hex digits would vanish in Words and leave one
        // word.
        if (w[1] == "none") {
            rec.header.scores.reset();
            return true;
        }
        if (w[1] == "empty") {
            rec.header.scores = std::vector<uint8_t>{};
            return true;
        }
        const std::string_view hex = w[1];
        // An even count bounded by twice kMaxScoreBytes: at most as many bytes as ReadPackageFacts
        // reads from a score file.
        if (hex.size() % 2 != 0 || hex.size() > 2 * kMaxScoreBytes)
            return Fail("bad score bytes: an even count of hex digits, at most " + std::to_string(2 * kMaxScoreBytes));
        std::vector<uint8_t> bytes;
        // Two digits a byte: "0aff" gives 0x0a and 0xff.
        for (size_t i = 0; i < hex.size(); i += 2) {
            uint64_t b;
            if (!ParseHexDigits(hex.substr(i, 2), 2, 2, b)) return Fail("bad score bytes: not hex");
            bytes.push_back(static_cast<uint8_t>(b));
        }
        rec.header.scores = std::move(bytes);
        return true;
    }

    // "end exit S R F T HASH" has seven words and "end limit R F T HASH" six; `at` marks where the
    // retrace count starts, so the rest is parsed once for both.
    bool End(const std::vector<std::string_view>& w) {
        RecordingEnd e;
        size_t at;
        if (w.size() == 7 && w[1] == "exit") {
            uint64_t status;
            if (!ParseDecimal(w[2], 255, status)) return Fail("bad exit status " + Quoted(w[2]) + " (0 to 255)");
            e.kind = EndKind::kExit;
            e.status = static_cast<int>(status);
            at = 3;
        } else if (w.size() == 6 && w[1] == "limit") {
            e.kind = EndKind::kLimit;
            at = 2;
        } else {
            return Fail("expected 'end exit S R F T HASH' or 'end limit R F T HASH'");
        }
        if (!Number(w[at], "retrace count", e.retraces) || !Number(w[at + 1], "read count", e.flagsCalls) ||
            !Number(w[at + 2], "take count", e.keyCalls))
            return false;
        if (!ParseHash(w[at + 3], e.hash)) return Fail("bad hash " + Quoted(w[at + 3]));
        // The end may not precede the last line's retrace or pass the next missing check, and its
        // counts must reach the last flags and key call numbers, since playback compares them with
        // the calls it counts.
        if (e.retraces < rec.lastRetrace)
            return Fail("the end comes before retrace " + std::to_string(rec.lastRetrace));
        if (e.retraces >= NextCheck()) return MissingCheck(e.retraces);
        if (!rec.flags.empty() && e.flagsCalls < rec.flags.back().call)
            return Fail("fewer reads of the held keys than the flags lines name");
        if (!rec.keys.empty() && e.keyCalls < rec.keys.back().call)
            return Fail("fewer takes of typed keys than the key lines name");
        rec.end = e;
        // From now on Body refuses any other line.
        ended = true;
        return true;
    }

    bool Body(std::string_view line) {
        const auto w = Words(line);
        if (ended) return Fail("nothing may follow the end line");
        if (!w.empty() && w[0] == "end") return End(w);
        if (w.size() < 2) return Fail("expected 'R seed|colour|ega|flags|key|check ...' or 'end ...'");
        uint64_t r;
        // Retraces may repeat, since several answers can fall in one retrace, but they may never
        // go back.
        if (!Number(w[0], "retrace number", r)) return false;
        if (r < rec.lastRetrace)
            return Fail("retrace " + std::to_string(r) + " comes after retrace " + std::to_string(rec.lastRetrace));
        const std::string_view verb = w[1];
        // A check line is itself the due check; it is held to equal NextCheck exactly further
        // down.
        if (verb != "check" && r >= NextCheck()) return MissingCheck(r);
        // A verb with n values is n + 2 words, counting the retrace and the verb.
        auto arguments = [&](size_t n) {
            if (w.size() == n + 2) return true;
            return Fail(Quoted(verb) + " takes " + std::to_string(n) + (n == 1 ? " value" : " values"));
        };
        if (verb == "seed") {
            uint64_t v;
            if (!arguments(1)) return false;
            if (!ParseDecimal(w[2], UINT64_MAX, v)) return Fail("bad seed " + Quoted(w[2]));
            rec.seeds.push_back({r, v});
        } else if (verb == "colour" || verb == "ega") {
            if (!arguments(1)) return false;
            // Exactly "0" or "1": "01" is refused.
            if (w[2] != "0" && w[2] != "1") return Fail(Quoted(verb) + " is 0 or 1");
            (verb == "colour" ? rec.colours : rec.egas).push_back({r, w[2] == "1" ? 1u : 0u});
        } else if (verb == "flags") {
            FlagsChange f{r, 0, 0};
            if (!arguments(2) || !Number(w[2], "call number", f.call)) return false;
            if (!ParseByte(w[3], f.flags)) return Fail("bad key byte " + Quoted(w[3]) + " (0x00 to 0xff)");
            // Flags calls start at 1 and rise strictly, since the playback counts reads of the
            // held keys from 1: 1, 4, 9 is read, a second 1 is refused.
            if (rec.flags.empty() ? f.call != 1 : f.call <= rec.flags.back().call)
                return Fail(rec.flags.empty() ? "the first flags line must be call 1"
                                              : "call " + std::to_string(f.call) + " does not follow call " +
                                                    std::to_string(rec.flags.back().call));
            rec.flags.push_back(f);
        } else if (verb == "key") {
            KeyTaken k{r, 0, {}};
            if (!arguments(3) || !Number(w[2], "call number", k.call)) return false;
            if (!ParseByte(w[3], k.key.ch) || !ParseByte(w[4], k.key.scan))
                return Fail("bad key bytes " + Quoted(std::string(w[3]) + " " + std::string(w[4])) + " (0x00 to 0xff)");
            // Key calls need not start at 1, only be above 0 and rise strictly.
            if (k.call == 0 || (!rec.keys.empty() && k.call <= rec.keys.back().call))
                return Fail("call " + std::to_string(k.call) + " does not follow call " +
                            std::to_string(rec.keys.empty() ? 0 : rec.keys.back().call));
            rec.keys.push_back(k);
        } else if (verb == "check") {
            Checkpoint c{r, 0};
            if (!arguments(1)) return false;
            if (!ParseHash(w[2], c.hash)) return Fail("bad hash " + Quoted(w[2]));
            // No check may be skipped or moved: the third check must sit at retrace 3 *
            // kCheckpointEvery.
            if (r != NextCheck())
                return Fail("a check at retrace " + std::to_string(r) + " where the next is due at retrace " +
                            std::to_string(NextCheck()));
            rec.checks.push_back(c);
        } else {
            return Fail("unknown line " + Quoted(verb));
        }
        // Set only once a line is accepted; the next line's order test and End both compare with
        // it.
        rec.lastRetrace = r;
        return true;
    }
};

}  // namespace

// Flushed after each line, so a run killed midway leaves every line written before it; LineFeed
// then drops only a last line cut off partway.
void RecordingWriter::Line(const std::string& line) { out_ << line << '\n' << std::flush; }

// False once any write to the stream has failed.
bool RecordingWriter::good() const { return static_cast<bool>(out_); }

// The version, package and scores lines, in the order LineFeed reads them.
void RecordingWriter::Header(const RecordingHeader& header) {
    Line(kVersionLine);
    Line("package " + (header.dataHash ? HashText(*header.dataHash) : std::string("none")));
    std::string scores = "scores ";
    if (!header.scores) {
        scores += "none";
    } else if (header.scores->empty()) {
        scores += "empty";
    } else {
        // Two lower-case digits for each byte, the pairs Reader::Header reads back.
        static const char kDigits[] = "0123456789abcdef";
        for (uint8_t b : *header.scores) {
            scores += kDigits[b >> 4];
            scores += kDigits[b & 15];
        }
    }
    Line(scores);
}

void RecordingWriter::Seed(uint64_t retrace, uint64_t value) {
    Line(std::to_string(retrace) + " seed " + std::to_string(value));
}
void RecordingWriter::Colour(uint64_t retrace, bool value) {
    Line(std::to_string(retrace) + " colour " + (value ? "1" : "0"));
}
void RecordingWriter::Ega(uint64_t retrace, bool value) {
    Line(std::to_string(retrace) + " ega " + (value ? "1" : "0"));
}
void RecordingWriter::Flags(uint64_t retrace, uint64_t call, uint8_t flags) {
    Line(std::to_string(retrace) + " flags " + std::to_string(call) + " " + Hex2(flags));
}
void RecordingWriter::Key(uint64_t retrace, uint64_t call, TypedKey key) {
    Line(std::to_string(retrace) + " key " + std::to_string(call) + " " + Hex2(key.ch) + " " + Hex2(key.scan));
}
void RecordingWriter::Check(uint64_t retrace, uint64_t hash) {
    Line(std::to_string(retrace) + " check " + HashText(hash));
}
void RecordingWriter::End(const RecordingEnd& end) {
    // The exit form puts the status before the counts, giving the seven and six words End expects.
    std::string line = end.kind == EndKind::kExit ? "end exit " + std::to_string(end.status) + " " : "end limit ";
    line += std::to_string(end.retraces) + " " + std::to_string(end.flagsCalls) + " " + std::to_string(end.keyCalls) +
            " " + HashText(end.hash);
    Line(line);
}

// Always 16 digits, zero-padded and filled from the right: 0x1f gives "000000000000001f".
std::string HashText(uint64_t hash) {
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) text[i] = kHexDigits[hash & 15];
    return text;
}

namespace {

// Feeds the reader one line at a time, each at most kMaxLineLength bytes: a longer line is
// refused by its number as soon as its bytes pass the bound, so that no line is ever held
// whole, whatever the file.
struct LineFeed {
    explicit LineFeed(Reader r) : reader(std::move(r)) {}
    Reader reader;
    int headerLines = 0;  // of the two after the version line
    std::string line;     // the line so far, without its line end
    bool done = false;    // refused, or stopped at a line cut off by a kill
    bool ok = true;

    bool Stop(bool result) {
        done = true;
        ok = result;
        return result;
    }

    // One line; `whole` is false for a last line without its line end.
    void Line(std::string_view text, bool whole) {
        // Counted for every line, blank and '#' ones included, so a refusal names the line as it
        // stands in the file.
        ++reader.lineNo;
        // One trailing '\r' is dropped, so files with CR LF line ends read the same.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (reader.lineNo == 1) {
            const size_t prefix = std::char_traits<char>::length(kVersionPrefix);
            for (int version = kOldestRecordingVersion; version <= kRecordingVersion; ++version) {
                // The prefix test comes first, so substr(prefix) is reached only on text at least
                // that long; string_view::substr throws when its start passes the end.
                if (text.substr(0, prefix) == kVersionPrefix && text.substr(prefix) == std::to_string(version)) {
                    reader.rec.version = version;
                    return;
                }
            }
            if (text.substr(0, prefix) == kVersionPrefix)
                Stop(reader.Fail("version " + Quoted(text.substr(prefix)) + "; this game reads versions " +
                                 std::to_string(kOldestRecordingVersion) + " to " + std::to_string(kRecordingVersion)));
            else
                Stop(reader.Fail("not a PELKO100 recording (the first line is not '" + std::string(kVersionLine) +
                                 "')"));
            return;
        }
        // Blank and '#' lines are skipped everywhere after the version line, the two header lines'
        // places included.
        if (text.empty() || text[0] == '#') return;
        // A line cut off by a kill is left out; a whole end line without its line end is not.
        if (!whole && headerLines == 2 && text.substr(0, 4) != "end ") {
            Stop(true);
            return;
        }
        if (headerLines < 2) {
            if (!reader.Header(headerLines, text)) Stop(false);
            ++headerLines;
            return;
        }
        // A refused whole line fails the reading; a refused end line without its line end is
        // dropped like any cut-off line, and what was read before stands.
        if (!reader.Body(text)) Stop(!whole);
    }

    // A read can end inside a line: its start waits in `line` and the next chunk's bytes are added
    // to it.
    void Bytes(std::string_view bytes) {
        while (!bytes.empty() && !done) {
            const size_t end = bytes.find('\n');
            const std::string_view part = bytes.substr(0, end);
            // Tested before appending, so `line` never holds more than kMaxLineLength bytes.
            if (line.size() + part.size() > kMaxLineLength) {
                // The first line still says what it is; any other is refused by its length.
                if (reader.lineNo == 0) {
                    line.append(part.substr(0, kMaxLineLength - line.size()));
                    Line(line, false);
                    if (!done) Stop(false);
                } else {
                    // Line is never called for this line, so the number is advanced here for the
                    // message to name it.
                    ++reader.lineNo;
                    Stop(reader.Fail("longer than " + std::to_string(kMaxLineLength) + " bytes"));
                }
                return;
            }
            line.append(part);
            // No line end in what is left: the part waits for the next read.
            if (end == std::string_view::npos) return;
            Line(line, true);
            line.clear();
            bytes.remove_prefix(end + 1);
        }
    }

    bool Finish() {
        // A last line without its line end still goes through Line as not whole.
        if (!done && !line.empty()) Line(line, false);
        if (done) return ok;
        if (reader.lineNo == 0) {
            reader.lineNo = 1;
            return reader.Fail("empty: not a PELKO100 recording");
        }
        if (headerLines < 2) {
            // The missing line would have come after the last one read.
            reader.lineNo += 1;
            return reader.Fail(headerLines == 0 ? "the header ends early: expected 'package HASH'"
                                                : "the header ends early: expected 'scores HEX'");
        }
        return true;
    }
};

}  // namespace

// `out` is cleared first, so a failed read leaves none of an earlier recording. A negative return
// from `read` fails without setting `error`; LoadRecording gives the reason itself.
bool ReadRecording(const std::function<long(char*, size_t)>& read, Recording& out, std::string& error) {
    out = Recording{};
    LineFeed feed(Reader{out, error});
    char buffer[65536];
    while (!feed.done) {
        const long got = read(buffer, sizeof buffer);
        if (got < 0) return false;
        if (got == 0) break;
        feed.Bytes(std::string_view(buffer, static_cast<size_t>(got)));
    }
    return feed.Finish();
}

// Hands the text out in buffer-sized pieces, each copy removed from the front; 0 once the text is
// used up ends the reading.
bool ParseRecording(std::string_view text, Recording& out, std::string& error) {
    return ReadRecording(
        [&text](char* buffer, size_t size) {
            const size_t n = std::min(size, text.size());
            std::copy_n(text.data(), n, buffer);
            text.remove_prefix(n);
            return static_cast<long>(n);
        },
        out, error);
}

}  // namespace pelko::record
