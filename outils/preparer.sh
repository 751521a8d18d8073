#!/usr/bin/env bash
# Sets Tavorel up on a Debian 12 or Debian 13 machine, then builds it and does what is asked:
#   outils/preparer.sh            install what is missing and build
#   outils/preparer.sh lancer     ... then start the application
#   outils/preparer.sh tests      ... then run the whole test suite
#   outils/preparer.sh paquets    only install what is missing (outils/paquet.sh builds itself)
set -euo pipefail

racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-construire}"
construction="${TAVOREL_CONSTRUCTION:-$racine/build}"

case "$mode" in
  construire|lancer|tests|paquets) ;;
  *) echo "usage: $0 [construire|lancer|tests|paquets]" >&2; exit 2 ;;
esac

# 1. Debian packages of the two lists that are not installed yet. A line names one package, or
#    alternatives "a | b" (the first one the release has is taken), and ends with "?" when the
#    package is only installed where the release has it.
mapfile -t entrees < <(cat "$racine/paquets-debian-execution.txt" "$racine/paquets-debian-construction.txt" \
  | sed -e 's/#.*//' -e 's/[[:space:]]\+/ /g' -e 's/^ //' -e 's/ $//' | awk 'NF')

installe() {
  dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | grep -q '^install ok installed$'
}
# The first alternative of an entry that apt can install, from the package lists apt has now.
candidat() {
  local alternative
  for alternative in $(tr '|?' '  ' <<<"$1"); do
    case "$(apt-cache policy "$alternative" 2>/dev/null | awk '/Candidate:/ { print $2 }')" in
      ''|'(none)') ;;
      *) echo "$alternative"; return 0 ;;
    esac
  done
  return 1
}

a_resoudre=()
for entree in "${entrees[@]}"; do
  present=non
  for alternative in $(tr '|?' '  ' <<<"$entree"); do
    if installe "$alternative"; then present=oui; break; fi
  done
  [ "$present" = oui ] || a_resoudre+=("$entree")
done

if ((${#a_resoudre[@]} > 0)); then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  # Optional packages alone do not call for a refresh of apt's lists on each run.
  obligatoires=0
  for entree in "${a_resoudre[@]}"; do
    [[ "$entree" == *'?' ]] || obligatoires=$((obligatoires + 1))
  done
  if ((obligatoires > 0)); then
    "${sudo_cmd[@]}" apt-get update -qq
  fi
  manquants=()
  introuvables=()
  for entree in "${a_resoudre[@]}"; do
    if paquet="$(candidat "$entree")"; then
      manquants+=("$paquet")
    elif [[ "$entree" == *'?' ]]; then
      nom="${entree%\?}"
      echo "Paquet absent de cette version de Debian, ignoré : ${nom% }"
    else
      introuvables+=("$entree")
    fi
  done
  if ((${#introuvables[@]} > 0)); then
    printf 'Aucun paquet installable pour : %s\n' "${introuvables[@]}" >&2
    exit 1
  fi
  if ((${#manquants[@]} > 0)); then
    echo "Installation des paquets manquants : ${manquants[*]}"
    "${sudo_cmd[@]}" apt-get install -y -q "${manquants[@]}"
  fi
fi

[ "$mode" = paquets ] && exit 0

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
