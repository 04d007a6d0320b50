// The overlay's lines, its navigation and its drawing.
#include "platform/parts/settings_overlay.h"

#include <algorithm>
#include <cctype>

#include "platform/frame.h"
#include "platform/parts/mark_font.h"

namespace pelko {

namespace {

constexpr int kLineH = 11;     // a 7-row glyph and its spacing
constexpr int kHeadLines = 2;  // the title and the hint above the lines
constexpr int kPadX = 8, kPadY = 6;
// Column widths in characters for the name, keys and pad columns, 70 characters in all.
constexpr int kNameCols = 12, kKeyCols = 30, kPadCols = 28;
// Each character takes a glyph's width plus one pixel of gap.
constexpr int kCell = kMarkGlyphW + 1;

// Each char goes through unsigned char because std::toupper takes only unsigned char values or
// EOF.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Pads or cuts text to exactly `cols` characters so the columns line up. Longer text keeps cols -
// 2 characters and ends in "..", so "LEFTSHIFT, SPACE" in 12 columns becomes "LEFTSHIFT,..".
std::string Column(std::string text, int cols) {
    if (static_cast<int>(text.size()) > cols) text = text.substr(0, static_cast<size_t>(cols - 2)) + "..";
    text.resize(static_cast<size_t>(cols), ' ');
    return text;
}

// Underscores become spaces and letters become capitals, so a_b shows as "A B".
std::string ActionTitle(Action a) {
    std::string name(ActionName(a));
    std::replace(name.begin(), name.end(), '_', ' ');
    return Upper(name);
}

}  // namespace

// Keeps selected_, so the overlay reopens on the line last chosen, but it never reopens still
// waiting for a key.
void SettingsOverlay::Open() {
    open_ = true;
    waiting_ = false;
}

std::optional<Action> SettingsOverlay::waiting() const {
    if (!waiting_ || selected_ >= kActions) return std::nullopt;
    return static_cast<Action>(selected_);
}

void SettingsOverlay::Input(OverlayInput input, Settings& s) {
    if (!open_) return;
    // While waiting, kBack cancels and every other input is dropped; the new key itself arrives
    // through TakeKey or TakeButton.
    if (waiting_) {
        if (input == OverlayInput::kBack) waiting_ = false;  // the function keeps its keys
        return;
    }
    // The step is -1 for left and +1 for right or choose; only the volume line uses it.
    const int step = input == OverlayInput::kLeft ? -1 : 1;
    switch (input) {
        case OverlayInput::kUp:
            // Adding kLines - 1 moves up without a negative remainder, wrapping from the first
            // line to the close line.
            selected_ = (selected_ + kLines - 1) % kLines;
            return;
        case OverlayInput::kDown:
            selected_ = (selected_ + 1) % kLines;
            return;
        case OverlayInput::kBack:
            Close();
            return;
        case OverlayInput::kLeft:
        case OverlayInput::kRight:
        case OverlayInput::kChoose:
            break;
    }
    // On a function's line only kChoose does something: it starts waiting. Left and right are
    // ignored there.
    if (selected_ < kActions) {
        if (input == OverlayInput::kChoose) waiting_ = true;
        return;
    }
    switch (selected_) {
        case kVolumeLine:
            if (input == OverlayInput::kChoose) return;
            // From 95, right gives 100; from 5, left gives 0.
            s.volume = std::clamp(s.volume + step * kVolumeStep, 0, Settings::kMaxVolume);
            return;
        case kScalingLine:
            // Left, right and choose all flip the three toggles.
            s.window.integerScale = !s.window.integerScale;
            return;
        case kFullscreenLine:
            s.window.fullscreen = !s.window.fullscreen;
            return;
        case kPauseMarkLine:
            s.window.pauseMark = !s.window.pauseMark;
            return;
        case kDefaultsLine:
            // Resets only the bindings; the volume and window settings stay as they are.
            if (input == OverlayInput::kChoose) s.bindings = DefaultBindings();
            return;
        case kCloseLine:
            if (input == OverlayInput::kChoose) Close();
            return;
        default:
            return;
    }
}

// Returns false when no function waits, so the caller can handle the key as usual. A taken key
// also ends the waiting.
bool SettingsOverlay::TakeKey(int position, Settings& s) {
    const auto action = waiting();
    if (!action) return false;
    s.bindings.RebindKey(*action, position);
    waiting_ = false;
    return true;
}

bool SettingsOverlay::TakeButton(int button, Settings& s) {
    const auto action = waiting();
    if (!action) return false;
    s.bindings.RebindButton(*action, button);
    waiting_ = false;
    return true;
}

// Function lines show three fixed columns; the other lines show a name column and the value
// between < and >. A line past the close line gives "".
std::string OverlayLineText(int line, const Settings& s) {
    if (line < kActions) {
        const auto a = static_cast<Action>(line);
        return Column(ActionTitle(a), kNameCols) + Column(Upper(KeyListText(s.bindings.KeysOf(a))), kKeyCols) +
               Column(Upper(ButtonListText(s.bindings.ButtonsOf(a))), kPadCols);
    }
    switch (line) {
        case SettingsOverlay::kVolumeLine:
            return Column("VOLUME", kNameCols) + "< " + std::to_string(s.volume) + " >";
        case SettingsOverlay::kScalingLine:
            return Column("SCALING", kNameCols) + (s.window.integerScale ? "< INTEGER >" : "< SHARP >");
        case SettingsOverlay::kFullscreenLine:
            return Column("FULLSCREEN", kNameCols) + (s.window.fullscreen ? "< ON >" : "< OFF >");
        case SettingsOverlay::kPauseMarkLine:
            return Column("PAUSE MARK", kNameCols) + (s.window.pauseMark ? "< SHOWN >" : "< HIDDEN >");
        case SettingsOverlay::kDefaultsLine:
            return "ALL KEYS AND BUTTONS BACK TO THEIR DEFAULTS";
        case SettingsOverlay::kCloseLine:
            return "CLOSE";
        default:
            return "";
    }
}

OverlayRect SettingsOverlayRect() {
    OverlayRect r;
    // Across: 70 character cells plus kPadX on each side. Down: the two head lines and every line,
    // plus kPadY above and below. The panel is then centred, rounding down.
    r.w = (kNameCols + kKeyCols + kPadCols) * kCell + 2 * kPadX;
    r.h = (kHeadLines + SettingsOverlay::kLines) * kLineH + 2 * kPadY;
    r.x = (kWindowWidth - r.w) / 2;
    r.y = (kWindowHeight - r.h) / 2;
    return r;
}

int OverlayLineY(int line) { return SettingsOverlayRect().y + kPadY + (kHeadLines + line) * kLineH; }

void DrawSettingsOverlay(const SettingsOverlay& overlay, const Settings& s, uint32_t* argb, int pitch) {
    const OverlayRect r = SettingsOverlayRect();
    // The frame is filled one pixel larger all round, and the ground drawn over it leaves just
    // that one-pixel border.
    FillMarkRect(argb, pitch, r.x - 1, r.y - 1, r.w + 2, r.h + 2, kOverlayFrame);
    FillMarkRect(argb, pitch, r.x, r.y, r.w, r.h, kOverlayGround);
    const int x = r.x + kPadX;
    int y = r.y + kPadY;
    // Padding the headings with Column puts KEYS and PAD above their columns in the lines below.
    DrawMarkText(argb, pitch, Column("SETTINGS", kNameCols) + Column("KEYS", kKeyCols) + "PAD", x, y, 1, 1,
                 kOverlaySelected);
    const std::string hint = overlay.waiting()
                                 ? "PRESS THE NEW KEY OR BUTTON FOR " + ActionTitle(*overlay.waiting()) + " (ESC: KEEP)"
                                 : "UP/DOWN CHOOSE  ENTER/A CHANGE  LEFT/RIGHT SET  ESC/B CLOSE";
    DrawMarkText(argb, pitch, hint, x, y + kLineH, 1, 1, kOverlayInk);
    for (int line = 0; line < SettingsOverlay::kLines; ++line) {
        const bool chosen = line == overlay.selected();
        const int ly = OverlayLineY(line);
        // The marker sits one cell to the left of the chosen line's text.
        if (chosen) DrawMarkText(argb, pitch, ">", x - kCell + 1, ly, 1, 1, kOverlaySelected);
        DrawMarkText(argb, pitch, OverlayLineText(line, s), x, ly, 1, 1, chosen ? kOverlaySelected : kOverlayInk);
    }
}

void DrawNotice(const std::string& text, uint32_t* argb, int pitch) {
    constexpr int kSx = 1, kSy = 2, kPad = 4;
    // The notice is as wide as its text plus padding, but no wider than the picture. Its glyphs
    // are twice as tall as they are wide, and it sits 4 pixels above the bottom edge.
    const int w = std::min(kWindowWidth, MarkTextWidth(text, kSx) + 2 * kPad);
    const int h = kMarkGlyphH * kSy + 2 * kPad;
    const int x = (kWindowWidth - w) / 2, y = kWindowHeight - h - 4;
    FillMarkRect(argb, pitch, x, y, w, h, kOverlayGround);
    // When the width is capped, the text is cut to the number of whole character cells that fit
    // inside the padding.
    DrawMarkText(argb, pitch, text.substr(0, static_cast<size_t>((w - 2 * kPad + 1) / (kCell * kSx))), x + kPad,
                 y + kPad, kSx, kSy, kOverlaySelected);
}

}  // namespace pelko
