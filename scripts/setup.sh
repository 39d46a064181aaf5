#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12; does nothing when all is there.
set -euo pipefail

native_pkgs=(cmake ninja-build g++ make pkg-config libgtest-dev libgmock-dev googletest libbenchmark-dev
             binutils python3)
cross_pkgs=(g++-mingw-w64-i686 mingw-w64-i686-dev binutils-mingw-w64-i686
            g++-mingw-w64-x86-64 mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 doctest-dev
            lld llvm clang)
wine_pkgs=(wine wine32:i386 wine64 libgl1:i386 libglx-mesa0:i386 libgl1-mesa-dri:i386 libasound2:i386
           libgl1 libglx-mesa0 libgl1-mesa-dri libasound2
           libasound2-plugins:i386 libasound2-plugins xvfb xauth x11-utils imagemagick
           gnuplot-nox)
# The bindings' probes and checks: Rust with its Windows standard libraries,
# Go, Free Pascal with its sources (the Windows units are built from them),
# Mono's C# compiler and runtime.
binding_pkgs=(rustc libstd-rust-dev-windows libstd-rust-dev-windows:i386 golang-go
              fp-compiler fp-units-rtl fpc-source-3.2.2 mono-mcs mono-runtime)

missing=()
have_i386=0
dpkg --print-foreign-architectures 2>/dev/null | grep -qx i386 && have_i386=1
for p in "${native_pkgs[@]}" "${cross_pkgs[@]}" "${wine_pkgs[@]}" "${binding_pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ "$have_i386" = 1 ] && [ "${#missing[@]}" = 0 ]; then
  exit 0
fi

if [ "$(id -u)" != 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  [ "$have_i386" = 1 ] || echo "The i386 architecture is not enabled." >&2
  echo "Run as root:  sudo $0" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
[ "$have_i386" = 1 ] || dpkg --add-architecture i386
echo "Installing: ${missing[*]}"
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
