# Sourced by the scripts that build before they run something. Enters the
# checkout's root and sets root and build (BRAMVEL_BUILD_DIR, else build/);
# build_first installs what is missing, configures, and builds the targets
# it is given, or everything.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${BRAMVEL_BUILD_DIR:-$root/build}

build_first() {
    bash scripts/setup.sh
    cmake --preset mingw -B "$build" >/dev/null
    if [ $# -gt 0 ]; then
        cmake --build "$build" -j 8 --target "$@"
    else
        cmake --build "$build" -j 8
    fi
}
