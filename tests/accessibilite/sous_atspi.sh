#!/usr/bin/env bash
# Velarcane as a screen reader meets it: its own Xvfb on a free display, a
# session bus with the accessibility bus on it, the program with its
# accessibility always on, read and driven by lecteur_ecran.py.
#   sous_atspi.sh <program folder>
# Exit 77 (skipped) only when the accessibility bus cannot be started.
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
programme=$1/Velarcane
lanceur=/usr/libexec/at-spi-bus-launcher
for outil in dbus-run-session Xvfb; do
  command -v "$outil" >/dev/null || { echo "accessibilité : $outil manque : test sauté" >&2; exit 77; }
done
[ -x "$lanceur" ] || { echo "accessibilité : $lanceur manque : test sauté" >&2; exit 77; }

travail=$(mktemp -d)
xvfb=
nettoie() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$travail"
}
trap nettoie EXIT
exec 3>"$travail/ecran"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >"$travail/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
fin=$((SECONDS + 30))
until [ -s "$travail/ecran" ]; do
  ((SECONDS < fin)) || { echo "ÉCHEC : Xvfb ne démarre pas" >&2; exit 1; }
  sleep 0.05
done
export DISPLAY=:$(head -1 "$travail/ecran")
# The accessibility bus's socket goes into the runtime folder, or else into
# the home folder shared with any other run of this test at the same time:
# the program would then join that run's bus.
mkdir -m 700 "$travail/run"
export XDG_RUNTIME_DIR=$travail/run
# The accessibility bus lives as long as the session bus; the session bus
# ends with the script it runs.
dbus-run-session -- bash -c '
  "$1" --launch-immediately >/dev/null 2>&1 &
  exec /usr/bin/python3 "$2" "$3"' _ "$lanceur" "$ici/lecteur_ecran.py" "$programme"
