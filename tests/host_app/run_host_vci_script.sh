#!/usr/bin/env bash
# Runs korvex-host --script with korvex-vci-sim on a pseudo-terminal registered in a fresh demo
# installation, under Xvfb: the host's VCI queries give the simulated VCI's values.
#   run_host_vci_script.sh BIN SRC [STEPS SCENARIO RATE]
# STEPS and SCENARIO are files of tests/host_app (default vci_steps.json and vci.json). With RATE,
# korvex-host runs under libfaketime with its clocks going RATE times as fast as real time, so that the
# control's long waits on a silent VCI pass quickly; the control itself starts as it always does.
set -euo pipefail
bin="$1"
src="$2"
pasos="${3:-vci_steps.json}"
escenario="${4:-vci.json}"
ritmo="${5:-}"
export LC_ALL=C
. "$src/tests/host_app/preparar.sh" vci
reloj_rapido "$ritmo"
arrancar_simulador "$src/tests/host_app/$escenario"

# x = 100 on the demo VCI record's hardware "VL8": 5.91; the VCI's "3.21" against the "3.10" the demo
# template expects: one step newer, 1.
voltaje="5.91"
comparacion="1"
sed -e "s#@INSTALL@#$work/inst/#g" -e "s#@VOLTAJE@#$voltaje#g" -e "s#@COMPARACION@#$comparacion#g" \
  "$src/tests/host_app/$pasos" > "$work/steps.json"

status=0
con_xvfb "${reloj[@]}" "$bin/korvex-host" --register --script "$work/steps.json" \
  > "$work/out.txt" 2>&1 || status=$?
cat "$work/out.txt"
[ "$status" -eq 0 ] || { echo "korvex-host failed with $status"; cat "$work/sim.log"; exit 1; }
QT_QPA_PLATFORM=offscreen "$bin/korvex-host" --unregister > /dev/null
echo "korvex-host VCI script: 1 passed, 0 failed"
