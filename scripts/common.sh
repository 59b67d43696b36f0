# Shared by scripts/run, scripts/test and the benchmarks (sourced).
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))

# True when this host can execute 32-bit x86 code (and so 32-bit Wine).
host_runs_32bit() {
  [ -x /usr/lib/wine/wine ] && /usr/lib/wine/wine --version >/dev/null 2>&1
}

# build_windows PRESET [cmake --build options...]: cross-builds pelvrin.exe
# (and the end-to-end test programs) with the i686 or x86_64 preset of
# CMakePresets.json, in build/PRESET.
build_windows() {
  local preset=$1 fresh=()
  shift
  # A folder configured before the one toolchain file (a file per
  # architecture then) is configured afresh rather than failing.
  if [ -f "$root/build/$preset/CMakeCache.txt" ] &&
     ! grep -q 'toolchain-mingw.cmake' "$root/build/$preset/CMakeCache.txt"; then
    fresh=(--fresh)
  fi
  (cd "$root" && cmake --preset "$preset" "${fresh[@]}" >/dev/null &&
     cmake --build --preset "$preset" -j"$jobs" "$@")
}

# The architecture whose build runs under Wine here: the product's own i686
# where the host runs 32-bit code, else the x86_64 build of the same sources.
runnable_arch() {
  if host_runs_32bit; then echo i686; else echo x86_64; fi
}

# check_reproducible: builds the product a second time in another folder
# (build/i686-repro) and checks that pelvrin.exe is the same, byte for byte,
# as the one in build/i686 (which must be built already).
check_reproducible() {
  build_windows i686-repro
  if cmp "$root/build/i686/pelvrin.exe" "$root/build/i686-repro/pelvrin.exe"; then
    echo "build/i686/pelvrin.exe and build/i686-repro/pelvrin.exe are the same bytes"
  else
    echo "pelvrin.exe differs between two builds of the same tree in two folders" >&2
    return 1
  fi
}
