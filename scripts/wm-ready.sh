# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that start a window manager on a private X server.
#
# A window manager announces itself on the root window
# (_NET_SUPPORTING_WM_CHECK) as soon as it has taken the screen, before it
# has finished starting. openbox loses a window mapped in that gap: the map
# request is read while it loads its theme and menus and then waits unseen
# until some later event reaches the manager, so the window stays unmapped
# for good. (A slow first start, with the font caches still to be built, is
# enough to hit it.) wm_ready waits until the manager has answered a
# request, asking it again and again for one desktop: each request also
# wakes it for the ones before, and once it has answered one it reads its
# events as they come.
# Usage: wm_ready SECONDS; returns 1 when the manager has not answered.
wm_ready() {
  local deadline=$((SECONDS + $1))
  while ((SECONDS < deadline)); do
    xdotool set_num_desktops 1 2>/dev/null
    sleep 0.1
    xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | grep -q '= 1$' && return 0
  done
  return 1
}
