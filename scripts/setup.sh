#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those that are missing).
# zlib1g-dev: the report tests unzip the workbooks they write.
# libminizip-dev: the export copies the workbook's package to set its number texts down.
# clang-format: a test checks that the code follows .clang-format.
# locales: the report tests write a workbook under a decimal-comma locale (de_DE.UTF-8),
# generated below when the system lacks it.
set -euo pipefail
packages=(cmake g++ make pkg-config ccache qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite
          libqt6opengl6-dev libxlsxwriter-dev libminizip-dev libsodium-dev fonts-liberation fonts-liberation2
          fonts-dejavu-core xdg-utils zlib1g-dev libsqlite3-dev clang-format locales)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
