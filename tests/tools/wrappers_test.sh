#!/usr/bin/env bash
# The developer commands under tools/: usage at once, unknown options refused before anything is
# built or installed, window tests on a display of their own, and package installs that neither ask
# nor give up when another apt runs.
#   wrappers_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Each command runs with a PATH in which cmake, apt-get and sudo only say they were called: usage
# and refusals must come before any of them.
mkdir -p "$work/bin"
for tool in cmake apt-get sudo dpkg-query xvfb-run; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/called"\nexit 1\n' "$tool" "$work" > "$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
run_wrapper() { # expected-status command args...
  local expected=$1
  shift
  rm -f "$work/called"
  local status=0
  (cd "$work" && PATH="$work/bin:$PATH" timeout 20 "$source_dir/tools/$1" "${@:2}") > "$work/out" 2> "$work/err" ||
    status=$?
  if [ "$status" != "$expected" ]; then fail "tools/$* exited $status, not $expected"; fi
  if [ -e "$work/called" ]; then fail "tools/$* called $(head -1 "$work/called") before its usage"; fi
}

# case: wrapper, arguments, expected status, text the output holds
while IFS='|' read -r wrapper args expected text; do
  # shellcheck disable=SC2086
  run_wrapper "$expected" "$wrapper" $args
  if ! grep -qF -- "$text" "$work/out" "$work/err"; then fail "tools/$wrapper $args does not say \"$text\""; fi
done << 'CASES'
check|--help|0|usage: tools/check
check|--bogus|2|usage: tools/check
check|--sanitize --tsan|2|usage: tools/check
bench|--help|0|usage: tools/bench
bench|--bogus|2|usage: tools/bench
bench|--runs|2|usage: tools/bench
bench|--runs 0|2|usage: tools/bench
bench|--runs ten|2|usage: tools/bench
play|--help|0|--seed N
play|--bogus|2|unknown option "--bogus"
play|--seed -1 --screen=375x667|2|unknown option "--screen=375x667"
fuzz|--help|0|scene_data
fuzz|--bogus|2|usage: tools/fuzz
fuzz|10 no_such_reader|2|no fuzzer named no_such_reader
web-serve|--help|0|usage: tools/web-serve
web-serve|--bogus|2|unknown option "--bogus"
web-serve|--port 70000|2|--port takes a number
web-assets|--help|0|usage: tools/web-assets
web-assets|fonts|2|usage: tools/web-assets
web-assets|--bogus out|2|usage: tools/web-assets
web-size|--help|0|usage: tools/web-size
web-size|--bogus|2|usage: tools/web-size
CASES

# Window tests click and move the X pointer: each runs on a server of its own, never on DISPLAY.
display_seen=$(DISPLAY=:99.0 WAYLAND_DISPLAY=wayland-9 "$source_dir/tools/on-private-display" \
  sh -c 'echo "$DISPLAY ${WAYLAND_DISPLAY:-none}"; test -S "/tmp/.X11-unix/X${DISPLAY#:}" && echo served')
case "$display_seen" in
":99.0 "* | *wayland-9* | "") fail "the private display command ran on the caller's display: $display_seen" ;;
*served) ;;
*) fail "no X server answered the private display command: $display_seen" ;;
esac
if ! ctest --test-dir "$build_dir" -L e2e --show-only=json-v1 > "$work/e2e.json"; then
  fail "ctest cannot list the window tests"
elif ! python3 - "$work/e2e.json" << 'PYTHON'; then
import json, sys
tests = json.load(open(sys.argv[1]))["tests"]
bare = [t["name"] for t in tests if not t["command"][0].endswith("tools/on-private-display")]
if not tests or bare:
    sys.exit(f"window tests without a private display: {bare or 'none listed'}")
PYTHON
  fail "window tests are not registered on a private display"
fi

# Packages: as a user with sudo, apt gets DEBIAN_FRONTEND (sudo drops the caller's environment) and
# waits for the lock that another apt holds.
mkdir -p "$work/apt"
cat > "$work/apt/id" << 'SH'
#!/bin/sh
echo 1000
SH
cat > "$work/apt/dpkg-query" << 'SH'
#!/bin/sh
exit 1
SH
cat > "$work/apt/sudo" << SH
#!/bin/sh
exec env -i PATH="$work/apt:/usr/bin:/bin" "\$@"
SH
# The first update finds the lists' lock held by another apt, as apt says it.
cat > "$work/apt/apt-get" << SH
#!/bin/sh
echo "frontend=\${DEBIAN_FRONTEND:-unset} \$*" >> "$work/apt.log"
case "\$*" in *update*)
  if [ ! -e "$work/lock-seen" ]; then
    touch "$work/lock-seen"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4638 (apt-get)" >&2
    exit 100
  fi ;;
esac
SH
chmod +x "$work/apt/"*
if ! (PATH="$work/apt:$PATH" bash "$source_dir/tools/install-deps.sh" > /dev/null); then
  fail "tools/install-deps.sh failed with a working apt"
fi
updates=$(grep -c " update" "$work/apt.log" 2> /dev/null)
if [ "$updates" != 2 ]; then fail "apt-get update ran $updates times, not twice: once held off by the lock, once after"; fi
for step in update install; do
  line=$(grep -E " $step( |$)" "$work/apt.log" 2> /dev/null | tail -1)
  case "$line" in
  "frontend=noninteractive "*DPkg::Lock::Timeout=*) ;;
  *) fail "apt-get $step ran as: ${line:-not at all}" ;;
  esac
done

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the wrappers answered, refused and installed as they should"
