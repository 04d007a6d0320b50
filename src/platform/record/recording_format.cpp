// The recording's text format: writing it line by line, and reading it back with every
// number range-checked and every refusal naming its line.
#include "platform/record/recording_format.h"

#include <charconv>
#include <cstdio>
#include <ostream>

namespace pelko::record {

namespace {

constexpr const char* kVersionPrefix = "PELKO100 RECORDING ";

std::string Hex2(uint8_t v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02x", v);
    return buf;
}

// Decimal digits only (no sign, no blank), at most `max`.
bool ParseDecimal(std::string_view text, uint64_t max, uint64_t& out) {
    if (text.empty() || text.size() > 20) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v > max) return false;
    out = v;
    return true;
}

bool ParseHexDigits(std::string_view text, size_t minDigits, size_t maxDigits, uint64_t& out) {
    if (text.size() < minDigits || text.size() > maxDigits) return false;
    uint64_t v = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        v = v * 16 + static_cast<uint64_t>(d);
    }
    out = v;
    return true;
}

// "0xHH": one or two hex digits after 0x.
bool ParseByte(std::string_view text, uint8_t& out) {
    uint64_t v;
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X') ||
        !ParseHexDigits(text.substr(2), 1, 2, v))
        return false;
    out = static_cast<uint8_t>(v);
    return true;
}

bool ParseHash(std::string_view text, uint64_t& out) { return ParseHexDigits(text, 16, 16, out); }

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        size_t blank = line.find(' ', at);
        if (blank == std::string_view::npos) blank = line.size();
        if (blank > at) words.push_back(line.substr(at, blank - at));
        at = blank + 1;
    }
    return words;
}

struct Reader {
    Recording& rec;
    std::string& error;
    int lineNo = 0;
    bool ended = false;

    bool Fail(const std::string& why) {
        error = "recording line " + std::to_string(lineNo) + ": " + why;
        return false;
    }

    bool Number(std::string_view text, const char* what, uint64_t& out) {
        if (!ParseDecimal(text, kMaxRecordNumber, out))
            return Fail(std::string("bad ") + what + " '" + std::string(text) + "' (0 to 999999999999999)");
        return true;
    }

    bool Header(int index, std::string_view line) {
        const auto w = Words(line);
        if (index == 0) {
            if (w.size() != 2 || w[0] != "package")
                return Fail("expected 'package HASH' (16 hex digits, or none)");
            uint64_t h;
            if (w[1] == "none") rec.header.dataHash.reset();
            else if (ParseHash(w[1], h)) rec.header.dataHash = h;
            else return Fail("bad package hash '" + std::string(w[1]) + "'");
            return true;
        }
        if (w.size() != 2 || w[0] != "scores") return Fail("expected 'scores HEX' (or none, or empty)");
        if (w[1] == "none") {
            rec.header.scores.reset();
            return true;
        }
        if (w[1] == "empty") {
            rec.header.scores = std::vector<uint8_t>{};
            return true;
        }
        const std::string_view hex = w[1];
        if (hex.size() % 2 != 0 || hex.size() > 2 * kMaxScoreBytes)
            return Fail("bad score bytes: an even count of hex digits, at most " + std::to_string(2 * kMaxScoreBytes));
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i < hex.size(); i += 2) {
            uint64_t b;
            if (!ParseHexDigits(hex.substr(i, 2), 2, 2, b)) return Fail("bad score bytes: not hex");
            bytes.push_back(static_cast<uint8_t>(b));
        }
        rec.header.scores = std::move(bytes);
        return true;
    }

    bool End(const std::vector<std::string_view>& w) {
        RecordingEnd e;
        size_t at;
        if (w.size() == 7 && w[1] == "exit") {
            uint64_t status;
            if (!ParseDecimal(w[2], 255, status)) return Fail("bad exit status '" + std::string(w[2]) + "' (0 to 255)");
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
        if (!ParseHash(w[at + 3], e.hash)) return Fail("bad hash '" + std::string(w[at + 3]) + "'");
        if (e.retraces < rec.lastRetrace) return Fail("the end comes before retrace " + std::to_string(rec.lastRetrace));
        if (!rec.flags.empty() && e.flagsCalls < rec.flags.back().call)
            return Fail("fewer reads of the held keys than the flags lines name");
        if (!rec.keys.empty() && e.keyCalls < rec.keys.back().call)
            return Fail("fewer takes of typed keys than the key lines name");
        rec.end = e;
        ended = true;
        return true;
    }

    bool Body(std::string_view line) {
        const auto w = Words(line);
        if (ended) return Fail("nothing may follow the end line");
        if (!w.empty() && w[0] == "end") return End(w);
        if (w.size() < 2) return Fail("expected 'R seed|colour|ega|flags|key|check ...' or 'end ...'");
        uint64_t r;
        if (!Number(w[0], "retrace number", r)) return false;
        if (r < rec.lastRetrace)
            return Fail("retrace " + std::to_string(r) + " comes after retrace " + std::to_string(rec.lastRetrace));
        const std::string_view verb = w[1];
        auto arguments = [&](size_t n) {
            if (w.size() == n + 2) return true;
            return Fail("'" + std::string(verb) + "' takes " + std::to_string(n) + (n == 1 ? " value" : " values"));
        };
        if (verb == "seed") {
            uint64_t v;
            if (!arguments(1)) return false;
            if (!ParseDecimal(w[2], UINT64_MAX, v)) return Fail("bad seed '" + std::string(w[2]) + "'");
            rec.seeds.push_back({r, v});
        } else if (verb == "colour" || verb == "ega") {
            if (!arguments(1)) return false;
            if (w[2] != "0" && w[2] != "1") return Fail("'" + std::string(verb) + "' is 0 or 1");
            (verb == "colour" ? rec.colours : rec.egas).push_back({r, w[2] == "1" ? 1u : 0u});
        } else if (verb == "flags") {
            FlagsChange f{r, 0, 0};
            if (!arguments(2) || !Number(w[2], "call number", f.call)) return false;
            if (!ParseByte(w[3], f.flags)) return Fail("bad key byte '" + std::string(w[3]) + "' (0x00 to 0xff)");
            if (rec.flags.empty() ? f.call != 1 : f.call <= rec.flags.back().call)
                return Fail(rec.flags.empty() ? "the first flags line must be call 1"
                                              : "call " + std::to_string(f.call) + " does not follow call " +
                                                    std::to_string(rec.flags.back().call));
            rec.flags.push_back(f);
        } else if (verb == "key") {
            KeyTaken k{r, 0, {}};
            if (!arguments(3) || !Number(w[2], "call number", k.call)) return false;
            if (!ParseByte(w[3], k.key.ch) || !ParseByte(w[4], k.key.scan))
                return Fail("bad key bytes '" + std::string(w[3]) + " " + std::string(w[4]) + "' (0x00 to 0xff)");
            if (k.call == 0 || (!rec.keys.empty() && k.call <= rec.keys.back().call))
                return Fail("call " + std::to_string(k.call) + " does not follow call " +
                            std::to_string(rec.keys.empty() ? 0 : rec.keys.back().call));
            rec.keys.push_back(k);
        } else if (verb == "check") {
            Checkpoint c{r, 0};
            if (!arguments(1)) return false;
            if (!ParseHash(w[2], c.hash)) return Fail("bad hash '" + std::string(w[2]) + "'");
            if (!rec.checks.empty() && r <= rec.checks.back().retrace) return Fail("two checks at retrace " + std::to_string(r));
            rec.checks.push_back(c);
        } else {
            return Fail("unknown line '" + std::string(verb) + "'");
        }
        rec.lastRetrace = r;
        return true;
    }
};

}  // namespace

void RecordingWriter::Line(const std::string& line) { out_ << line << '\n' << std::flush; }

bool RecordingWriter::good() const { return static_cast<bool>(out_); }

void RecordingWriter::Header(const RecordingHeader& header) {
    Line(kVersionLine);
    Line("package " + (header.dataHash ? HashText(*header.dataHash) : std::string("none")));
    std::string scores = "scores ";
    if (!header.scores) {
        scores += "none";
    } else if (header.scores->empty()) {
        scores += "empty";
    } else {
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
    std::string line = end.kind == EndKind::kExit ? "end exit " + std::to_string(end.status) + " " : "end limit ";
    line += std::to_string(end.retraces) + " " + std::to_string(end.flagsCalls) + " " + std::to_string(end.keyCalls) +
            " " + HashText(end.hash);
    Line(line);
}

std::string HashText(uint64_t hash) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

bool ParseRecording(std::string_view text, Recording& out, std::string& error) {
    out = Recording{};
    Reader reader{out, error};
    int headerLines = 0;  // of the two after the version line
    size_t at = 0;
    while (at < text.size()) {
        size_t next = text.find('\n', at);
        const bool whole = next != std::string_view::npos;
        std::string_view line = text.substr(at, whole ? next - at : std::string_view::npos);
        at = whole ? next + 1 : text.size();
        ++reader.lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (reader.lineNo == 1) {
            if (line == kVersionLine) continue;
            if (line.substr(0, std::char_traits<char>::length(kVersionPrefix)) == kVersionPrefix)
                return reader.Fail("version '" + std::string(line.substr(std::char_traits<char>::length(kVersionPrefix))) + "'; this game reads version " +
                                   std::to_string(kRecordingVersion));
            return reader.Fail("not a PELKO100 recording (the first line is not '" + std::string(kVersionLine) + "')");
        }
        if (line.empty() || line[0] == '#') continue;
        // A line cut off by a kill is left out; a whole end line without its line end is not.
        if (!whole && headerLines == 2 && line.substr(0, 4) != "end ") break;
        if (headerLines < 2) {
            if (!reader.Header(headerLines, line)) return false;
            ++headerLines;
            continue;
        }
        if (!reader.Body(line)) {
            if (!whole) break;
            return false;
        }
    }
    if (reader.lineNo == 0) {
        reader.lineNo = 1;
        return reader.Fail("empty: not a PELKO100 recording");
    }
    if (headerLines < 2) {
        reader.lineNo += 1;
        return reader.Fail(headerLines == 0 ? "the header ends early: expected 'package HASH'"
                                            : "the header ends early: expected 'scores HEX'");
    }
    return true;
}

}  // namespace pelko::record
