# The Debian packages that the project needs. Sourced by the commands that need them.

BUILD_PACKAGES=(
    g++ cmake ninja-build pkgconf
    libfontconfig-dev libfreetype-dev fonts-dejavu-core
    libxcb-ewmh-dev libxcb-icccm4-dev libxcb-keysyms1-dev libcairo2-dev libgdk-pixbuf-2.0-dev
)
TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation attr
    xvfb openbox xdotool
)
CI_PACKAGES=(
    git python3 clang clang-format clang-tidy libclang-rt-dev
)

# Installs those of the named packages that are missing, through sudo unless we are root.
install_missing() {
    local package missing=() sudo=()
    if ! command -v dpkg-query >/dev/null; then
        return 0  # Not a Debian system: the build says what it lacks.
    fi
    local present
    present=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' "$@" 2>/dev/null || true)
    for package in "$@"; do
        grep -qxF "installed $package" <<<"$present" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    echo "Installing ${missing[*]}" >&2
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}
