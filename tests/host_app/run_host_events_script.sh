#!/usr/bin/env bash
# korvex-host's event sink under Xvfb on a fresh demo installation: a started and opened control, the
# remote-control calls that would select a row or press the Store button (the control answers -1 without
# its main window, and no event fires), the sink's write-back rules set by name, and OnKeyPress with a
# key the host suppresses, changes or leaves. The whole output of korvex-host is compared with
# events_out.txt (the one paint event left out, as it comes whenever the window paints first).
set -euo pipefail
bin="$1"
src="$2"
. "$src/tests/host_app/preparar.sh" events
sed "s#@INSTALL@#$work/inst/#g" "$src/tests/host_app/events_steps.json" > "$work/steps.json"

status=0
con_xvfb "$bin/korvex-host" --register --script "$work/steps.json" \
  > "$work/out.txt" 2> "$work/err.txt" || status=$?
cat "$work/out.txt" "$work/err.txt"
[ "$status" -eq 0 ] || { echo "korvex-host failed with $status"; exit 1; }
lib="$(cd "$bin/../lib" && pwd)/libKorvex_Truck.so"
grep -vx "EVENT 208 OnPaint()" "$work/out.txt" | sed "s#$lib#@LIB@#g" > "$work/actual.txt"
diff -u "$src/tests/host_app/events_out.txt" "$work/actual.txt" || { echo "korvex-host output differs"; exit 1; }
QT_QPA_PLATFORM=offscreen "$bin/korvex-host" --unregister > /dev/null
echo "korvex-host events script: 1 passed, 0 failed"
