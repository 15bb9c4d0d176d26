# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the start-up benchmarks. start_private_xvfb starts an Xvfb of
# 1280x800 on a free display and exports DISPLAY, and sets `work` to a
# temporary folder, which is also XDG_RUNTIME_DIR; the server and the
# folder go when the script exits.
start_private_xvfb() {
  local display_file
  display_file=$(mktemp)
  work=$(mktemp -d)
  Xvfb -displayfd 4 -noreset -screen 0 1280x800x24 -nolisten tcp 4>"$display_file" 2>/dev/null &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
  for _ in $(seq 50); do
    [[ -s $display_file ]] && break
    sleep 0.1
  done
  local display
  display=$(head -n1 "$display_file")
  rm -f "$display_file"
  [[ -n $display ]] || { echo "Xvfb did not start" >&2; exit 1; }
  export XDG_RUNTIME_DIR="$work"
  export DISPLAY=":$display"
}
