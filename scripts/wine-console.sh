#!/usr/bin/env bash
# Runs a Windows console program under Wine, without a display, in a Wine
# prefix of its own that is made on first use (32-bit for a PE32 program):
#   scripts/wine-console.sh PREFIX_DIR PROGRAM.exe [ARGS...]
# Wine's own messages are off (WINEDEBUG=-all); the program's output and exit
# code are its own. The locale is fixed (en_US, ANSI code page 1252), so that
# a program that needs another code page has to ask for it.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 PREFIX_DIR PROGRAM.exe [ARGS...]" >&2; exit 2; }
prefix=$(realpath -m "$1")
shift

case "$(file -b "$1")" in
  PE32+*) arch=win64 ;;
  *) arch=win32 ;;
esac
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX=$prefix WINEARCH=$arch WINEDEBUG=-all LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8
# No Mono or Gecko installers and no menu entries in this prefix.
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'

# A prefix counts as made once wineboot has finished with it.
made=$prefix/.made
make_prefix() {
  wineserver -k >/dev/null 2>&1 || true  # a server left by a failed try
  rm -rf "$prefix"
  mkdir -p "$(dirname "$prefix")"
  wine wineboot -i >>"$prefix.log" 2>&1 </dev/null && touch "$made"
}
if [ ! -f "$made" ]; then
  # On a busy machine making a prefix fails now and then ("could not load
  # kernel32.dll"): one more try from scratch.
  make_prefix || make_prefix ||
    { echo "$0: making the Wine prefix $prefix failed; see $prefix.log" >&2; exit 1; }
fi
exec wine "$@"
