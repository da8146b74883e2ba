# Sourced by the korvex-host script tests with bin and src set: a work folder of its own (removed at exit),
# the host's own configuration and runtime folders in it, and a fresh demo installation in "$work/inst".
work="$(mktemp -d "${TMPDIR:-/tmp}/korvex-host-$1.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
"$bin/korvex-mkinstall" "$work/inst" --data "$src/data" > "$work/mkinstall.txt"
# The control logs the calls made before a start in its current folder: the work folder.
cd "$work"
