#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Tavorel's Debian package for the Debian release of this machine, then checks it:
#
#   outils/paquet.sh [directory]
#
# Installs what building needs (outils/preparer.sh paquets), builds a Release with Debian's
# hardening flags in build-paquet/ (or $TAVOREL_CONSTRUCTION_PAQUET), makes the package with
# CPack into `directory` (default: the source tree's root), checks that its Depends cover every
# library of paquets-debian-execution.txt, and runs lintian, whose errors fail the script.
# The package's name says its release: tavorel_<version>-1~deb12_amd64.deb on Debian 12. It
# installs with: sudo apt-get install ./tavorel_*.deb
set -euo pipefail

racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sortie="$(mkdir -p "${1:-$racine}" && cd "${1:-$racine}" && pwd)"
construction="${TAVOREL_CONSTRUCTION_PAQUET:-$racine/build-paquet}"

bash "$racine/outils/preparer.sh" paquets

# Debian's build flags, hardening included (as a package of the archive is built).
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
options=()
if command -v ccache >/dev/null; then options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
# CMake reads no CPPFLAGS (the fortified functions are asked for there), and keeps the flags of
# its first run: both are given each time.
cmake -S "$racine" -B "$construction" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
  -DTAVOREL_TESTS=OFF -DTAVOREL_BANCS=OFF -DTAVOREL_FUZZ=OFF -DTAVOREL_PAQUET=ON "${options[@]}"
cmake --build "$construction" --parallel "$(nproc)"
rm -f "$construction"/tavorel_*.deb
(cd "$construction" && cpack -G DEB)
paquet="$(ls "$construction"/tavorel_*.deb)"
cp "$paquet" "$sortie/"
paquet="$sortie/$(basename "$paquet")"

# Every library the program needs is among the package's dependencies (dpkg-shlibdeps found
# them in the programs): one alternative of each entry.
depend="$(dpkg-deb -f "$paquet" Depends)"
manque=0
while read -r entree; do
  trouve=non
  for nom in $(tr '|' ' ' <<<"$entree"); do
    if grep -Eq "(^|[ ,|])$nom( |,|$)" <<<"$depend"; then trouve=oui; fi
  done
  if [ "$trouve" = non ]; then echo "Dépendance absente du paquet : $entree" >&2; manque=1; fi
done < <(sed -e 's/#.*//' "$racine/paquets-debian-execution.txt" | grep -v '?' \
  | sed -e 's/[[:space:]]\+/ /g' -e 's/^ //' -e 's/ $//' | grep '^lib' || true)
[ "$manque" -eq 0 ] || exit 1

echo "Paquet : $paquet"
dpkg-deb -I "$paquet" | sed -n '/Package:/,$p'
echo "== lintian"
lintian --info --display-info "$paquet"
