# Sourced by the korvex-host script tests and the walks with bin and src set: a work folder of its own
# (removed at exit), the host's own configuration and runtime folders in it, and a fresh demo
# installation in "$work/inst".
work="$(mktemp -d "${TMPDIR:-/tmp}/korvex-host-$1.XXXXXX")"
sim=""
trap 'if [ -n "$sim" ]; then kill "$sim" 2>/dev/null || true; fi; wait 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
"$bin/korvex-mkinstall" "$work/inst" --data "$src/data" > "$work/mkinstall.txt"
# The control logs the calls made before a start in its current folder: the work folder.
cd "$work"

# Sets the command prefix "reloj" that runs a program under libfaketime with its clocks going $1 times as
# fast as real time; empty without $1.
reloj=()
reloj_rapido() {
  [ -n "${1:-}" ] || return 0
  local f faketime=""
  for f in /usr/lib/*/faketime/libfaketimeMT.so.1 /usr/lib/faketime/libfaketimeMT.so.1; do
    [ -f "$f" ] && faketime="$f" && break
  done
  [ -n "$faketime" ] || { echo "libfaketime is not installed (scripts/setup installs it)"; exit 1; }
  reloj=(env LD_PRELOAD="$faketime" FAKETIME="+0 x$1")
}

# Starts korvex-vci-sim with a scenario on a pseudo-terminal registered in the installation (stopped at
# exit) and waits until it has printed its device.
arrancar_simulador() {
  "$bin/korvex-vci-sim" --install "$work/inst/" --scenario "$1" --log "$work/sim.log" > "$work/sim.out" 2>&1 &
  sim=$!
  for _ in $(seq 1 100); do
    [ -s "$work/sim.out" ] && break
    sleep 0.1
  done
  grep -q "^/dev/" "$work/sim.out" || { echo "the simulator printed no device"; cat "$work/sim.out"; exit 1; }
}

# Runs a command on an X server of its own: Xvfb picks a free display itself and writes its number
# (-displayfd), so scripts started at the same moment never share one (xvfb-run -a gave two of them the
# same number now and then, and the second one's host could not connect). The server stops with the
# command; the command's status is returned.
con_xvfb() {
  local fd="$work/xvfb.display" xvfb n status=0
  : > "$fd"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$fd" > "$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 1 300); do
    [ -s "$fd" ] && break
    sleep 0.1
  done
  n=$(tr -dc '0-9' < "$fd")
  if [ -z "$n" ]; then
    echo "Xvfb gave no display"
    cat "$work/xvfb.log"
    kill "$xvfb" 2> /dev/null || true
    return 1
  fi
  DISPLAY=":$n" "$@" || status=$?
  kill "$xvfb" 2> /dev/null || true
  wait "$xvfb" 2> /dev/null || true
  return "$status"
}
