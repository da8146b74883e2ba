#!/usr/bin/env bash
# Runs one walk through the control's screens as a mechanic works them: a fresh demo installation by
# korvex-mkinstall, korvex-vci-sim with the demo vehicle (data/sim/demo.json) on a pseudo-terminal
# registered in it, and korvex-host under Xvfb with the walk's script. Screenshots go to SCREENS.
#   run_walk.sh BIN SRC WALK SCREENS [SECONDS]
# WALK is a script of tests/walks/ without ".json"; "@INSTALL@" in it becomes the installation's folder
# ("@INSTALL2@" a second installation's). A walk with print steps prints into PDF files (see below).
# A walk with a scenario of its own in tests/walks/scenarios/WALK.json runs the simulator on that one; one
# with a folder tests/walks/installations/WALK/ has its files copied into the installation; one with
# tests/walks/prints/WALK.txt prints into PDF files, checked after the walk.
# The host gets SECONDS (default 240) of real time; a walk's long waits run on the control's clock.
set -euo pipefail
bin="$1"
src="$2"
walk="$3"
screens="$4"
limite="${5:-240}"
export LC_ALL=C
. "$src/tests/host_app/preparar.sh" "walk-$walk"
escenario="$src/data/sim/demo.json"
[ -f "$src/tests/walks/scenarios/$walk.json" ] && escenario="$src/tests/walks/scenarios/$walk.json"
# A walk with a folder of its own in tests/walks/installations/WALK/ gets those files copied over the
# installation (a developer-mode setting, say).
if [ -d "$src/tests/walks/installations/$walk" ]; then
  cp -r "$src/tests/walks/installations/$walk/." "$work/inst/"
fi
arrancar_simulador "$escenario"

# A walk naming "@INSTALL2@" gets a second fresh demo installation there (the one an exported file is
# imported into, say).
if grep -q "@INSTALL2@" "$src/tests/walks/$walk.json"; then
  "$bin/korvex-mkinstall" "$work/inst2" --data "$src/data" > "$work/mkinstall2.txt"
fi
# A walk with tests/walks/prints/WALK.txt prints into PDF files in a folder of its own (the print back end's
# PDF mode); each line of that file, "FILE PAGES" then the page's media box, names a PDF the walk must have
# printed there, with that many pages, each of that media box.
# A walk with print steps ("pdf", "hostPrint") runs in PDF mode too: every print job, the control's and the
# host's, goes into the next numbered PDF file of a print folder of its own, with no dialog.
impresos="$src/tests/walks/prints/$walk.txt"
if [ -f "$impresos" ]; then
  mkdir -p "$work/prints"
  export KORVEX_PRINT_PDF_DIR="$work/prints"
elif grep -qE '"(pdf|hostPrint)"' "$src/tests/walks/$walk.json"; then
  export KORVEX_PRINT_PDF_DIR="$work/print"
  mkdir -p "$KORVEX_PRINT_PDF_DIR"
fi
sed -e "s#@INSTALL@#$work/inst/#g" -e "s#@INSTALL2@#$work/inst2/#g" "$src/tests/walks/$walk.json" > "$work/steps.json"
mkdir -p "$screens"
# A walk with tests/walks/scenarios/WALK.clock runs korvex-host under libfaketime with its clocks going as
# many times as fast as real time as that file says (the control's poll, timers, waits and the walk's own
# pauses alike), so that a graph gathers many samples in a few seconds; the simulator keeps real time.
if [ -f "$src/tests/walks/scenarios/$walk.clock" ]; then
  reloj_rapido "$(tr -dc '0-9.' < "$src/tests/walks/scenarios/$walk.clock")"
fi
status=0
con_xvfb timeout -k 10 "$limite" \
  "${reloj[@]}" "$bin/korvex-host" --register --script "$work/steps.json" --screens "$screens" > "$work/out.txt" 2>&1 || status=$?
cat "$work/out.txt"
if [ "$status" -eq 124 ]; then
  echo "walk $walk: not done within $limite s"
  exit 1
fi
[ "$status" -eq 0 ] || { echo "walk $walk: korvex-host failed with $status"; exit 1; }
if [ -f "$impresos" ]; then
  while read -r fichero paginas caja; do
    [ -n "$fichero" ] || continue
    pdf="$work/prints/$fichero"
    [ -f "$pdf" ] || { echo "walk $walk: no printed $fichero"; ls "$work/prints"; exit 1; }
    n=$(grep -a -c -E '/Type */Page([^s]|$)' "$pdf" || true)
    [ "$n" = "$paginas" ] || { echo "walk $walk: $fichero has $n pages, expected $paginas"; exit 1; }
    cajas=$(grep -a -o -E '/MediaBox *\[[^]]*\]' "$pdf" | sed -E 's#/MediaBox *##; s#\.0+([] ])#\1#g' | sort -u)
    [ "$cajas" = "$caja" ] || { echo "walk $walk: $fichero has the media box $cajas, expected $caja"; exit 1; }
  done < "$impresos"
  sobran=$(ls "$work/prints" | grep -v -x -F -f <(cut -d' ' -f1 "$impresos") || true)
  [ -z "$sobran" ] || { echo "walk $walk: printed more than expected: $sobran"; exit 1; }
fi
# A walk with tests/walks/traces/WALK.txt: each of its lines must stand, whole, among the records of the
# installation's session traces as korvex-trace prints them (without their time stamps).
if [ -f "$src/tests/walks/traces/$walk.txt" ]; then
  : > "$work/trace.txt"
  for t in "$work/inst/Log Files/"*.vtrx; do
    [ -f "$t" ] && "$bin/korvex-trace" --install "$work/inst" "$t" | sed -E 's/^[^ ]+ //' >> "$work/trace.txt"
  done
  while IFS= read -r linea; do
    grep -qFx -- "$linea" "$work/trace.txt" || { echo "walk $walk: no trace record \"$linea\""; exit 1; }
  done < "$src/tests/walks/traces/$walk.txt"
fi
# A walk with tests/walks/scenarios/WALK.simlog: each of its lines (but "#" comments and empty ones) is a
# line of the simulator's log, compared whole, and they come in that order. A line "! LINE" says that
# LINE stands nowhere between the lines matched before and after it (up to the log's end after the last).
esperado="$src/tests/walks/scenarios/$walk.simlog"
if [ -f "$esperado" ]; then
  desde=0
  ausentes=()
  sin_ausentes() {
    # $1: the last log line of the stretch that must hold none of the lines in ausentes.
    local a
    [ "$1" -gt "$desde" ] || { ausentes=(); return 0; }
    for a in "${ausentes[@]}"; do
      if sed -n "$((desde + 1)),$1p" "$work/sim.log" | grep -q -x -F -- "$a"; then
        echo "walk $walk: the simulator's log has, between lines $desde and $(($1 + 1)): $a"
        exit 1
      fi
    done
    ausentes=()
  }
  while IFS= read -r linea; do
    case "$linea" in '' | '#'*) continue ;; '! '*) ausentes+=("${linea#! }"); continue ;; esac
    n=$(tail -n +$((desde + 1)) "$work/sim.log" | grep -n -x -F -m1 -- "$linea" | cut -d: -f1 || true)
    [ -n "$n" ] || { echo "walk $walk: the simulator's log lacks, after line $desde: $linea"; exit 1; }
    sin_ausentes $((desde + n - 1))
    desde=$((desde + n))
  done < "$esperado"
  sin_ausentes "$(wc -l < "$work/sim.log")"
fi
QT_QPA_PLATFORM=offscreen "$bin/korvex-host" --unregister > /dev/null
echo "walk $walk: passed"
