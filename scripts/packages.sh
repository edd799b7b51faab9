# The Debian packages that the project needs. Sourced by the commands that need them.

# The fonts are those that conversions match a document's fonts with: Liberation has the metrics of the fonts
# that documents name most, so a conversion gives the same file whether or not the tests have been run.
BUILD_PACKAGES=(
    g++ cmake ninja-build pkgconf
    libfontconfig-dev libfreetype-dev fonts-dejavu-core fonts-liberation
    libxcb-ewmh-dev libxcb-icccm4-dev libxcb-keysyms1-dev libcairo2-dev libgdk-pixbuf-2.0-dev
)
TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    attr
    xvfb openbox xdotool
)
# What tests/excel/readers/check compares our workbooks in.
READER_PACKAGES=(
    libreoffice-calc gnumeric python3-xlrd
)
# What scripts/format and scripts/lint run.
FORMAT_PACKAGES=(clang-format)
LINT_PACKAGES=(clang-tidy)
CI_PACKAGES=(
    git python3 clang libclang-rt-dev "${FORMAT_PACKAGES[@]}" "${LINT_PACKAGES[@]}"
)

# Where apt's account of an install goes; it is shown only when the install fails.
PACKAGES_LOG=$(dirname "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")")/build/packages.log

# Installs those of the named packages that are missing, through sudo unless we are root, and says so in one
# line. Where they cannot be installed from here, says why and what to install instead.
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

    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            cannot_install "${missing[@]}" <<<"Installing them needs root, and there is no sudo here. Run this again \
as root, or have root install sudo and add you to the sudo group, or install them as root:"
            return 1
        fi
        # sudo asks for the password on the terminal, so without one it can do only what needs none.
        if ! (: </dev/tty) 2>/dev/null && ! sudo -n true 2>/dev/null; then
            cannot_install "${missing[@]}" <<<"Installing them needs sudo's password, and there is no terminal to \
ask for it on. Run this again from a terminal, or as root, or install them first:"
            return 1
        fi
        sudo=(sudo)
    fi

    echo "Installing ${missing[*]}" >&2
    mkdir -p "$(dirname "$PACKAGES_LOG")"
    if ! {
        "${sudo[@]}" apt-get update -qq &&
            "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
                "${missing[@]}"
    } >"$PACKAGES_LOG" 2>&1 </dev/null; then
        cat "$PACKAGES_LOG" >&2
        echo "Could not install ${missing[*]}; the log above is in $PACKAGES_LOG." >&2
        return 1
    fi
}

# Says that the named packages are missing, then the reason on standard input, then the command that installs
# them.
cannot_install() {
    local root=
    [ "$(id -u)" -eq 0 ] || ! command -v sudo >/dev/null || root="sudo "
    {
        echo "These packages are missing: $*."
        cat
        echo "    ${root}apt-get install --no-install-recommends $*"
    } >&2
}
