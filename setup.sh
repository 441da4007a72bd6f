#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine: installs what the build needs, then builds and
# runs the game or its tests. See ./setup.sh help.
set -euo pipefail

readonly PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libbullet-dev libglm-dev nlohmann-json3-dev
  libsdl2-dev libepoxy-dev libcurl4-openssl-dev libpng-dev libstb-dev
  fonts-dejavu-core libcpp-httplib-dev xvfb xauth python3
)
# Only the fuzz command needs these.
readonly FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# The browser build and its test: the compiler, the tools that unpack and prepare Debian source
# packages, the header-only libraries and fonts it packs, node for the test, and the browser.
readonly WEB_PACKAGES=(
  emscripten dpkg-dev cmake ninja-build tcl python3
  libglm-dev nlohmann-json3-dev libstb-dev fonts-dejavu-core
)
readonly WEB_TEST_PACKAGES=(chromium-headless-shell)
readonly DEB_SRC_FILE=/etc/apt/sources.list.d/jetski-deb-src.sources

usage() {
  cat <<'EOF'
Usage: ./setup.sh COMMAND [ARGS...]

  play [ARGS...]  build the release preset and run the game; ARGS go to the game
  test            build the debug preset and run the whole test suite
  asan            build the asan preset (AddressSanitizer + UBSan) and run the test suite
  fuzz [SECONDS]  build the libFuzzer targets (clang) and run them all, SECONDS in all
                  (default 60); crashes are kept in build/fuzz/crashes
  check           list missing Debian packages and how they would be installed; changes nothing
  web             build the game for the browser (WebAssembly + WebGL 2) into build/web
  serve           serve build/web on http://127.0.0.1:8080 (PORT=N for another port)
  web-test        build for the browser, then play it in headless Chromium; screenshots go
                  to build/web-test/screenshots (SHOTS=docs/screenshots to refresh the docs')

play, test, asan, web and web-test first install missing Debian packages with apt-get (as root, or through
sudo). JOBS=N limits build and test parallelism (default: number of processors).
EOF
}

log() { printf 'setup.sh: %s\n' "$*" >&2; }

# Prints which of the packages given are not installed.
missing_packages() {
  local package status
  for package in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == "install ok installed" ]] || printf '%s\n' "$package"
  done
}

# Prints the command prefix that gives root: nothing when already root, else sudo. Fails when
# neither works without a password prompt nobody can answer.
root_prefix() {
  if [[ $EUID -eq 0 ]]; then
    return 0
  fi
  if ! command -v sudo >/dev/null 2>&1; then
    return 1
  fi
  if [[ -t 0 ]]; then
    echo sudo
  elif sudo -n true 2>/dev/null; then
    echo sudo -n
  else
    return 1
  fi
}

# The install command for a person to read: $1 is the root prefix (may be empty), then packages.
install_command() {
  local as_root=${1:+$1 }
  shift
  echo "${as_root}apt-get update && ${as_root}apt-get install -y $*"
}

# Reads the missing packages among the rest of the arguments into the array named by $1.
read_missing() {
  local into=$1
  shift
  if ! command -v dpkg-query >/dev/null 2>&1; then
    log "dpkg-query not found: not a Debian system, skipping the package check"
    return 0
  fi
  mapfile -t "$into" < <(missing_packages "$@")
}

# Installs the missing ones of the packages given (default: the build's packages).
ensure_packages() {
  local -a wanted=("$@")
  [[ ${#wanted[@]} -eq 0 ]] && wanted=("${PACKAGES[@]}")
  local -a missing=()
  read_missing missing "${wanted[@]}"
  [[ ${#missing[@]} -eq 0 ]] && return 0

  log "installing missing packages: ${missing[*]}"
  local prefix
  if ! prefix=$(root_prefix); then
    log "cannot install packages: not root and sudo is unavailable or needs a password."
    log "As root, run: $(install_command "" "${missing[@]}")"
    exit 1
  fi
  local -a as_root=()
  read -r -a as_root <<<"$prefix"
  local -a apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q
    -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold)
  "${apt[@]}" update
  "${apt[@]}" install "${missing[@]}"
}

check() {
  local -a missing=()
  read_missing missing "${PACKAGES[@]}"
  if [[ ${#missing[@]} -eq 0 ]]; then
    echo "All packages are installed."
    return 0
  fi
  echo "Missing packages: ${missing[*]}"
  local prefix
  if prefix=$(root_prefix); then
    echo "Would run: $(install_command "$prefix" "${missing[@]}")"
  else
    echo "Cannot install: not root and sudo is unavailable or needs a password."
  fi
  return 1
}

# Sources of Debian packages come from the same archive as its binaries: one deb-src entry,
# written once.
ensure_deb_src() {
  [[ -f $DEB_SRC_FILE ]] && return 0
  log "adding Debian source packages ($DEB_SRC_FILE)"
  local prefix
  if ! prefix=$(root_prefix); then
    log "cannot add $DEB_SRC_FILE: not root and sudo is unavailable or needs a password."
    exit 1
  fi
  local -a as_root=()
  read -r -a as_root <<<"$prefix"
  printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' \
    'Suites: bookworm bookworm-updates' 'Components: main' \
    'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
    "${as_root[@]}" tee "$DEB_SRC_FILE" >/dev/null
  "${as_root[@]}" apt-get update -q
}

# The libraries from Debian's sources (kept across runs in build/web-deps), then the page.
build_web() {
  ensure_packages "${WEB_PACKAGES[@]}"
  ensure_deb_src
  # emscripten's JavaScript optimiser takes acorn from Debian's node packages.
  export NODE_PATH=/usr/share/nodejs
  tools/web/build_deps.sh build/web-deps "$JOBS"
  emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DJETSKI_WEB_DEPS="$PWD/build/web-deps/prefix" -DJETSKI_WEB_SITE="$PWD/build/web"
  cmake --build build/web-cmake --parallel "$JOBS"
}

serve_web() {
  local port=${PORT:-8080}
  [[ -f build/web/index.html ]] || { log "serve: no page in build/web; run ./setup.sh web"; exit 1; }
  log "serving build/web on http://127.0.0.1:$port/"
  exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
}

# puppeteer-core from the npm registry, at the version the lock file holds, drives Debian's
# headless Chromium.
test_web() {
  build_web
  ensure_packages "${WEB_TEST_PACKAGES[@]}"
  # Debian's npm only where no other node installation brought one.
  command -v npm >/dev/null 2>&1 || ensure_packages npm
  mkdir -p build/web-test
  cp tools/web/package.json tools/web/package-lock.json tools/web/web_test.mjs build/web-test/
  (cd build/web-test && npm ci --no-audit --no-fund --loglevel=error)
  # A test run leaves the committed pictures alone unless asked to refresh them.
  local shots=${SHOTS:-build/web-test/screenshots}
  mkdir -p "$shots"
  node build/web-test/web_test.mjs build/web "$shots" "$@"
}

build() {
  local preset=$1
  cmake --preset "$preset"
  cmake --build --preset "$preset" --parallel "$JOBS"
}

# Each target runs for an equal share of the seconds given, from its seeds in the source tree.
run_fuzzers() {
  local seconds=${1:-60}
  [[ $seconds =~ ^[0-9]+$ ]] || { log "fuzz: SECONDS must be a whole number"; exit 2; }
  ensure_packages
  ensure_packages "${FUZZ_PACKAGES[@]}"
  build fuzz
  local -A seeds=(
    [fuzz_scene]="assets/scenes assets/prefabs"
    [fuzz_preferences]="tests/fuzz/seeds/preferences"
    [fuzz_scenario]="tests/scenarios"
    [fuzz_replay]="tests/fuzz/seeds/replays"
  )
  local share=$((seconds / ${#seeds[@]}))
  ((share < 1)) && share=1
  mkdir -p build/fuzz/crashes
  local target
  for target in fuzz_scene fuzz_preferences fuzz_scenario fuzz_replay; do
    mkdir -p "build/fuzz/corpus/$target"
    log "fuzz: $target for $share s"
    # shellcheck disable=SC2086 # the seed folders are words
    "build/fuzz/tests/fuzz/$target" -max_total_time="$share" -max_len=200000 -timeout=30 \
      -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="build/fuzz/crashes/$target-" \
      "build/fuzz/corpus/$target" ${seeds[$target]}
  done
}

run_tests() {
  local preset=$1
  ensure_packages
  build "$preset"
  exec ctest --preset "$preset" --parallel "$JOBS"
}

main() {
  cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")"
  JOBS=${JOBS:-$(nproc)}
  export DEBIAN_FRONTEND=noninteractive

  local command=${1:-}
  [[ $# -gt 0 ]] && shift
  case $command in
    play)
      ensure_packages
      build release
      exec build/release/app/jetski "$@"
      ;;
    test) run_tests debug ;;
    asan) run_tests asan ;;
    fuzz) run_fuzzers "$@" ;;
    check | --check) check ;;
    web) build_web ;;
    serve) serve_web ;;
    web-test) test_web "$@" ;;
    help | -h | --help) usage ;;
    *)
      usage >&2
      exit 2
      ;;
  esac
}

main "$@"
