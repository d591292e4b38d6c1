#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Idempotent and non-interactive; run as root on Debian 12.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config mold
  libgtest-dev libgmock-dev libbenchmark-dev
  libspdlog-dev libfmt-dev rapidjson-dev
  nlohmann-json3-dev
  libsqlite3-dev sqlite3
  python3 python3-numpy python3-scipy locales tzdata
  libxerces-c-dev libxml2-utils
  dcmtk libdcmtk-dev libcharls-dev libjpeg62-turbo-dev libopenjp2-7-dev zlib1g-dev
  # libfiu's preloads and control: the tests and the storage service's soak
  # fail the machine's calls through them.
  libfiu-dev fiu-utils
  libjpeg-turbo-progs libturbojpeg0-dev
  qtbase5-dev
  libqt5svg5-dev
  libqt5charts5-dev
  qttools5-dev
  libswscale-dev
  iproute2
  libx11-dev xvfb
  libxcb1-dev qttools5-dev-tools
  libxi-dev libxtst-dev
  libxkbcommon-dev
  libmuparser-dev
  libpolyclipping-dev python3-shapely
  liblua5.3-dev 7zip
  libpixman-1-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-urw-base35 fonts-wqy-microhei
  libcairo2-dev libpango1.0-dev
  fonts-dejavu-core fonts-urw-base35 fonts-wqy-zenhei
  fonts-roboto
  libcairo2-dev python3-cairo
  ffmpeg
  libicu-dev unicode-cldr-core tzdata
  libfreetype-dev python3-fonttools python3-freetype
  sox libsoxr-dev
  libpulse-dev pulseaudio pulseaudio-utils
  ntpsec-ntpdig
  wpasupplicant
  libpng-dev libtiff-dev libtiff-tools libgif-dev python3-pil
  libssl-dev openssl
  libmupdf-dev libharfbuzz-dev libjbig2dec0-dev libmujs-dev libgumbo-dev poppler-utils
  liblog4cxx-dev
  libegl-dev libgl-dev libegl1 libegl-mesa0 libgl1-mesa-dri
  python3-pydicom python3-passlib
  libcrypt-dev
  xorriso genisoimage udftools
  libboost-graph-dev libtbb-dev
  libcups2-dev cups-ipp-utils dbus-daemon
  unrtf libreoffice-writer-nogui
  fop mupdf-tools
  default-jdk-headless
  libzip-dev libreoffice-impress-nogui
  clang libclang-rt-14-dev libomp-14-dev
  # llvm-symbolizer: the sanitizers name functions through it, and the leak
  # suppressions of the tests match those names.
  llvm-14
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages (${missing[*]}); run as root" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
