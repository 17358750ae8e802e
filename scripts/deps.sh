#!/usr/bin/env bash
# Installs the Debian packages that building, testing and benchmarking need, when any is missing.
# Sourced by the other scripts; quiet when everything is already there.
set -euo pipefail

hue_packages=(
  g++ cmake ninja-build
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libqt6svg6 qt6-image-formats-plugins
  fonts-dejavu-core
  xvfb xauth libx11-dev libxtst-dev dbus-daemon
  openbox wmctrl x11-utils
  libbenchmark-dev
  clang libclang-rt-14-dev lld
  desktop-file-utils appstream dpkg-dev shared-mime-info lintian groff-base
)

hue_install_missing() {
  local missing=()
  local pkg
  for pkg in "${hue_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "==> installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

hue_install_missing
