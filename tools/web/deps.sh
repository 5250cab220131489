#!/usr/bin/env bash
# Builds the web build's libraries for wasm into a prefix, from Debian's own source packages:
# SDL2, Bullet (collision, dynamics, linear maths), Recast/Detour/DetourCrowd and googletest.
# Header-only libraries (glm, nlohmann-json, stb) are copied from Debian's -dev packages; OpenAL
# is emscripten's own. Sources come through a private apt configuration whose deb-src lines are
# derived from this machine's apt sources (tools/web/deb_src.py), so apt checks their signatures.
# A library whose source version is already built in the prefix is left alone.
#   tools/web/deps.sh [PREFIX]     (default build/web-deps)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
cache=$(realpath -m "${1:-build/web-deps}")
prefix=$cache/prefix
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-2}
fail() { echo "web deps: $*" >&2; exit 1; }

# The private apt configuration: its own source list, lists and archives under the cache.
apt_private() {
  local etc=$cache/apt/etc
  mkdir -p "$etc/sources.list.d" "$etc/preferences.d" "$cache/apt/lists/partial" \
    "$cache/apt/archives/partial"
  /usr/bin/python3 tools/web/deb_src.py >"$etc/sources.list" ||
    fail "cannot derive deb-src lines from /etc/apt"
  cat >"$cache/apt/apt.conf" <<CONF
Dir::Etc::SourceList "$etc/sources.list";
Dir::Etc::SourceParts "$etc/sources.list.d";
Dir::Etc::Preferences "$etc/preferences.d";
Dir::Etc::PreferencesParts "$etc/preferences.d";
Dir::State::Lists "$cache/apt/lists";
Dir::Cache "$cache/apt";
APT::Sandbox::User "root";
CONF
  APT_CONFIG=$cache/apt/apt.conf apt-get update -q >"$cache/apt/update.log" 2>&1 ||
    fail "apt-get update of the deb-src lists failed (see $cache/apt/update.log)"
}

# fetch PACKAGE: unpacks Debian's source package into $cache/src/PACKAGE-VERSION; prints the path.
fetch() {
  local package=$1 version dir
  version=$(APT_CONFIG=$cache/apt/apt.conf apt-cache showsrc "$package" |
    awk '/^Version:/ {print $2; exit}')
  [[ -n $version ]] || fail "no source package $package in the deb-src lists"
  dir=$cache/src/$package-$version
  if [[ ! -f $dir/.unpacked ]]; then
    rm -rf "$dir" "$cache/src/dl-$package" && mkdir -p "$cache/src/dl-$package"
    (cd "$cache/src/dl-$package" &&
      APT_CONFIG=$cache/apt/apt.conf apt-get source -q --only-source "$package=$version" \
        >fetch.log 2>&1) || fail "apt-get source $package failed (see $cache/src/dl-$package/fetch.log)"
    mv "$(find "$cache/src/dl-$package" -mindepth 1 -maxdepth 1 -type d | head -1)" "$dir"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# build NAME SOURCE_DIR CMAKE_ARGS...: configures, builds and installs one library into the prefix.
build() {
  local name=$1 src=$2
  shift 2
  local stamp=$prefix/.built-$name
  [[ -f $stamp && $(cat "$stamp") == "$src" ]] && return 0
  echo "web deps: building $name from $(basename "$src")" >&2
  local dir=$cache/build/$name
  rm -rf "$dir"
  emcmake cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" \
    >"$dir.log" 2>&1 || fail "configuring $name failed (see $dir.log)"
  cmake --build "$dir" -j "$jobs" >>"$dir.log" 2>&1 || fail "building $name failed (see $dir.log)"
  cmake --install "$dir" >>"$dir.log" 2>&1 || fail "installing $name failed (see $dir.log)"
  echo "$src" >"$stamp"
}

# Headers from Debian's -dev packages, and pkg-config files for what emscripten itself provides.
copy_headers() {
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
  for dir in glm nlohmann stb; do
    [[ -d /usr/include/$dir ]] || fail "/usr/include/$dir is missing (tools/setup.sh installs it)"
    rm -rf "${prefix:?}/include/$dir" && cp -r "/usr/include/$dir" "$prefix/include/"
  done
  cp tools/web/pkgconfig/*.pc "$prefix/lib/pkgconfig/"
  for config in glm nlohmann_json; do
    mkdir -p "$prefix/lib/cmake/$config"
    cp "tools/web/cmake/${config}Config.cmake" "$prefix/lib/cmake/$config/"
  done
}

# stb_image and stb_image_write, the parts of Debian's libstb the game calls.
build_stb() {
  local stamp=$prefix/.built-stb
  [[ -f $stamp && $stamp -nt tools/web/stb_image.c ]] && return 0
  echo "web deps: building stb_image" >&2
  mkdir -p "$cache/build/stb"
  emcc -O2 -c tools/web/stb_image.c -I"$prefix/include/stb" -o "$cache/build/stb/stb_image.o" &&
    emar rcs "$prefix/lib/libstb.a" "$cache/build/stb/stb_image.o" || fail "building stb_image failed"
  touch "$stamp"
}

command -v emcmake >/dev/null || fail "emscripten is missing (tools/web/setup.sh installs it)"
mkdir -p "$prefix" "$cache/src" "$cache/build"
export EM_CACHE=${EM_CACHE:-}  # Debian's cache is frozen: nothing is built into it
apt_private
copy_headers
build_stb
build sdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build bullet "$(fetch bullet)" -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON \
  -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
build recast "$(fetch recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF \
  -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF -DBUILD_SHARED_LIBS=OFF
build googletest "$(fetch googletest)" -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=ON
echo "web deps: ready in $prefix" >&2
