#!/usr/bin/env bash
# The installed game, checked from outside: `cmake --install` into a temporary prefix (files,
# modes, the package files byte for byte, the icons), the desktop entry, AppStream entry and
# manual page through their own validators, the Debian package (contents, modes, dependencies,
# lintian), and real starts of the installed `pelko100` in a temporary XDG_DATA_HOME. Without a
# window the game ends at its colour-display check, after its package checks have passed in the
# player's folder; a virtual display (Xvfb) shows the window's class and the command's failure box.
#
#   install_test.sh BUILD VERSION APP_ID
set -euo pipefail
trap 'echo "install test: a command failed at line $LINENO" >&2' ERR
build=$1
version=$2
app_id=$3

work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; chmod -R u+w "$work"; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
expect_same() {  # what, want, got
  if [ "$2" != "$3" ]; then
    fail "$1"
    diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") >&2 || true
  fi
}

icon_sizes="16 24 32 48 64 128 256"
command_dir=games
program_dir=lib/games/pelko100
data_dir=share/games/pelko100
package_files="PELKO100.EXE PELKO100.DAT KBDSCAN.COM README.DOX ORDRFORM.DOX"

# ---- cmake --install ------------------------------------------------------------------------
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

want_files="755 $command_dir/pelko100
755 $program_dir/PELKO100.EXE
644 share/applications/$app_id.desktop
644 share/doc/pelko100/changelog.gz
644 share/doc/pelko100/copyright
$(for s in $icon_sizes; do echo "644 share/icons/hicolor/${s}x$s/apps/pelko100.png"; done)
644 share/icons/hicolor/scalable/apps/pelko100.svg
644 share/man/man6/pelko100.6.gz
644 share/metainfo/$app_id.metainfo.xml
644 $data_dir/KBDSCAN.COM
644 $data_dir/ORDRFORM.DOX
644 $data_dir/PELKO100.DAT
644 $data_dir/README.DOX"
expect_same "installed files and modes" "$(LC_ALL=C sort -k2 <<<"$want_files")" \
  "$(cd "$prefix" && find . -type f -printf '%m %P\n' | LC_ALL=C sort -k2)"

installed_file() {  # prefix, package file
  if [ "$2" = PELKO100.EXE ]; then echo "$1/$program_dir/$2"; else echo "$1/$data_dir/$2"; fi
}
for f in $package_files; do
  cmp -s "$build/package/$f" "$(installed_file "$prefix" "$f")" || fail "installed $f is not the built one"
done

# Both programs stripped; PELKO100.EXE's debug symbols stay in the build, where its link to
# them leads. (That the stripped program is the one whose lengths were recorded shows at every
# start below: the game passes its package checks.)
for f in "$command_dir/pelko100" "$program_dir/PELKO100.EXE"; do
  file -b "$prefix/$f" | grep -q ', stripped$' || fail "$f is not stripped: $(file -b "$prefix/$f")"
done
if [ -e "$build/package/.debug/PELKO100.EXE.debug" ]; then
  expect_same "PELKO100.EXE's link to its debug symbols" "PELKO100.EXE.debug" \
    "$(objcopy --dump-section .gnu_debuglink=/dev/stdout "$build/package/PELKO100.EXE" | tr -d '\0' | head -c 18)"
  readelf -S "$build/package/.debug/PELKO100.EXE.debug" 2>/dev/null | grep -q '\.debug_info' ||
    fail "the kept debug symbols hold no debug information"
fi

for s in $icon_sizes; do
  expect_same "icon ${s}x$s" "PNG image data, $s x $s, 8-bit/color RGBA, non-interlaced" \
    "$(file -b "$prefix/share/icons/hicolor/${s}x$s/apps/pelko100.png")"
done
expect_same "scalable icon" "SVG Scalable Vector Graphics image" \
  "$(file -b "$prefix/share/icons/hicolor/scalable/apps/pelko100.svg")"

# The copyright file in Debian's machine-readable format with the project's licence, and the
# changelog's newest entry for this version.
copyright=$prefix/share/doc/pelko100/copyright
grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$copyright" ||
  fail "the copyright file is not in the machine-readable format"
grep -qx "License: Expat" "$copyright" || fail "the copyright file does not name the licence"
expect_same "the copyright file's licence text" "$(cat "$(dirname "$0")/../../LICENSE")" \
  "$(sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//')"
expect_same "the changelog's newest entry" "pelko100 ($version) unstable; urgency=medium" \
  "$(zcat "$prefix/share/doc/pelko100/changelog.gz" | head -n1)"

# ---- the desktop entry, the AppStream entry, the manual page --------------------------------
desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/as.txt" 2>&1 ||
  { fail "appstreamcli validate"; cat "$work/as.txt" >&2; }
grep -qx "Icon=pelko100" "$prefix/share/applications/$app_id.desktop" || fail "the desktop entry names another icon"
grep -qx "StartupWMClass=$app_id" "$prefix/share/applications/$app_id.desktop" ||
  fail "the desktop entry's StartupWMClass is not its own name"
grep -q "<project_license>MIT</project_license>" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
  fail "the AppStream entry does not name the licence"
# The screenshots the AppStream entry names, as the build takes them.
cmake --build "$build" --target pelko_screenshots >"$work/shots.txt" 2>&1 ||
  { fail "the screenshots could not be taken"; cat "$work/shots.txt" >&2; }
for shot in title map planet; do
  grep -q "/$shot.png</image>" "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "the AppStream entry has no $shot screenshot"
  expect_same "screenshot $shot" "PNG image data, 1280 x 960, 8-bit/color RGB, non-interlaced" \
    "$(file -b "$build/screenshots/$shot.png")"
done
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
  fail "the AppStream entry does not carry version $version"

man_text=$(LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -l "$prefix/share/man/man6/pelko100.6.gz" 2>"$work/man.err" | sed 's/.\x08//g')
[ -s "$work/man.err" ] && { fail "the manual page has warnings"; cat "$work/man.err" >&2; }
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES ENVIRONMENT "EXIT STATUS"; do
  grep -q "^$heading\$" <<<"$man_text" || fail "the manual page has no $heading section"
done
grep -q -- "--version" <<<"$man_text" || fail "the manual page does not name --version"
grep -q "pelko100 $version" <<<"$man_text" || fail "the manual page does not carry version $version"

# ---- the installed command ------------------------------------------------------------------
# Its own help, version and usage errors, in its own name, and nothing made on the disk.
usage="usage: pelko100 [--fullscreen] [--window WxH] [--integer-scale] [--settings FILE] [--reset-settings] [--record FILE | --play FILE] [--help] [--version]"
while IFS=';' read -r args want_status want_out want_err; do
  status=0
  # shellcheck disable=SC2086  # the arguments are split on purpose
  XDG_DATA_HOME=$work/untouched HOME=$work/untouched-home "$prefix/$command_dir/pelko100" $args \
    >"$work/out.txt" 2>"$work/err.txt" || status=$?
  expect_same "pelko100 $args: status" "$want_status" "$status"
  expect_same "pelko100 $args: first line out" "$want_out" "$(head -n1 "$work/out.txt")"
  expect_same "pelko100 $args: standard error" "$(printf '%b' "$want_err")" "$(cat "$work/err.txt")"
  if [ -e "$work/untouched" ] || [ -e "$work/untouched-home" ]; then fail "pelko100 $args: made something on the disk"; fi
done <<TABLE
--version;0;pelko100 $version;
--help;0;$usage;
--fullscreen --help;0;$usage;
--bogus;2;;pelko100: unknown option: --bogus\n$usage
--window 10;2;;pelko100: not a window size: 10 (such as 1280x960)\n$usage
--play;2;;pelko100: --play needs a file\n$usage
TABLE

# Starts pelko100 from an unrelated folder with no window system; stdout and stderr are kept.
elsewhere=$work/elsewhere
mkdir -p "$elsewhere"
start() {  # command, then environment assignments
  local command=$1
  shift
  set +e
  (cd "$elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME SDL_VIDEODRIVER=pelko-none \
    SDL_AUDIODRIVER=dummy "$@" "$command" >"$work/out.txt" 2>"$work/err.txt")
  status=$?
  set -e
}
no_display=$'SORRY...\nCOLOR VIDEO REQUIRED...\n\nPROGRAM TERMINATED.'
check_player_folder() {  # what, folder, installation prefix
  local f
  [ "$(stat -c %a "$2")" = 700 ] || fail "$1: the player's folder is not private"
  for f in $package_files; do
    cmp -s "$(installed_file "$3" "$f")" "$2/$f" || fail "$1: $f in the player's folder is not the installed one"
  done
}

# The first start makes the player's folder (and its missing parents) and fills it.
player=$work/data/pelko100
start "$prefix/$command_dir/pelko100" XDG_DATA_HOME="$work/data" HOME="$work/nohome"
expect_same "first start: status" 0 "$status"
expect_same "first start: the game's lines" "$no_display" "$(cat "$work/out.txt")"
check_player_folder "first start" "$player" "$prefix"
expect_same "first start: the player's folder" "$(tr ' ' '\n' <<<"$package_files" | LC_ALL=C sort)" \
  "$(ls "$player" | LC_ALL=C sort)"
[ -e "$work/nohome" ] && fail "first start: HOME was used although XDG_DATA_HOME is set"
[ -z "$(ls -A "$elsewhere")" ] || fail "first start: files were written in the current folder"

# The player's scores, then a new installed version of a package file: the copy is refreshed
# (the game, running in the player's folder, now finds the changed read-me), the scores stay.
printf 'the players own scores\r\n' >"$player/PELKO100.SCR"
cp "$player/PELKO100.SCR" "$work/scores"
chmod u+w "$prefix/$data_dir/README.DOX"
printf 'one more line\r\n' >>"$prefix/$data_dir/README.DOX"
start "$prefix/$command_dir/pelko100" XDG_DATA_HOME="$work/data"
expect_same "changed package: status" 0 "$status"
expect_same "changed package: the game's lines" \
  $'\'README.DOX\' HAS BEEN ALTERED...\nGET A NEW COPY OF THE PACKAGE.\n\nPROGRAM TERMINATED.' \
  "$(cat "$work/out.txt")"
check_player_folder "changed package" "$player" "$prefix"
cmp -s "$work/scores" "$player/PELKO100.SCR" || fail "changed package: the player's scores were touched"

# The installed file back as built, and the whole prefix moved: the command finds its package
# from its own place and refreshes the copy again.
cp "$build/package/README.DOX" "$prefix/$data_dir/README.DOX"
mv "$prefix" "$work/moved"
start "$work/moved/$command_dir/pelko100" XDG_DATA_HOME="$work/data"
expect_same "moved prefix: status" 0 "$status"
expect_same "moved prefix: the game's lines" "$no_display" "$(cat "$work/out.txt")"
check_player_folder "moved prefix" "$player" "$work/moved"
cmp -s "$work/scores" "$player/PELKO100.SCR" || fail "moved prefix: the player's scores were touched"

# A recording named relative to the folder the command was started in is looked for there,
# though the game runs in the player's folder.
set +e
(cd "$elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=pelko-none SDL_AUDIODRIVER=dummy \
  XDG_DATA_HOME="$work/data" "$work/moved/$command_dir/pelko100" --play missing.rec >"$work/out.txt" 2>"$work/err.txt")
status=$?
set -e
expect_same "relative recording: status" 2 "$status"
grep -qF "cannot read recording '$elsewhere/missing.rec'" "$work/err.txt" ||
  fail "relative recording: not looked for in the folder the command was started in: $(cat "$work/err.txt")"

# A relative XDG_DATA_HOME is not valid: HOME's ~/.local/share is used.
start "$work/moved/$command_dir/pelko100" XDG_DATA_HOME=relative/data HOME="$work/home"
expect_same "relative XDG_DATA_HOME: status" 0 "$status"
check_player_folder "relative XDG_DATA_HOME" "$work/home/.local/share/pelko100" "$work/moved"
[ -e "$elsewhere/relative" ] && fail "relative XDG_DATA_HOME: a folder was made in the current folder"

# A player's folder that cannot be made: the reason, status 1, and the game is not started.
touch "$work/plain"
start "$work/moved/$command_dir/pelko100" XDG_DATA_HOME="$work/plain"
expect_same "unusable folder: status" 1 "$status"
expect_same "unusable folder: message" "pelko100: cannot create $work/plain/pelko100: Not a directory" \
  "$(cat "$work/err.txt")"
expect_same "unusable folder: no game lines" "" "$(cat "$work/out.txt")"

# A player's folder others can write in is refused with what to do; nothing is copied into it.
mkdir -p "$work/shared/pelko100" && chmod 777 "$work/shared/pelko100"
start "$work/moved/$command_dir/pelko100" XDG_DATA_HOME="$work/shared"
expect_same "shared folder: status" 1 "$status"
expect_same "shared folder: message" \
  "pelko100: cannot use $work/shared/pelko100: other users can write in it (make it private: chmod go-w $work/shared/pelko100)" \
  "$(cat "$work/err.txt")"
[ -z "$(ls -A "$work/shared/pelko100")" ] || fail "shared folder: something was written into it"

# Under a file-size limit the first copy fails with its reason instead of killing the command,
# and leaves no temporary file behind.
start "$work/moved/$command_dir/pelko100" XDG_DATA_HOME="$work/limited" prlimit --fsize=4096
expect_same "file-size limit: status" 1 "$status"
grep -qx "pelko100: cannot write $work/limited/pelko100/\.PELKO100\.EXE\.new-[0-9a-f]\{16\}: File too large" \
  "$work/err.txt" || fail "file-size limit: unexpected message: $(cat "$work/err.txt")"
[ -z "$(ls -A "$work/limited/pelko100")" ] || fail "file-size limit: a temporary file was left"

# No window system at all, and no XDG_RUNTIME_DIR: the game's own report and its one line on
# standard error; what the window libraries SDL tries print there does not reach the player.
status=0
(cd "$elsewhere" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
  XDG_DATA_HOME="$work/data" "$work/moved/$command_dir/pelko100" >"$work/out.txt" 2>"$work/err.txt") || status=$?
expect_same "no window system: status" 0 "$status"
expect_same "no window system: the game's lines" "$no_display" "$(cat "$work/out.txt")"
expect_same "no window system: standard error" \
  "PELKO100: cannot open a display: no window system found (is DISPLAY or WAYLAND_DISPLAY set?)" \
  "$(cat "$work/err.txt")"

# ---- on a display ---------------------------------------------------------------------------
# A virtual X display: the window's class is the desktop entry's name (and StartupWMClass, as
# checked above), its title the game's; the command's own failure shows in a message box when
# its standard output is no terminal.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.txt" &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { fail "Xvfb did not start: $(cat "$work/xvfb.txt")"; exit 1; }
display=:$(head -n1 "$work/display")
windows() { xwininfo -display "$display" -root -tree 2>/dev/null || true; }
window_named() {  # the id of the first window titled PELKO100, after up to 10 s
  local id tree
  for _ in $(seq 100); do
    tree=$(windows)
    id=$(awk '/"PELKO100"/ {print $1; exit}' <<<"$tree")
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
}
on_display() {  # command, then environment assignments; leaves the command running as $shown
  local command=$1
  shift
  cd "${in_folder:-$elsewhere}"
  env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER DISPLAY="$display" SDL_AUDIODRIVER=dummy "$@" \
    "$command" >"$work/out.txt" 2>"$work/err.txt" &
  shown=$!
  cd - >/dev/null
}
stop_shown() {  # and waits until its windows are gone, so that the next check sees only its own
  # SDL shows a message box from a child process of its own: that one goes too.
  pkill -KILL -P "$shown" 2>/dev/null || true
  kill -KILL "$shown" 2>/dev/null || true
  wait "$shown" 2>/dev/null || true
  for _ in $(seq 50); do
    case "$(windows)" in
      *'"PELKO100"'*) sleep 0.1 ;;
      *) return 0 ;;
    esac
  done
  fail "a window titled PELKO100 stayed after its program was stopped"
}

on_display "$work/moved/$command_dir/pelko100" XDG_DATA_HOME="$work/data"
window=$(window_named)
if [ -z "$window" ]; then
  fail "on a display: no window titled PELKO100"
else
  expect_same "on a display: the window's class" "WM_CLASS(STRING) = \"$app_id\", \"$app_id\"" \
    "$(xprop -display "$display" -id "$window" WM_CLASS)"
  expect_same "on a display: the window's title" "_NET_WM_NAME(UTF8_STRING) = \"PELKO100\"" \
    "$(xprop -display "$display" -id "$window" _NET_WM_NAME)"
fi
stop_shown
grep -q XDG_RUNTIME_DIR "$work/err.txt" && fail "on a display: $(cat "$work/err.txt")"

on_display "$work/moved/$command_dir/pelko100" XDG_DATA_HOME="$work/plain"
[ -n "$(window_named)" ] || fail "the command's failure: no message box"
stop_shown
expect_same "the command's failure: message" "pelko100: cannot create $work/plain/pelko100: Not a directory" \
  "$(cat "$work/err.txt")"

# A folder holding only some package files: the game's report letter for letter on standard
# output, and its box (which adds the folder below the report).
in_folder=$work/some
mkdir "$in_folder"
cp "$build/package/PELKO100.DAT" "$build/package/KBDSCAN.COM" "$in_folder"
on_display "$work/moved/$program_dir/PELKO100.EXE"
[ -n "$(window_named)" ] || fail "some package files: no message box"
stop_shown
in_folder=
expect_same "some package files: the game's report" "SORRY...ONE OR MORE OF THE FOLLOWING FILES
IS EITHER MISSING OR CORRUPT:

PELKO100.EXE
PELKO100.DAT
README.DOX
ORDRFORM.DOX

PROGRAM TERMINATED." "$(cat "$work/out.txt")"

# ---- the Debian package ---------------------------------------------------------------------
(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.txt" 2>&1) || { cat "$work/cpack.txt" >&2; exit 1; }
deb=$work/deb/pelko100_${version}_amd64.deb
[ -f "$deb" ] || { fail "cpack made no $(basename "$deb")"; ls "$work/deb" >&2; exit 1; }
expect_same "package fields" "pelko100 $version amd64 games" \
  "$(dpkg-deb -f "$deb" Package Version Architecture Section | sed 's/^[^:]*: //' | tr '\n' ' ' | sed 's/ $//')"
# Modes as installed, everything root's.
deb_files=$(dpkg-deb -c "$deb" | awk '$1 ~ /^-/ {print $1, $2, $6}' | LC_ALL=C sort -k3)
want_deb=$(while read -r mode path; do
  perms=-rw-r--r--
  [ "$mode" = 755 ] && perms=-rwxr-xr-x
  echo "$perms root/root ./usr/$path"
done <<<"$want_files" | LC_ALL=C sort -k3)
expect_same "package contents" "$want_deb" "$deb_files"

# Debian's own checks: no error and no warning. The package needs no override (an override
# would go to usr/share/lintian/overrides/pelko100, each with a comment saying why).
lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 ||
  { fail "lintian"; cat "$work/lintian.txt" >&2; }

# Every shared library the installed programs need comes from a package the .deb depends on
# (SDL2's among them, libpng's when a program links it).
depends=$(dpkg-deb -f "$deb" Depends)
# The package names in Depends, one a line, versions and alternatives taken apart.
depends_names=$(sed 's/([^)]*)//g' <<<"$depends" | tr ',|' '\n\n' | tr -d ' ')
grep -qxF libsdl2-2.0-0 <<<"$depends_names" || fail "the package does not depend on SDL2: $depends"
needed=$(for f in $command_dir/pelko100 $program_dir/PELKO100.EXE; do
  readelf -d "$work/moved/$f" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p'
done | sort -u)
for so in $needed; do
  path=$(ldconfig -p | awk -v so="$so" '$1 == so && /x86-64/ && !found {print $NF; found = 1}')
  [ -n "$path" ] || { fail "library $so not found on this machine"; continue; }
  # The package database names a library's file by the path its package ships, with or
  # without the /usr of a merged /usr.
  owner=
  real=$(readlink -f "$path")
  for candidate in "$path" "${path#/usr}" "/usr$path" "$real" "${real#/usr}" "/usr$real"; do
    owner=$(dpkg -S "$candidate" 2>/dev/null | head -n1 | cut -d: -f1) && [ -n "$owner" ] && break
  done
  [ -n "$owner" ] || { fail "no package holds $so"; continue; }
  grep -qxF "$owner" <<<"$depends_names" || fail "the package needs $owner (for $so) but depends on: $depends"
done
if grep -q '^libpng' <<<"$needed"; then
  grep -qxF libpng16-16 <<<"$depends_names" || fail "a program links libpng but the package does not depend on it"
fi

# The unpacked package: the AppStream entry with its desktop entry as a software centre finds
# them under usr/, and it plays like the installed prefix.
dpkg-deb -x "$deb" "$work/unpacked"
for f in $package_files; do
  cmp -s "$build/package/$f" "$(installed_file "$work/unpacked/usr" "$f")" || fail "$f in the package is not the built one"
done
appstreamcli validate-tree --no-net --pedantic "$work/unpacked" >"$work/tree.txt" 2>&1 ||
  { fail "appstreamcli validate-tree"; cat "$work/tree.txt" >&2; }
start "$work/unpacked/usr/$command_dir/pelko100" XDG_DATA_HOME="$work/deb-data"
expect_same "unpacked package: status" 0 "$status"
expect_same "unpacked package: the game's lines" "$no_display" "$(cat "$work/out.txt")"
check_player_folder "unpacked package" "$work/deb-data/pelko100" "$work/unpacked/usr"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install: all checks passed"
