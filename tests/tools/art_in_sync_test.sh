#!/usr/bin/env bash
# The game draws the PNGs made from its SVG art: every committed PNG must be what the rasteriser makes
# of its SVG today, and every SVG must have its PNGs. Catches an SVG changed without running the tool.
#   art_in_sync_test.sh RASTERISE_ART_PROGRAM SOURCE_DIR
set -euo pipefail
rasterise=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/resources"
(cd "$source_dir/resources" && find UI -name '*.svg' -exec cp --parents {} "$work/resources" \;)
"$rasterise" "$work/resources" > /dev/null
status=0
while IFS= read -r -d '' made; do
  relative=${made#"$work/resources/"}
  committed="$source_dir/resources/$relative"
  if [ ! -f "$committed" ]; then
    echo "missing: resources/$relative (run build/tools/rasterise-art/rasterise_art resources)"
    status=1
  elif ! cmp -s "$made" "$committed"; then
    echo "out of date: resources/$relative (run build/tools/rasterise-art/rasterise_art resources)"
    status=1
  fi
done < <(find "$work/resources" -name '*.png' -print0)
exit $status
