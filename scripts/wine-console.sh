#!/usr/bin/env bash
# Runs a Windows console program under Wine, without a display, in a Wine
# prefix of its own that is made on first use:
#   scripts/wine-console.sh PREFIX_DIR PROGRAM.exe [ARGS...]
# Wine's own messages are off (WINEDEBUG=-all); the program's output and exit
# code are its own. The locale is fixed (en_US, ANSI code page 1252), so that
# a program that needs another code page has to ask for it.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 PREFIX_DIR PROGRAM.exe [ARGS...]" >&2; exit 2; }
prefix=$(realpath -m "$1")
shift

unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX=$prefix WINEDEBUG=-all LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8
# No Mono or Gecko installers and no menu entries in this prefix.
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'

if [ ! -f "$prefix/system.reg" ]; then
  mkdir -p "$prefix"
  wine wineboot -i >"$prefix.log" 2>&1 </dev/null ||
    { echo "$0: making the Wine prefix $prefix failed; see $prefix.log" >&2; exit 1; }
fi
exec wine "$@"
