#!/usr/bin/env bash
# Runs korvex-host --script on a fresh demo installation under Xvfb; every folder it uses is its own.
set -euo pipefail
bin="$1"
src="$2"
. "$src/tests/host_app/preparar.sh" script
sed "s#@INSTALL@#$work/inst/#g" "$src/tests/host_app/steps.json" > "$work/steps.json"

status=0
con_xvfb \
  "$bin/korvex-host" --register --script "$work/steps.json" --screenshot "$work/shot.png" > "$work/out.txt" 2>&1 \
  || status=$?
cat "$work/out.txt"
[ "$status" -eq 0 ] || { echo "korvex-host failed with $status"; exit 1; }

# The registration file names the library by absolute path; the sink saw the control's creation and the
# keys went through manageKey in the host toolkit's encoding.
grep -qx "register $(cd "$bin/../lib" && pwd)/libKorvex_Truck.so: S_OK" "$work/out.txt"
grep -qx "EVENT 203 OnCreate()" "$work/out.txt"
[ "$(grep -c "^KEY manageKey(97, 97, 0) -> S_OK " "$work/out.txt")" -eq 1 ]
# F12, Alt+F9, Enter and keypad 2 as the key table of manageKey has them; the control is not open: -3.
for k in "0, 16777237, 0" "0, 16777234, 65536" "0, 13, 0" "2, 16777266, 0"; do
  grep -qx "KEY manageKey($k) -> S_OK VT_I1 -3" "$work/out.txt" || { echo "no key ($k)"; exit 1; }
done
# A PNG of the window's size.
head -c 8 "$work/shot.png" | od -An -tx1 | grep -q "89 50 4e 47 0d 0a 1a 0a"
cp "$work/shot.png" "$bin/../korvex-host-screenshot.png"

# Unregistering removes what registering wrote: no file was there before, none is left.
QT_QPA_PLATFORM=offscreen "$bin/korvex-host" --unregister > "$work/unreg.txt"
cat "$work/unreg.txt"
[ ! -e "$XDG_CONFIG_HOME/korvex/registry.ini" ] || { echo "registry.ini left behind"; exit 1; }
echo "korvex-host script: 1 passed, 0 failed"
