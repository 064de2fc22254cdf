#!/usr/bin/env bash
# Installs the build under a fresh prefix and plays the installed game from elsewhere: it must find
# its own resources there, and the desktop entry and icon must be in place.
#   installed_game_test.sh BUILD_DIR
set -euo pipefail
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" > /dev/null
test -x "$work/prefix/bin/ravogame"
test -f "$work/prefix/share/applications/ravogame.desktop"
test -n "$(find "$work/prefix/share/icons" -name 'ravogame.svg')"
test -s "$work/prefix/share/ravogame/fonts/Regular.otf"
test -s "$work/prefix/share/ravogame/fonts/Bold.otf"
desktop="$work/prefix/share/applications/ravogame.desktop"
grep -q '^Exec=ravogame' "$desktop"
# The product's name is the language files' own title, in each language the entry can carry.
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
title_of() { sed -n 's/^title[[:space:]]*=[[:space:]]*//p' "$source_dir/resources/Language/$1.txt" | tr -d '\r'; }
for entry in "Name=$(title_of English)" "Name[zh_CN]=$(title_of Chinese-S)" "Name[zh_TW]=$(title_of Chinese-T)"; do
  grep -qxF "$entry" "$desktop" || { echo "the desktop entry lacks $entry" >&2; exit 1; }
done

cat > "$work/script" <<'SCRIPT'
until-state MainUI 10
report
tap MainUI/playBtn
until-state LevelUI 10
tap LevelUI/startButton[0]
until-state PlayUI 10
tap LevelClickOnTheButton/button
report
SCRIPT
cd "$work"
"$work/prefix/bin/ravogame" --headless --lang English --data-dir "$work/data" --script script --report report.json
grep -q '"score": 1' report.json
# One version: the one --version prints is the one the main menu shows (with the channel's suffix).
version=$("$work/prefix/bin/ravogame" --version | sed -n 's/^ravogame //p')
test -n "$version"
grep -qF "\"${version}_N\"" report.json || { echo "the menu does not show version $version" >&2; exit 1; }

# It reads the installed copy, not the source tree: with the installed main scene gone it fails
# and names what it looked for.
rm "$work/prefix/share/ravogame/resources/Scenes/Main.json"
if "$work/prefix/bin/ravogame" --headless --data-dir "$work/data" --quit-after-frames 1 2> errors > /dev/null; then
  echo "the installed game started without its main scene" >&2
  exit 1
fi
grep -q 'Main' errors || { cat errors >&2; exit 1; }
echo "the installed game found its resources and played"
