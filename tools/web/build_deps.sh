#!/usr/bin/env bash
# Builds the browser build's C and C++ libraries with emscripten from Debian's source packages
# into build/web-deps/prefix, once: a library whose stamp is there is not built again.
# Usage: tools/web/build_deps.sh DEPS_FOLDER JOBS
set -euo pipefail

readonly DEPS=$(readlink -f "$1")
readonly JOBS=$2
readonly PREFIX=$DEPS/prefix
readonly SOURCES=(libsdl2 bullet sqlite3 zlib libpng1.6)

log() { printf 'web deps: %s\n' "$*" >&2; }

# The unpacked source folder of a Debian source package, fetched and unpacked when missing.
source_folder() {
  local package=$1 folder
  folder=$(find "$DEPS/src" -mindepth 1 -maxdepth 1 -type d -name "${package}-[0-9]*" | head -n1)
  if [[ -z $folder ]]; then
    (cd "$DEPS/src" && apt-get source -q "$package" >&2)
    folder=$(find "$DEPS/src" -mindepth 1 -maxdepth 1 -type d -name "${package}-[0-9]*" | head -n1)
  fi
  [[ -n $folder ]] || { log "no source for $package"; exit 1; }
  echo "$folder"
}

built() { [[ -f $PREFIX/stamps/$1 ]]; }
mark_built() { mkdir -p "$PREFIX/stamps" && touch "$PREFIX/stamps/$1"; }

cmake_library() {
  local name=$1 folder=$2
  shift 2
  emcmake cmake -S "$folder" -B "$DEPS/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" "$@" >&2
  cmake --build "$DEPS/build/$name" --parallel "$JOBS" >&2
  cmake --install "$DEPS/build/$name" >&2
}

build_sdl2() {
  cmake_library sdl2 "$(source_folder libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_bullet() {
  cmake_library bullet "$(source_folder bullet)" -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF \
    -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF
}

# Its CMake project wants Windows resources the Debian source leaves out; the library is a
# handful of C files.
build_zlib() {
  local folder work
  folder=$(source_folder zlib)
  work=$DEPS/build/zlib
  mkdir -p "$work" "$PREFIX/include" "$PREFIX/lib"
  local file
  for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
    inflate inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$folder/$file.c" -o "$work/$file.o"
  done
  emar rcs "$PREFIX/lib/libz.a" "$work"/*.o
  cp "$folder/zlib.h" "$folder/zconf.h" "$PREFIX/include/"
}

build_libpng() {
  cmake_library libpng "$(source_folder libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$PREFIX"
}

# The amalgamation is made by the source tree's own tools (native, with tclsh), then compiled
# for the browser: one thread, no extensions loaded at run time, and a rollback journal, as a
# write-ahead log needs shared memory the browser does not have.
build_sqlite3() {
  local folder work
  folder=$(source_folder sqlite3)
  work=$DEPS/build/sqlite3
  mkdir -p "$work" "$PREFIX/include" "$PREFIX/lib"
  if [[ ! -f $work/sqlite3.c ]]; then
    (cd "$work" && "$folder/configure" --disable-tcl >&2 && make -j"$JOBS" sqlite3.c >&2)
  fi
  emcc -O2 -c "$work/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL
  emar rcs "$PREFIX/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite3.h" "$PREFIX/include/"
}

# Debian builds stb's implementations into a shared library; the page gets the ones the game
# uses, from the same headers.
build_stb() {
  local work=$DEPS/build/stb
  mkdir -p "$work" "$PREFIX/lib"
  printf '%s\n' '#define STB_RECT_PACK_IMPLEMENTATION' '#include <stb/stb_rect_pack.h>' \
    '#define STB_TRUETYPE_IMPLEMENTATION' '#include <stb/stb_truetype.h>' >"$work/stb.c"
  mkdir -p "$work/include"
  ln -sfn /usr/include/stb "$work/include/stb"
  emcc -O2 -I"$work/include" -c "$work/stb.c" -o "$work/stb.o"
  emar rcs "$PREFIX/lib/libstb.a" "$work/stb.o"
}

main() {
  mkdir -p "$DEPS/src" "$DEPS/build" "$PREFIX"
  local name
  for name in sdl2 bullet zlib libpng sqlite3 stb; do
    built "$name" && continue
    log "building $name"
    "build_$name"
    mark_built "$name"
  done
}

main
