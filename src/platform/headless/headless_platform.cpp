// The headless machine used by pelko-run and the tests.
#include "platform/headless/headless_platform.h"

#include <png.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <sstream>

namespace pelko {

namespace {

// Strips spaces, tabs and carriage returns at both ends; a line of nothing but these becomes
// empty.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Digits in `base` and nothing else (no sign, no blank), with a value of at most `max`.
bool ParseDigits(std::string_view text, int base, long max, long& out) {
    if (text.empty()) return false;
    // Each character is checked first because from_chars would accept a leading minus sign. The
    // base-8 test admits only 0..7, so "08" fails after its leading 0.
    for (char c : text) {
        const bool digit = base == 16 ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                                      : c >= '0' && c < static_cast<char>('0' + base);
        if (!digit) return false;
    }
    long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (ec != std::errc() || end != text.data() + text.size() || v > max) return false;
    out = v;
    return true;
}
}  // namespace

// Decimal only, so "010" is ten here, while ParseKeyByte reads it as octal eight.
bool ParseCount(std::string_view text, long max, long& out) { return ParseDigits(text, 10, max, out); }

bool ParseKeyByte(std::string_view text, int& out) {
    // Hexadecimal after 0x, octal after a leading 0, decimal otherwise, as C reads numbers.
    long v = 0;
    bool ok;
    // "0x1F" gives 31, "017" gives 15, and "0" alone takes the decimal path and gives 0. "0x" with
    // nothing after it falls to decimal and fails on the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        ok = ParseDigits(text.substr(2), 16, 255, v);
    else if (text.size() > 1 && text[0] == '0')
        ok = ParseDigits(text.substr(1), 8, 255, v);
    else
        ok = ParseDigits(text, 10, 255, v);
    if (ok) out = static_cast<int>(v);
    return ok;
}

bool SpecialKey(const std::string& name, TypedKey& key) {
    static const struct {
        const char* name;
        TypedKey key;
    } kKeys[] = {{"esc", kTypedEsc}, {"backspace", kTypedBackspace}, {"enter", kTypedEnter}, {"tab", kTypedTab},
                 {"up", kTypedUp},   {"down", kTypedDown},           {"left", kTypedLeft},   {"right", kTypedRight}};
    // Names match exactly and in lower case. After them, "f" with a count from 1 to kFunctionKeys
    // is a function key, so "f0", "f" and "F1" are refused.
    for (const auto& k : kKeys)
        if (name == k.name) {
            key = k.key;
            return true;
        }
    long n = 0;
    if (name.size() >= 2 && name[0] == 'f' && ParseCount(std::string_view(name).substr(1), kFunctionKeys, n)) {
        if (n >= 1) {
            key = TypedFunctionKey(static_cast<int>(n));
            return true;
        }
    }
    return false;
}

bool ParseInputScript(const std::string& text, InputScript& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // The carriage return is dropped here because the fields below are cut from `raw`, not
        // from the trimmed line; otherwise a type event would carry it as a key.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        // Events of earlier lines stay in `out` when a later line fails.
        auto fail = [&](const std::string& why) {
            error = "input script line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        // "R verb argument": the retrace, one blank, the verb, one blank, the rest.
        size_t p1 = raw.find_first_not_of(" \t");
        size_t s1 = raw.find(' ', p1);
        if (s1 == std::string::npos) return fail("expected 'R keys|type|key ...'");
        std::string rText = raw.substr(p1, s1 - p1);
        size_t s2 = raw.find(' ', s1 + 1);
        std::string verb = raw.substr(s1 + 1, s2 == std::string::npos ? std::string::npos : s2 - s1 - 1);
        std::string arg = s2 == std::string::npos ? "" : raw.substr(s2 + 1);
        long r = 0;
        if (!ParseCount(rText, kMaxScriptNumber, r)) return fail("bad retrace number '" + rText + "'");
        ScriptEvent ev;
        if (verb == "keys") {
            std::string a = Trim(arg);
            if (!ParseKeyByte(a, ev.flags)) return fail("bad key byte '" + a + "'");
            ev.kind = ScriptEvent::Keys;
        } else if (verb == "type") {
            // Only a missing second blank is refused: "5 type " types nothing, and blanks after
            // the text are typed as keys.
            if (s2 == std::string::npos) return fail("'type' needs text");
            ev.kind = ScriptEvent::Type;
            for (unsigned char c : arg) ev.keys.push_back({c, 0});
        } else if (verb == "key") {
            TypedKey k;
            if (!SpecialKey(Trim(arg), k)) return fail("unknown key '" + Trim(arg) + "'");
            ev.kind = ScriptEvent::Key;
            ev.keys.push_back(k);
        } else {
            return fail("unknown event '" + verb + "'");
        }
        out.emplace(r, ev);
    }
    return true;
}

// Events for retrace 0 take effect at once, before the game's first retrace.
HeadlessPlatform::HeadlessPlatform(HeadlessOptions options) : options_(std::move(options)) { ApplyEvents(0); }

void HeadlessPlatform::ApplyEvents(long retrace) {
    auto [first, last] = options_.script.equal_range(retrace);
    for (auto it = first; it != last; ++it) {
        const ScriptEvent& ev = it->second;
        // A keys event replaces the held flags outright; typed keys queue behind any still
        // waiting.
        if (ev.kind == ScriptEvent::Keys)
            heldKeys_ = ev.flags;
        else
            keyBuffer_.insert(keyBuffer_.end(), ev.keys.begin(), ev.keys.end());
    }
}

std::vector<uint8_t> HeadlessPlatform::Window() const {
    std::vector<uint8_t> out(static_cast<size_t>(kWindowWidth) * kWindowHeight, 0);
    if (frame()) ComposeWindow(*frame(), out.data());
    return out;
}

// The retrace is counted and published for the watchdog first. The pictures of retrace N are taken
// before the script's events at N apply. The limit is checked last, so those events are already in
// place when RetraceLimitReached is thrown.
void HeadlessPlatform::OnRetrace(RetraceKind) {
    ++retraces_;
    pulse_.retraces.store(retraces_, std::memory_order_relaxed);
    Beat();
    if (const Frame* f = frame()) {
        if (auto it = options_.snaps.find(retraces_); it != options_.snaps.end()) {
            std::vector<uint8_t> window = Window();
            for (const auto& path : it->second)
                WriteIndexedPng(path, kWindowWidth, kWindowHeight, window.data(), f->palette);
        }
        // The whole rows of the plane at its logical width.
        if (auto it = options_.planes.find(retraces_); it != options_.planes.end())
            for (const auto& path : it->second)
                WriteIndexedPng(path, f->stride, kPlanePixels / f->stride, f->plane, f->palette);
    }
    ApplyEvents(retraces_);
    if (retraces_ >= options_.maxRetraces) throw RetraceLimitReached{};
}

uint8_t HeadlessPlatform::HeldKeys() {
    Beat();
    // The scanner-resident bit comes only from the scanner option; the script's value for it is
    // masked out.
    int flags = heldKeys_ & ~kScannerResident;
    if (options_.scanner) flags |= kScannerResident;
    return static_cast<uint8_t>(flags);
}

bool HeadlessPlatform::NextTypedKey(TypedKey& key) {
    Beat();
    if (keyBuffer_.empty()) return false;
    key = keyBuffer_.front();
    // Keys leave in the order they were put in.
    keyBuffer_.erase(keyBuffer_.begin());
    return true;
}

void HeadlessPlatform::Type(const std::string& text) {
    for (unsigned char c : text) keyBuffer_.push_back({c, 0});
}

void HeadlessPlatform::PrintLine(const std::string& line) {
    lines_.push_back(line);
    // Each line is flushed, so lines already printed are in the stream even if the process later
    // ends without flushing.
    if (options_.textOut) *options_.textOut << line << '\n' << std::flush;
}

void HeadlessPlatform::QueueTone(double frequency, double ticks) {
    // Each tone is stamped with the retrace count at the moment it is queued.
    if (options_.keepTones) tones_.push_back({retraces_, frequency, ticks});
    if (options_.toneOut) {
        // This is the lock SealToneOutput takes and keeps, so once the output is sealed the game's
        // thread waits here instead of writing.
        std::lock_guard lock(toneOutLock_);
        *options_.toneOut << retraces_ << ' ' << frequency << ' ' << ticks << '\n';
    }
}

bool HeadlessPlatform::SealToneOutput(std::chrono::milliseconds wait) {
    if (!options_.toneOut) return true;
    // The lock is kept: the game's thread stops at its next tone, before a line of it is written.
    if (!toneOutLock_.try_lock_for(wait)) return false;
    // The result is false when a line is still being written after `wait`; otherwise it is whether
    // the flush left the stream good.
    return static_cast<bool>(options_.toneOut->flush());
}

uint64_t HeadlessPlatform::TimeOfDaySeed() {
    if (options_.seeded) return options_.seed;
    // An unseeded run takes the clock's tick count, so it differs from one run to the next.
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

bool WriteIndexedPng(const std::string& path, int width, int height, const uint8_t* pixels, const uint8_t* palette) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng jumps back here on an error while writing, so that path also frees the structures,
    // closes the file and returns false.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    // Each pixel byte is an 8-bit index into the 16-entry palette built from the EGA values.
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    uint8_t rgb[kPaletteSize][3];
    PaletteToRgb(palette, rgb);
    png_color colours[kPaletteSize];
    for (int i = 0; i < kPaletteSize; ++i) colours[i] = {rgb[i][0], rgb[i][1], rgb[i][2]};
    png_set_PLTE(png, info, colours, kPaletteSize);
    png_write_info(png, info);
    // Row y starts y * width bytes into `pixels`, so the buffer holds width * height bytes.
    for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(y) * width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

}  // namespace pelko
