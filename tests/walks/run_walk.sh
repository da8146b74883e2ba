#!/usr/bin/env bash
# Runs one walk through the control's screens as a mechanic works them: a fresh demo installation by
# korvex-mkinstall, korvex-vci-sim with the demo vehicle (data/sim/demo.json) on a pseudo-terminal
# registered in it, and korvex-host under Xvfb with the walk's script. Screenshots go to SCREENS.
#   run_walk.sh BIN SRC WALK SCREENS [SECONDS]
# WALK is a script of tests/walks/ without ".json"; "@INSTALL@" in it becomes the installation's folder.
# The host gets SECONDS (default 240) of real time; a walk's long waits run on the control's clock.
set -euo pipefail
bin="$1"
src="$2"
walk="$3"
screens="$4"
limite="${5:-240}"
export LC_ALL=C
work="$(mktemp -d "${TMPDIR:-/tmp}/korvex-walk-$walk.XXXXXX")"
sim=""
trap 'if [ -n "$sim" ]; then kill "$sim" 2>/dev/null || true; fi; wait 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
"$bin/korvex-mkinstall" "$work/inst" --data "$src/data" > "$work/mkinstall.txt"

"$bin/korvex-vci-sim" --install "$work/inst/" --scenario "$src/data/sim/demo.json" --log "$work/sim.log" \
  > "$work/sim.out" 2>&1 &
sim=$!
for _ in $(seq 1 100); do
  [ -s "$work/sim.out" ] && break
  sleep 0.1
done
grep -q "^/dev/" "$work/sim.out" || { echo "the simulator printed no device"; cat "$work/sim.out"; exit 1; }

sed -e "s#@INSTALL@#$work/inst/#g" "$src/tests/walks/$walk.json" > "$work/steps.json"
mkdir -p "$screens"
status=0
timeout -k 10 "$limite" xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$bin/korvex-host" --register --script "$work/steps.json" --screens "$screens" > "$work/out.txt" 2>&1 || status=$?
cat "$work/out.txt"
if [ "$status" -eq 124 ]; then
  echo "walk $walk: not done within $limite s"
  exit 1
fi
[ "$status" -eq 0 ] || { echo "walk $walk: korvex-host failed with $status"; exit 1; }
QT_QPA_PLATFORM=offscreen "$bin/korvex-host" --unregister > /dev/null
echo "walk $walk: passed"
