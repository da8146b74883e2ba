#!/usr/bin/env bash
# korvex-host's steps on widgets, against the small control of control_pasos/ under Xvfb: clicks, keys
# and typing through the host window, refusals where a user could not reach a widget, checks, waits, a
# resize and screenshots. Every folder it uses is its own.
#   run_host_steps_script.sh BIN SRC LIBRARY
set -euo pipefail
bin="$1"
src="$2"
lib="$3"
. "$src/tests/host_app/preparar.sh" steps
export LC_ALL=C

status=0
con_xvfb "$bin/korvex-host" --register "$lib" --progid KorvexHostSteps.Control \
  --script "$src/tests/host_app/pasos_steps.json" --screens "$work/screens" > "$work/out.txt" 2>&1 || status=$?
cat "$work/out.txt"
[ "$status" -eq 0 ] || { echo "korvex-host failed with $status"; exit 1; }

# The screenshots: the lines as printed, PNGs of the window's size, nothing outside the screens folder.
grep -qx "screenshot modal.png 1024x768 colours=[0-9]*" "$work/out.txt"
grep -qx "screenshot pasos-640x480.png 640x480 colours=[0-9]*" "$work/out.txt"
grep -qx "screenshot vacio.png 640x480 colours=1" "$work/out.txt"
for f in modal pasos-640x480 vacio; do
  head -c 8 "$work/screens/$f.png" | od -An -tx1 | grep -q "89 50 4e 47 0d 0a 1a 0a" || { echo "no $f.png"; exit 1; }
done
[ ! -e "$work/fuera.png" ] || { echo "a screenshot left the screens folder"; exit 1; }
mkdir -p "$bin/../screens/host-steps"
cp "$work/screens/"*.png "$bin/../screens/host-steps/"
echo "korvex-host steps script: 1 passed, 0 failed"
