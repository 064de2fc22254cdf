#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; only the missing ones.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libpng-dev libfontconfig-dev fonts-wqy-microhei fonts-dejavu-core
  librsvg2-dev libopenal-dev libvorbis-dev libogg-dev libtheora-dev
  nlohmann-json3-dev libfmt-dev libssl-dev libcurl4-openssl-dev libcpp-httplib-dev
  xvfb xauth libxtst-dev sox librsvg2-bin python3
  fonts-noto-cjk python3-fonttools
  emscripten nodejs googletest libstb-dev ffmpeg python3-brotli chromium chromium-driver
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "installing: ${missing[*]}"
# sudo resets the environment: the variable that keeps apt from asking goes through env, after sudo.
as_root=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo "${as_root[@]}"); fi
# Another apt (an unattended upgrade, a second build) may hold the lock: wait for it, up to 10 minutes.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
# apt-get update has no lock time-out of its own: while another apt holds the lists' lock, ask again.
deadline=$((SECONDS + 600))
while ! output=$("${as_root[@]}" LC_ALL=C apt-get "${wait_for_lock[@]}" update -qq 2>&1); do
  if ! grep -q "Could not get lock" <<< "$output" || [ "$SECONDS" -ge "$deadline" ]; then
    echo "$output" >&2
    exit 1
  fi
  echo "waiting for another apt to let go of its lock" >&2
  sleep 2
done
if [ -n "$output" ]; then echo "$output"; fi
"${as_root[@]}" apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
