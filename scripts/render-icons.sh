#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Medcalc developers <medcalc@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders the PNG sizes of the icon from its SVG drawing, into
# data/icons/<size>x<size>/. The PNGs are committed, so the build needs no
# SVG renderer; run this after changing the drawing (needs librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 16 24 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" org.medcalc.Medcalc.svg -o "${size}x${size}/org.medcalc.Medcalc.png"
done
