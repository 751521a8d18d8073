#!/usr/bin/env bash
# Sets Tavorel up on a Debian 12 machine, then builds it and does what is asked:
#   outils/preparer.sh            install what is missing and build
#   outils/preparer.sh lancer     ... then start the application
#   outils/preparer.sh tests      ... then run the whole test suite
set -euo pipefail

racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-construire}"
construction="${TAVOREL_CONSTRUCTION:-$racine/build}"

case "$mode" in
  construire|lancer|tests) ;;
  *) echo "usage: $0 [construire|lancer|tests]" >&2; exit 2 ;;
esac

# 1. Debian packages listed in paquets-debian.txt that are not installed yet.
mapfile -t paquets < <(sed -e 's/#.*//' "$racine/paquets-debian.txt" | awk 'NF { print $1 }')
manquants=()
for paquet in "${paquets[@]}"; do
  if ! dpkg-query -W -f='${Status}\n' "$paquet" 2>/dev/null | grep -q '^install ok installed$'; then
    manquants+=("$paquet")
  fi
done
if ((${#manquants[@]} > 0)); then
  echo "Installation des paquets manquants : ${manquants[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -q "${manquants[@]}"
fi

# 2. Configure and build.
cmake -S "$racine" -B "$construction" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$construction" --parallel "$(nproc)"

# 3. What was asked.
case "$mode" in
  lancer)
    exec "$construction/bin/tavorel" ;;
  tests)
    cd "$construction"
    exec ctest --output-on-failure --parallel "$(nproc)" ;;
esac
