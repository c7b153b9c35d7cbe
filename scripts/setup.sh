#!/usr/bin/env bash
# Installs what building, running and testing Tolvane needs on Debian 12.
# Idempotent: packages already present are not fetched again.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev qt6-tools-dev libgl-dev
  libx11-dev libxi-dev libxext-dev libxcb1-dev
  libwayland-dev wayland-protocols plasma-wayland-protocols qt6-wayland qt6-translations-l10n
  libsndfile1-dev libpulse-dev
  libqt6sql6-sqlite
  xvfb xauth xdotool xclip openbox trayer dbus dbus-x11 x11-utils x11-xserver-utils imagemagick wmctrl
  sox libsox-fmt-mp3 python3 openssl iproute2 binutils procps
  at-spi2-core python3-dbus python3-gi
  pulseaudio pulseaudio-utils
  fonts-dejavu-core fonts-noto-cjk
  sway wtype xwayland jq gettext
  dpkg-dev fakeroot file lintian desktop-file-utils appstream
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "setup: installing ${missing[*]}"
  # Another apt (an unattended upgrade, a second setup) may hold the lock: wait for it.
  lock_wait=(-o DPkg::Lock::Timeout=600)
  $sudo apt-get "${lock_wait[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
