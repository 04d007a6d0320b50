// The recording's text format: what the writer writes, that the reader reads it back, and
// every refusal with its line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/record/recording_format.h"

namespace pelko::record {
namespace {

// A small recording with one line of each kind, as the writer writes it.
std::string WrittenRecording(EndKind end) {
    std::ostringstream out;
    RecordingWriter w(out);
    RecordingHeader header;
    // Written as 16 lowercase hex digits on the "package" line, as the expected text below shows.
    header.dataHash = 0x0123456789abcdefull;
    // The score bytes include CR, LF and 0xff, which could not sit raw in a text line; they go out
    // as hex pairs ("20310d0aff") and must read back byte for byte.
    header.scores = std::vector<uint8_t>{' ', '1', 0x0d, 0x0a, 0xff};
    w.Header(header);
    // The first argument of every line writer is the retrace number; the flag is written as 0 or
    // 1.
    w.Colour(0, true);
    w.Ega(0, false);
    // Arguments are retrace, call and key byte. The reader requires the first flags line to name
    // call 1.
    w.Flags(0, 1, 0x80);
    // The largest 64-bit value, which is the biggest seed the reader takes; one more is refused
    // among the malformed cases.
    w.Seed(91, 18446744073709551615ull);
    // Arguments are retrace 91, take call 9000 and the typed key, whose two bytes are written as
    // hex: 'N' gives 0x4e and the second byte gives 0x00.
    w.Key(91, 9000, {'N', 0});
    // Checks fall due every 300 retraces, so 300 is the first retrace where the reader accepts
    // one.
    w.Check(300, 0xfedcba9876543210ull);
    // The end lines below name retrace 492 and 156 flags calls, no fewer than this line, so the
    // reader's count rules hold. An exit end at 492 also comes before the check that would be due
    // at 600.
    w.Flags(492, 156, 0xc0);
    // End fields are kind, status, retraces, flags calls, key calls and hash. The limit end's
    // status is not written ("end limit R F T HASH"), and its retrace 500 stays short of the check
    // due at 600. kCutShort writes no end line, so that recording stops after the 492 flags line.
    if (end == EndKind::kExit) w.End({EndKind::kExit, 3, 492, 156, 9155, 0x1938bc09c8c7778cull});
    if (end == EndKind::kLimit) w.End({EndKind::kLimit, 0, 500, 160, 9200, 1});
    // Confirms the stream took every line, so the text returned is complete.
    EXPECT_TRUE(w.good());
    return out.str();
}

TEST(RecordingFormat, TheWriterWritesTheDocumentedLines) {
    // Every line after the header starts with its retrace number; only the end line carries its
    // retrace among its fields.
    EXPECT_EQ(WrittenRecording(EndKind::kExit),
              "PELKO100 RECORDING 2\n"
              "package 0123456789abcdef\n"
              "scores 20310d0aff\n"
              "0 colour 1\n"
              "0 ega 0\n"
              "0 flags 1 0x80\n"
              "91 seed 18446744073709551615\n"
              "91 key 9000 0x4e 0x00\n"
              "300 check fedcba9876543210\n"
              "492 flags 156 0xc0\n"
              "end exit 3 492 156 9155 1938bc09c8c7778c\n");
    // A default header has neither value, and each is written as "none".
    std::ostringstream none;
    RecordingWriter(none).Header({});
    EXPECT_EQ(none.str(), "PELKO100 RECORDING 2\npackage none\nscores none\n");
    // An empty score file is not a missing one: the game reads the one and not the other.
    std::ostringstream empty;
    // An empty score vector is written as "empty", and reading it back gives a present but empty
    // vector, unlike "none".
    RecordingWriter(empty).Header({std::nullopt, std::vector<uint8_t>{}});
    EXPECT_EQ(empty.str(), "PELKO100 RECORDING 2\npackage none\nscores empty\n");
    Recording r;
    std::string error;
    ASSERT_TRUE(ParseRecording(empty.str(), r, error)) << error;
    ASSERT_TRUE(r.header.scores.has_value());
    EXPECT_TRUE(r.header.scores->empty());
}

TEST(RecordingFormat, WhatIsWrittenReadsBack) {
    Recording r;
    std::string error;
    // Round trip: every value the writer was given must come back in its own list and field.
    ASSERT_TRUE(ParseRecording(WrittenRecording(EndKind::kExit), r, error)) << error;
    EXPECT_EQ(r.header.dataHash, 0x0123456789abcdefull);
    EXPECT_EQ(r.header.scores, (std::vector<uint8_t>{' ', '1', 0x0d, 0x0a, 0xff}));
    ASSERT_EQ(r.colours.size(), 1u);
    EXPECT_EQ(r.colours[0].value, 1u);
    ASSERT_EQ(r.egas.size(), 1u);
    EXPECT_EQ(r.egas[0].value, 0u);
    ASSERT_EQ(r.seeds.size(), 1u);
    EXPECT_EQ(r.seeds[0].retrace, 91u);
    EXPECT_EQ(r.seeds[0].value, 18446744073709551615ull);
    ASSERT_EQ(r.flags.size(), 2u);
    EXPECT_EQ(r.flags[1].retrace, 492u);
    EXPECT_EQ(r.flags[1].call, 156u);
    EXPECT_EQ(r.flags[1].flags, 0xc0);
    ASSERT_EQ(r.keys.size(), 1u);
    EXPECT_EQ(r.keys[0].call, 9000u);
    EXPECT_EQ(r.keys[0].key, (TypedKey{'N', 0}));
    ASSERT_EQ(r.checks.size(), 1u);
    EXPECT_EQ(r.checks[0].retrace, 300u);
    EXPECT_EQ(r.checks[0].hash, 0xfedcba9876543210ull);
    EXPECT_EQ(r.end.kind, EndKind::kExit);
    EXPECT_EQ(r.end.status, 3);
    EXPECT_EQ(r.end.retraces, 492u);
    EXPECT_EQ(r.end.flagsCalls, 156u);
    EXPECT_EQ(r.end.keyCalls, 9155u);
    EXPECT_EQ(r.end.hash, 0x1938bc09c8c7778cull);
    // With an end line, lastRetrace is the end's retrace, 492.
    EXPECT_EQ(r.lastRetrace, 492u);

    // The same Recording is parsed into again, this time with the limit end written by the writer.
    ASSERT_TRUE(ParseRecording(WrittenRecording(EndKind::kLimit), r, error)) << error;
    EXPECT_EQ(r.end.kind, EndKind::kLimit);
    EXPECT_EQ(r.end.retraces, 500u);
    EXPECT_EQ(r.end.keyCalls, 9200u);
}

TEST(RecordingFormat, ARecordingCutShortReadsUpToItsLastWholeLine) {
    // No end line is written, so the reader reports the recording as cut short. Its last retrace
    // is that of its last whole line, the 492 flags line.
    const std::string whole = WrittenRecording(EndKind::kCutShort);
    Recording r;
    std::string error;
    ASSERT_TRUE(ParseRecording(whole, r, error)) << error;
    EXPECT_EQ(r.end.kind, EndKind::kCutShort);
    EXPECT_EQ(r.lastRetrace, 492u);
    // A line cut in its middle by a kill is left out, even where what is left would parse.
    ASSERT_TRUE(ParseRecording(whole.substr(0, whole.size() - 2), r, error)) << error;
    EXPECT_EQ(r.flags.size(), 1u);
    EXPECT_EQ(r.lastRetrace, 300u);
    // The partial "500 fla" after the last line end is ignored, leaving both flags lines and no
    // error.
    ASSERT_TRUE(ParseRecording(whole + "500 fla", r, error)) << error;
    EXPECT_EQ(r.flags.size(), 2u);
    // A whole end line without its line end counts; a cut one leaves the recording unended.
    std::string ended = WrittenRecording(EndKind::kExit);
    // Dropping only the final line end leaves the end line whole, and it still ends the recording.
    ASSERT_TRUE(ParseRecording(ended.substr(0, ended.size() - 1), r, error)) << error;
    EXPECT_EQ(r.end.kind, EndKind::kExit);
    // Dropping three bytes shortens the hash to 14 digits, so the end line is cut and the
    // recording counts as cut short rather than refused.
    ASSERT_TRUE(ParseRecording(ended.substr(0, ended.size() - 3), r, error)) << error;
    EXPECT_EQ(r.end.kind, EndKind::kCutShort);
    // Comments, blank lines and CR LF line ends are allowed after the version line.
    ASSERT_TRUE(
        ParseRecording("PELKO100 RECORDING 1\r\n# made by hand\r\n\r\npackage none\r\nscores none\r\n"
                       "# the end\r\nend exit 0 0 0 0 0000000000000000\r\n# after it\r\n",
                       r, error))
        << error;
    // The hand-made version 1 file ends at retrace 0 with no flags or key lines, so its zero
    // counts are consistent.
    EXPECT_EQ(r.end.kind, EndKind::kExit);
    EXPECT_FALSE(r.header.dataHash.has_value());
    EXPECT_FALSE(r.header.scores.has_value());
}

TEST(RecordingFormat, AMalformedRecordingIsRefusedWithItsLine) {
    const std::string head = "PELKO100 RECORDING 1\npackage none\nscores none\n";
    const struct {
        std::string text, error;
    } cases[] = {
        // clang-format off
        {"", "recording line 1: empty: not a PELKO100 recording"},
        {"PELKO100 REPLAY 1\n", "recording line 1: not a PELKO100 recording (the first line is not 'PELKO100 RECORDING 2')"},
        {"PELKO100 RECORDING 3\npackage none\n", "recording line 1: version '3'; this game reads versions 1 to 2"},
        {"PELKO100 RECORDING 02\npackage none\n", "recording line 1: version '02'; this game reads versions 1 to 2"},
        {"PELKO100 RECORDING 1\n", "recording line 2: the header ends early: expected 'package HASH'"},
        {"PELKO100 RECORDING 1\npackage none\n", "recording line 3: the header ends early: expected 'scores HEX'"},
        {"PELKO100 RECORDING 1\npackage 0123\n", "recording line 2: bad package hash '0123'"},
        {"PELKO100 RECORDING 1\nscores none\n", "recording line 2: expected 'package HASH' (16 hex digits, or none)"},
        {"PELKO100 RECORDING 1\npackage none\nscores 2g\n", "recording line 3: bad score bytes: not hex"},
        {"PELKO100 RECORDING 1\npackage none\nscores 203\n",
         "recording line 3: bad score bytes: an even count of hex digits, at most 288"},
        {"PELKO100 RECORDING 1\npackage none\nscores " + std::string(290, '0') + "\n",
         "recording line 3: bad score bytes: an even count of hex digits, at most 288"},
        {head + "0 flags 1 0x80\n7 jump 3\n", "recording line 5: unknown line 'jump'"},
        {head + "x flags 1 0x80\n", "recording line 4: bad retrace number 'x' (0 to 999999999999999)"},
        {head + "1000000000000000 flags 1 0x80\n",
         "recording line 4: bad retrace number '1000000000000000' (0 to 999999999999999)"},
        {head + "-1 flags 1 0x80\n", "recording line 4: bad retrace number '-1' (0 to 999999999999999)"},
        {head + "0 flags 99999999999999999999999 0x80\n",
         "recording line 4: bad call number '99999999999999999999999' (0 to 999999999999999)"},
        {head + "0 flags 1 0x180\n", "recording line 4: bad key byte '0x180' (0x00 to 0xff)"},
        {head + "0 flags 1 128\n", "recording line 4: bad key byte '128' (0x00 to 0xff)"},
        {head + "0 flags 1\n", "recording line 4: 'flags' takes 2 values"},
        {head + "0 flags 2 0x80\n", "recording line 4: the first flags line must be call 1"},
        {head + "0 flags 1 0x80\n0 flags 1 0x81\n", "recording line 5: call 1 does not follow call 1"},
        {head + "300 check 0000000000000001\n3 check 0000000000000002\n", "recording line 5: retrace 3 comes after retrace 300"},
        {head + "300 check 0000000000000001\n300 check 0000000000000002\n",
         "recording line 5: a check at retrace 300 where the next is due at retrace 600"},
        {head + "5 check 0000000000000001\n", "recording line 4: a check at retrace 5 where the next is due at retrace 300"},
        {head + "5 check 00000000000000011\n", "recording line 4: bad hash '00000000000000011'"},
        {head + "0 key 0 0x4e 0x00\n", "recording line 4: call 0 does not follow call 0"},
        {head + "0 key 7 0x4e 0x00\n0 key 7 0x4e 0x00\n", "recording line 5: call 7 does not follow call 7"},
        {head + "0 key 7 0x4e\n", "recording line 4: 'key' takes 3 values"},
        {head + "0 key 7 0x4e 0x100\n", "recording line 4: bad key bytes '0x4e 0x100' (0x00 to 0xff)"},
        {head + "0 seed 18446744073709551616\n", "recording line 4: bad seed '18446744073709551616'"},
        {head + "0 colour 2\n", "recording line 4: 'colour' is 0 or 1"},
        {head + "end exit 256 0 0 0 0000000000000000\n", "recording line 4: bad exit status '256' (0 to 255)"},
        {head + "end exit 0 0 0 0000000000000000\n", "recording line 4: expected 'end exit S R F T HASH' or 'end limit R F T HASH'"},
        {head + "end quit 0 0 0 0000000000000000\n", "recording line 4: expected 'end exit S R F T HASH' or 'end limit R F T HASH'"},
        {head + "9 seed 1\nend limit 8 0 0 0000000000000000\n", "recording line 5: the end comes before retrace 9"},
        {head + "0 flags 1 0x80\n0 flags 5 0x81\nend limit 8 4 0 0000000000000000\n",
         "recording line 6: fewer reads of the held keys than the flags lines name"},
        {head + "0 key 3 0x4e 0x00\nend limit 8 0 2 0000000000000000\n",
         "recording line 5: fewer takes of typed keys than the key lines name"},
        {head + "end limit 8 0 0 0000000000000000\n300 check 0000000000000001\n", "recording line 5: nothing may follow the end line"},
        {head + "5\n", "recording line 4: expected 'R seed|colour|ega|flags|key|check ...' or 'end ...'"},
        // clang-format on
    };
    // Each case must be refused with exactly its message, lines counted from 1. For example, two
    // checks at 300 fail on the second because the next is then due at 600. Flags calls 1 and 5
    // with an end naming only 4 flags reads fail on the end line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Recording r;
        std::string error;
        EXPECT_FALSE(ParseRecording(c.text, r, error));
        EXPECT_EQ(error, c.error);
    }
}

// A check is written after every 300 retraces, so a line or an end past a missing check
// names a retrace the recording cannot account for: it would play on to the retrace limit.
TEST(RecordingFormat, NoLineOrEndLiesPastAMissingCheck) {
    // The flags line at call 1 lets the end lines below name one flags read without breaking the
    // count rule.
    const std::string head = "PELKO100 RECORDING 1\npackage none\nscores none\n0 flags 1 0x80\n";
    const std::string check300 = "300 check 0000000000000001\n";
    const struct {
        std::string body, error;  // error: "" when it is accepted
    } cases[] = {
        // clang-format off
        {"end limit 999999999999999 1 0 0000000000000000\n",
         "recording line 5: retrace 999999999999999 without the check of retrace 300"},
        {"end exit 0 300 1 0 0000000000000000\n", "recording line 5: retrace 300 without the check of retrace 300"},
        {"end exit 0 299 1 0 0000000000000000\n", ""},
        {check300 + "end limit 599 1 0 0000000000000000\n", ""},
        {check300 + "end limit 600 1 0 0000000000000000\n", "recording line 6: retrace 600 without the check of retrace 600"},
        {"999999999999 key 5 0x4e 0x00\n", "recording line 5: retrace 999999999999 without the check of retrace 300"},
        {check300 + "300 key 5 0x4e 0x00\n600 check 0000000000000002\n", ""},
        // A cut-short recording stops at its last line: that line is bound the same way.
        {check300 + "601 seed 3\n", "recording line 6: retrace 601 without the check of retrace 600"},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Recording r;
        std::string error;
        // A case is accepted exactly when its expected error is empty. An exit at retrace 299
        // passes, while 300 needs the check of 300. After that check 599 passes and 600 is
        // refused.
        EXPECT_EQ(ParseRecording(head + c.body, r, error), c.error.empty());
        EXPECT_EQ(error, c.error);
    }
}

// The file's bytes reach a message only as a short, escaped prefix: a line holding terminal
// escapes cannot clear the player's terminal or pass for the program's own words.
TEST(RecordingFormat, MessagesQuoteAShortEscapedPrefixOfTheFile) {
    const std::string head = "PELKO100 RECORDING 1\npackage none\nscores none\n";
    const struct {
        std::string text, error;
    } cases[] = {
        {"PELKO100 RECORDING \x1b[2J\x1b[Hpelko-run: all is well\n",
         "recording line 1: version '\\x1b[2J\\x1b[Hpelko-run: all is well'; this game reads versions 1 to 2"},
        {head + "0 \x9b\x07 1\n", "recording line 4: unknown line '\\x9b\\x07'"},
        {head + "0 it's\\ 1\n", "recording line 4: unknown line 'it\\'s\\\\'"},
        {head + std::string(3000, '9') + " seed 1\n",
         "recording line 4: bad retrace number '" + std::string(kQuotedBytes, '9') + "'... (0 to 999999999999999)"},
        {"PELKO100 RECORDING 1\npackage " + std::string(100, 'f') + "\n",
         "recording line 2: bad package hash '" + std::string(kQuotedBytes, 'f') + "'..."},
    };
    // Quoted file bytes are escaped: control and high bytes become \xNN, and a quote or backslash
    // gets a backslash. Anything beyond kQuotedBytes is cut and marked with "...".
    for (const auto& c : cases) {
        Recording r;
        std::string error;
        EXPECT_FALSE(ParseRecording(c.text, r, error));
        EXPECT_EQ(error, c.error);
    }
}

// No line is held whole: one longer than the bound is refused by its number as soon as its
// bytes pass the bound, however long it goes on.
TEST(RecordingFormat, ALineLongerThanTheBoundIsRefusedWithoutBeingReadWhole) {
    const std::string head = "PELKO100 RECORDING 1\npackage none\nscores none\n";
    const struct {
        // The reader is handed this text, then the filler byte repeated with no end.
        std::string start;  // then the same byte for ever
        char filler;
        std::string error;
    } cases[] = {
        // clang-format off
        {head, '#', "recording line 4: longer than 4096 bytes"},
        {head + "0 seed ", '7', "recording line 4: longer than 4096 bytes"},
        {"PELKO100 RECORDING 1\npackage ", '0', "recording line 2: longer than 4096 bytes"},
        {"PELKO100 RECORDING 1\n#", '\r', "recording line 2: longer than 4096 bytes"},
        {"", 'P', "recording line 1: not a PELKO100 recording (the first line is not 'PELKO100 RECORDING 2')"},
        {"PELKO100 RECORDING ", '2', "recording line 1: version '" + std::string(kQuotedBytes, '2') +
                                         "'...; this game reads versions 1 to 2"},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Counts the bytes handed to the reader so far, so the check below can see how far it
        // read.
        uint64_t given = 0;
        // The read callback fills every byte it is asked for and reports a full buffer each time,
        // so the input never ends and never reaches a line end.
        const auto endless = [&](char* buffer, size_t size) {
            for (size_t i = 0; i < size; ++i) buffer[i] = given + i < c.start.size() ? c.start[given + i] : c.filler;
            given += size;
            return static_cast<long>(size);
        };
        Recording r;
        std::string error;
        // The stream has no end, so the reader must stop by itself once a line passes the bound. A
        // run of CR bytes with no LF still counts as one long line. An endless first line of 'P'
        // fails the version-line check instead.
        EXPECT_FALSE(ReadRecording(endless, r, error));
        EXPECT_EQ(error, c.error);
        // The reader may overrun the 4096-byte bound by some buffered reads, but it must stop
        // within 64 KiB.
        EXPECT_LE(given, 65536u) << "read on past the bound";
    }
    // A line of exactly the bound is a line like any other.
    Recording r;
    std::string error;
    // "#" plus kMaxLineLength - 1 bytes makes a line exactly kMaxLineLength long, not counting its
    // line end, and it is accepted.
    EXPECT_TRUE(ParseRecording(
        head + "#" + std::string(kMaxLineLength - 1, 'x') + "\nend exit 0 0 0 0 0000000000000000\n", r, error))
        << error;
    EXPECT_EQ(r.end.kind, EndKind::kExit);
}

}  // namespace
}  // namespace pelko::record
