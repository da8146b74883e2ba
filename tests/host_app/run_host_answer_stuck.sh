#!/usr/bin/env bash
# An answer whose panel never shows, queued before a VCI read that stops on the modal message panel: the
# host must end the script at the answer's bound with that failure and exit 1, not wait for ever inside
# the panel's wait.
set -euo pipefail
bin="$1"
src="$2"
export LC_ALL=C
. "$src/tests/host_app/preparar.sh" stuck
arrancar_simulador "$src/tests/host_app/answer_stuck.json"
sed -e "s#@INSTALL@#$work/inst/#g" "$src/tests/host_app/answer_stuck_steps.json" > "$work/steps.json"

status=0
con_xvfb timeout 100 "$bin/korvex-host" --register --script "$work/steps.json" \
  > "$work/out.txt" 2> "$work/err.txt" || status=$?
grep -v "^EVENT 215 OnPleaseProcessMessages()$" "$work/out.txt"; cat "$work/err.txt"
[ "$status" -eq 1 ] || { echo "korvex-host ended with $status, expected 1"; exit 1; }
expected="FAIL 5: answer Panel_Mensaje.NoSuchButton: Panel_Mensaje.NoSuchButton not shown within the bound"
grep -qxF "$expected" "$work/out.txt" || { echo "missing the line: $expected"; exit 1; }
grep -qxF "0 passed, 1 failed" "$work/out.txt" && { echo "the steps before the answer should have passed"; exit 1; }
grep -qxF "4 passed, 1 failed" "$work/out.txt" || { echo "missing the count line \"4 passed, 1 failed\""; exit 1; }
grep -qxF "the script ended inside a step whose wait no answer ended" "$work/err.txt" || { echo "missing the stop line"; exit 1; }
grep -q "^PASS 6\|^FAIL 6" "$work/out.txt" && { echo "a step after the stuck one ran"; exit 1; }
QT_QPA_PLATFORM=offscreen "$bin/korvex-host" --unregister > /dev/null
echo "korvex-host stuck answer: 1 passed, 0 failed"
