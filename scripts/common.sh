# Shared by ./run and ./test: installs the Debian packages that are missing
# and builds the program in build/.

# Installs each named Debian package that is not installed yet.
install_missing() {
    missing=""
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing="$missing $package"
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

# What building and running the program needs; Qt's translations give its
# own texts (file dialogs, shortcuts) in German; libarchive writes and reads
# the zip archive a doll is shared as.
BUILD_PACKAGES="g++ make cmake qt6-base-dev qt6-base-dev-tools libgl-dev libxxhash-dev libarchive-dev fonts-liberation fonts-dejavu-core qt6-translations-l10n"
# What the tests need beside: a virtual X server for the real window,
# tools to find it and take its picture, the validators of the desktop
# entry and the catalogue entry an install puts in place, and a session bus
# with the accessibility bus and its Python client, as a screen reader has,
# and the screen reader itself with speech-dispatcher and its audio plugins
# (libao's null driver stands in for a sound card); poppler's pdftoppm turns
# a printed paper doll into pictures to check.
TEST_PACKAGES="xvfb xauth xdotool imagemagick desktop-file-utils appstream dbus at-spi2-core python3-pyatspi
orca speech-dispatcher speech-dispatcher-audio-plugins libao4 poppler-utils"

# The CMake option that makes a warning stop the build: on in CI (where CI
# is set), off elsewhere.
werror_option() {
    if [ -n "${CI:-}" ]; then echo "-DTAVOLIN_WERROR=ON"; else echo "-DTAVOLIN_WERROR=OFF"; fi
}

# Builds into build/, or into the folder given with the CMake options that
# follow it.
build() {
    dir="${1:-$ROOT/build}"
    [ $# -gt 0 ] && shift
    log="$dir.log"
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > "$log" 2>&1 ||
        { cat "$log"; return 1; }
    cmake --build "$dir" -j "$(nproc)" >> "$log" 2>&1 ||
        { tail -n 60 "$log"; return 1; }
}
