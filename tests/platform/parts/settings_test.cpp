// The settings file: good and bad files with their exact warnings, and what a written file
// reads back as.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/parts/key_mapping.h"
#include "platform/parts/pad_mapping.h"
#include "platform/parts/settings.h"
#include "tests/support/commands.h"

namespace pelko {
namespace {

TEST(SettingsFile, ReadsGoodLinesAndNamesEachBadOneWithItsLine) {
    // Warnings are compared whole and in order, each starting with the name given to ReadSettings
    // and the line's number counted from one. A case without its own check expects exactly the
    // defaults, so every bad value must fall back to its default.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> warnings;
        // What the read settings must hold, beside the defaults.
        void (*expect)(const Settings&) = [](const Settings& s) { EXPECT_EQ(s, Settings{}); };
    } cases[] = {
        {"an empty file gives the defaults", "", {}},
        {"comments, blank lines, spaces and CRLF",
         "# mine\r\n\r\n ; also a comment\n[sound]\r\n  volume =  40 \r\n",
         {},
         [](const Settings& s) { EXPECT_EQ(s.volume, 40); }},
        {"several keys, any case, and none",
         "[keys]\nfire = x, SPACE , kpenter\nsound =\n[pad]\nfire = A, dpup\n",
         {},
         [](const Settings& s) {
             // Key names match in any case and keep their listed order.
             EXPECT_EQ(s.bindings.KeysOf(Action::kFire), (std::vector<int>{27, kPosSpace, kPosKeypadEnter}));
             // An empty value leaves the action with no keys rather than its defaults.
             EXPECT_TRUE(s.bindings.KeysOf(Action::kSound).empty());
             // Pad buttons are read by their own names, such as dpup for the d-pad's up.
             EXPECT_EQ(s.bindings.ButtonsOf(Action::kFire), (std::vector<int>{kPadA, kPadUp}));
             // An action not named in the file keeps its default keys.
             EXPECT_EQ(s.bindings.KeysOf(Action::kLeft), DefaultBindings().KeysOf(Action::kLeft));
         }},
        {"the window's settings",
         "[window]\nsize = 1024x768\nposition = -20, 40\nfullscreen = yes\nscaling = integer\npause_mark = off\nvsync "
         "= 1\n",
         {},
         [](const Settings& s) {
             // The whole struct is compared, so every line of [window] must be read, and a
             // negative coordinate is accepted.
             EXPECT_EQ(s.window, (WindowSettings{1024, 768, true, -20, 40, true, true, false, true}));
         }},
        {"an unknown key name: the whole entry takes its default, even after a good line",
         "[keys]\nfire = X\nfire = Space, Spcae\n",
         {"s.ini line 3: fire: unknown key 'Spcae'; using the default (Space, LeftCtrl, RightCtrl)"}},
        {"an unknown button",
         "[pad]\n\nshield = b, trigger\n",
         {"s.ini line 3: shield: unknown button 'trigger'; using the default (b, leftshoulder, dpdown)"}},
        {"bad values of each kind",
         "[sound]\nvolume = 101\n[window]\nsize = big\nposition = 5\nfullscreen = maybe\nscaling = smooth\n",
         {"s.ini line 2: volume: '101' is not a whole number from 0 to 100; using the default (100)",
          "s.ini line 4: size: 'big' is not a size such as 1280x960, or auto; using the default (auto)",
          "s.ini line 5: position: '5' is not a position such as 100,80, or centered; using the default (centered)",
          "s.ini line 6: fullscreen: 'maybe' is not yes or no; using the default (no)",
          "s.ini line 7: scaling: 'smooth' is not sharp or integer; using the default (sharp)"}},
        {"unknown settings and sections, and bad syntax",
         "volume = 3\n[sound]\nloudness = 3\nvolume\n[colours]\nink = red\n[window\nsize = 800x600\n",
         {"s.ini line 1: 'volume' comes before any section; ignored",
          "s.ini line 3: unknown setting 'loudness' in [sound]; ignored",
          "s.ini line 4: 'volume' is not a setting (NAME = VALUE); ignored",
          "s.ini line 5: [colours] is not a section of the settings; the lines in it are ignored",
          "s.ini line 7: '[window' is not a section header such as [keys]; the lines after it are ignored"}},
    };
    // Each case is read as "s.ini", the prefix of every expected warning.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SettingsRead read = ReadSettings(c.text, "s.ini");
        EXPECT_EQ(read.warnings, c.warnings);
        c.expect(read.settings);
    }
}

TEST(SettingsFile, AWrittenFileReadsBackAsItsSettings) {
    Settings s;
    // The rebinds, the cleared sound keys, the zero volume and the negative position each differ
    // from the defaults, so the round trip checks that each of them is written.
    s.bindings.RebindKey(Action::kFire, kPosA);
    s.bindings.RebindButton(Action::kSettings, kPadBack);
    s.bindings.keys[static_cast<size_t>(Action::kSound)].clear();
    s.volume = 0;
    s.window = {800, 600, true, -3, 7, true, true, false, true};
    const std::string text = WriteSettings(s);
    const SettingsRead read = ReadSettings(text, "back.ini");
    EXPECT_TRUE(read.warnings.empty());
    // Equality covers bindings, volume and window alike, so nothing written may be lost on
    // reading.
    EXPECT_EQ(read.settings, s);
    EXPECT_NE(text.find("\n[keys]\n"), std::string::npos);
    EXPECT_NE(text.find("\nfire = A\n"), std::string::npos) << text;
    // An action with no keys is written as an empty value, which reads back as none rather than as
    // the default.
    EXPECT_NE(text.find("\nsound =\n"), std::string::npos) << text;
    // A position is written without spaces, as -3,7.
    EXPECT_NE(text.find("\nposition = -3,7\n"), std::string::npos) << text;
    // The defaults write out what the game has always had.
    const std::string defaults = WriteSettings(Settings{});
    // Key names are written in this casing, joined by a comma and a space.
    EXPECT_NE(defaults.find("\nfire = Space, LeftCtrl, RightCtrl\n"), std::string::npos);
    EXPECT_NE(defaults.find("\nvolume = 100\n"), std::string::npos);
    // The defaults are written as the words auto and centered, not as numbers.
    EXPECT_NE(defaults.find("\nsize = auto\nposition = centered\n"), std::string::npos);
    // The example file of the documentation is the file the defaults write.
    EXPECT_EQ(test::Slurp(std::string(PELKO_SOURCE_DIR) + "/dist/settings.example.ini"), defaults);
}

TEST(Bindings, RebindingTakesTheKeyFromItsKindAndFromTheMachine) {
    Bindings b = DefaultBindings();
    EXPECT_EQ(b.HeldBitsOfKey(kPosSpace), kKeyFire);
    // Fire onto Up: Up fires and no longer thrusts; Space no longer fires; Up still types the
    // cursor key (no typed action had it).
    b.RebindKey(Action::kFire, kPosUp);
    // Rebinding gives the action just that key and takes the key from every other held action, so
    // Up stops thrusting and thrust keeps only W.
    EXPECT_EQ(b.HeldBitsOfKey(kPosUp), kKeyFire);
    EXPECT_EQ(b.HeldBitsOfKey(kPosSpace), 0);
    EXPECT_EQ(b.KeysOf(Action::kThrust), std::vector<int>{kPosW});
    // Continue onto Enter keeps Enter's typed Enter: another kind.
    b.RebindKey(Action::kContinue, kPosEnter);
    // Typed actions are another kind, so Enter still types Enter while it also continues.
    EXPECT_EQ(b.TypedActionsOfKey(kPosEnter), std::vector<Action>{Action::kEnter});
    // A machine key leaves every game function: F12 made the fire key, then the screenshot key.
    b.RebindKey(Action::kFire, kPosF12);
    // Giving F12 to a held action took it from its machine action.
    EXPECT_FALSE(b.MachineActionOfKey(kPosF12).has_value());
    b.RebindKey(Action::kScreenshot, kPosF12);
    // The machine rebind in turn takes F12 from fire, leaving fire with no key.
    EXPECT_TRUE(b.KeysOf(Action::kFire).empty());
    EXPECT_EQ(b.MachineActionOfKey(kPosF12), Action::kScreenshot);
    b.RebindButton(Action::kVolumeUp, kPadA);
    // Buttons follow the same rule: A loses its fire bit once it belongs to a machine action.
    EXPECT_EQ(b.HeldBitsOfButton(kPadA), 0);
    EXPECT_EQ(b.MachineActionOfButton(kPadA), Action::kVolumeUp);
}

TEST(Bindings, TheKeyMappingFollowsThem) {
    KeyMapping keys;
    Bindings b = DefaultBindings();
    b.RebindKey(Action::kFire, kPosW);
    b.RebindKey(Action::kQuit, kPosBackspace);
    b.RebindKey(Action::kYes, kPosF2);
    // From here the key mapping decodes presses by the rebound table.
    keys.SetBindings(b);
    keys.Press({kPosW, U'w'});
    EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident | kKeyFire);
    keys.Release(kPosW);
    keys.Press({kPosSpace, U' '});
    // Space lost fire to W, so only the resident flag is left.
    EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident);
    keys.Press({kPosEsc});  // no longer the quit key: it types nothing either
    keys.Press({kPosF2});   // F2 now answers yes
    keys.Press({kPosBackspace});
    // Backspace now holds the quit flag.
    EXPECT_EQ(keys.ReadKeyFlags(), kScannerResident | kKeyQuit);
    TypedKey k;
    // Typed keys come out in press order: F2's Y first, then Backspace's Esc, and nothing for the
    // old Esc key.
    ASSERT_TRUE(keys.TakeKey(k));
    EXPECT_EQ(k, (TypedKey{'Y', 0}));
    ASSERT_TRUE(keys.TakeKey(k));
    EXPECT_EQ(k, kTypedEsc);
    EXPECT_FALSE(keys.TakeKey(k));
}

}  // namespace
}  // namespace pelko
