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
  local preset=$1
  shift
  (cd "$root" && cmake --preset "$preset" >/dev/null &&
     cmake --build --preset "$preset" -j"$jobs" "$@")
}

# The architecture whose build runs under Wine here: the product's own i686
# where the host runs 32-bit code, else the x86_64 build of the same sources.
runnable_arch() {
  if host_runs_32bit; then echo i686; else echo x86_64; fi
}
