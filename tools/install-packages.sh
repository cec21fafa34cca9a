#!/usr/bin/env bash
# Installs the Debian packages that building and testing need and that this machine lacks:
# the compiler and CMake, GoogleTest, and the libraries of the field (ERFA for precession,
# CLI11 for the command line, zlib for gzipped element files; pybind11, Python's headers,
# numpy and pytest for the Python module and its tests). Installs nothing when all
# are there; uses sudo when not run as root.
set -euo pipefail

packages=(cmake g++ make libgtest-dev liberfa-dev libcli11-dev zlib1g-dev pkgconf libcairo2-dev
          fonts-dejavu-core pybind11-dev python3-dev python3-numpy python3-pytest tzdata
          gnuplot-nox python3-pil "$@")
missing=()
# The tests of the planets from JPL's DE405 (optional for the programs): the table, casacore's
# reader of it and the Swiss Ephemeris to hold them against.
packages+=(casacore-data-jpl-de405 python3-casacore libswe2.0 swe-basic-data)
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
$sudo_cmd apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
