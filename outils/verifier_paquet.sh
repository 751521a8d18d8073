#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks Tavorel's Debian package as a teacher's machine gets it: the package is built on a
# fresh minimal Debian of the release (outils/paquet.sh in a clean clone of a branch), then
# installed with apt-get on another fresh minimal Debian, where the installed program is
# started and a sheet is rendered by the installed renderers. Prints the results and the
# durations.
#
#   sudo outils/verifier_paquet.sh bookworm|trixie [directory] [branch] [package.deb banc_rendu_pdf]
#
# With a package and a banc_rendu_pdf built for that release (outils/paquet.sh, then the
# benchmark in the same build tree), the build step is skipped. With TAVOREL_REPRENDRE=1, the
# build system of an earlier run is kept (its packages installed) and its clone brought to the
# branch's last commit. The systems are made in
# directory/<release>-construction and directory/<release>-installation (default directory:
# /var/tmp/tavorel-paquet), replacing earlier ones; the log, the sheets and their pictures are
# kept in directory/<release>-resultats. Needs root and debootstrap; takes tens of minutes.
set -euo pipefail

version="${1:-}"
case "$version" in
  bookworm|trixie) ;;
  *) echo "usage: $0 bookworm|trixie [directory] [branch] [package.deb banc_rendu_pdf]" >&2; exit 2 ;;
esac
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dossier="${2:-/var/tmp/tavorel-paquet}"
branche="${3:-$(git -C "$racine" rev-parse --abbrev-ref HEAD)}"
paquet_donne="${4:-}"
banc_donne="${5:-}"
resultats="$dossier/$version-resultats"
journal="$resultats/journal.log"

if [ "$(id -u)" -ne 0 ]; then echo "Il faut être root (debootstrap, chroot, mount)." >&2; exit 1; fi
command -v debootstrap >/dev/null || { echo "debootstrap n'est pas installé." >&2; exit 1; }
if [ -n "$paquet_donne" ]; then
  paquet_donne="$(realpath "$paquet_donne")"
  banc_donne="$(realpath "${banc_donne:?il faut aussi banc_rendu_pdf}")"
fi
miroir="http://deb.debian.org/debian"

points=(proc sys dev dev/pts dev/shm)
systemes=()
demonter() {
  local systeme i
  for systeme in "${systemes[@]}"; do
    for ((i = ${#points[@]} - 1; i >= 0; i--)); do
      if mountpoint -q "$systeme/${points[i]}"; then umount -l "$systeme/${points[i]}" || true; fi
    done
  done
}
trap demonter EXIT

etape() { echo "== $(date +%T) $*" | tee -a "$journal"; }
monter() {
  local systeme="$1"
  systemes+=("$systeme")
  mount -t proc proc "$systeme/proc"
  mount --rbind /sys "$systeme/sys"
  mount --bind /dev "$systeme/dev"
  mount --bind /dev/pts "$systeme/dev/pts"
  mount -t tmpfs -o mode=1777 shm "$systeme/dev/shm"
}
# A fresh minimal Debian in `systeme`, with the kernel's file systems mounted.
faire_systeme() {
  local systeme="$1"
  if [ -e "$systeme" ]; then
    if grep -q " $systeme/" /proc/mounts; then
      echo "Des systèmes de fichiers sont encore montés sous $systeme : rien n'est effacé." >&2
      exit 1
    fi
    rm -rf --one-file-system "$systeme"
  fi
  debootstrap --variant=minbase "$version" "$systeme" "$miroir" >> "$journal" 2>&1
  cp /etc/resolv.conf "$systeme/etc/resolv.conf"
  monter "$systeme"
}
dans() {
  local systeme="$1"
  shift
  chroot "$systeme" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
chrono() { date +%s; }
duree() { local d=$(($(chrono) - $1)); echo "$((d / 60)) min $((d % 60)) s"; }

mkdir -p "$dossier"
rm -rf "$resultats"
mkdir -p "$resultats"
: > "$journal"
debut=$(chrono)

# 1. The package and the benchmark that renders a sheet, built on the release itself.
if [ -z "$paquet_donne" ]; then
  construction="$dossier/$version-construction"
  t=$(chrono)
  if [ "${TAVOREL_REPRENDRE:-}" = 1 ] && [ -d "$construction/root/tavorel/.git" ]; then
    etape "construction : le système de la fois précédente, à la branche $branche"
    if grep -q " $construction/" /proc/mounts; then
      echo "Des systèmes de fichiers sont encore montés sous $construction." >&2
      exit 1
    fi
    git -C "$construction/root/tavorel" fetch --quiet origin "$branche" >> "$journal" 2>&1
    git -C "$construction/root/tavorel" reset --quiet --hard FETCH_HEAD >> "$journal" 2>&1
    monter "$construction"
  else
    etape "construction : debootstrap --variant=minbase $version ($miroir)"
    faire_systeme "$construction"
    etape "clone de la branche $branche"
    git clone --quiet --branch "$branche" --single-branch "$racine" "$construction/root/tavorel" >> "$journal" 2>&1
  fi
  etape "commit $(git -C "$construction/root/tavorel" log --oneline -1)"
  etape "bash outils/paquet.sh"
  dans "$construction" bash -c 'cd /root/tavorel && bash outils/paquet.sh /root/sortie' >> "$journal" 2>&1
  etape "banc_rendu_pdf dans le même arbre"
  dans "$construction" bash -c 'cd /root/tavorel && cmake -S . -B build-paquet -DTAVOREL_BANCS=ON >/dev/null \
    && cmake --build build-paquet --parallel "$(nproc)" --target banc_rendu_pdf' >> "$journal" 2>&1
  cp "$construction"/root/sortie/tavorel_*.deb "$resultats/"
  cp "$construction/root/tavorel/build-paquet/bin/banc_rendu_pdf" "$resultats/"
  sed -n '/^== lintian/,$p' "$journal" | tee "$resultats/lintian.txt"
  etape "paquet construit en $(duree "$t")"
else
  cp "$paquet_donne" "$resultats/"
  cp "$banc_donne" "$resultats/banc_rendu_pdf"
fi
paquet="$(ls "$resultats"/tavorel_*.deb)"

# 2. A fresh system, where the package is installed as a teacher installs it.
installation="$dossier/$version-installation"
t=$(chrono)
etape "installation : debootstrap --variant=minbase $version"
faire_systeme "$installation"
cp "$paquet" "$installation/root/"
etape "apt-get install ./$(basename "$paquet")"
t_apt=$(chrono)
dans "$installation" apt-get update -q >> "$journal" 2>&1
dans "$installation" apt-get install -y -q "./root/$(basename "$paquet")" >> "$journal" 2>&1
etape "installé en $(duree "$t_apt") ; $(dans "$installation" dpkg-query -W -f='${Version} ${Status}' tavorel)"
dans "$installation" bash -c 'command -v wkhtmltopdf || echo "wkhtmltopdf absent"' | tee -a "$journal"

# 3. The installed program, run by a teacher's account.
dans "$installation" useradd -m prof
cat > "$installation/home/prof/essai.sh" <<'FIN'
set -u
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/prof-runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
cd "$HOME"
echo "-- tavorel --version"
tavorel --version; echo "code de sortie $?"
echo "-- tavorel --help (premières lignes)"
tavorel --help | head -3
echo "-- tavorel (démarrage)"
tavorel > demarrage.out 2>&1 &
programme=$!
sleep 20
if kill -0 $programme 2>/dev/null; then echo "le programme tourne"; else echo "le programme s'est arrêté"; fi
head -2 "$HOME/.tavo/data_imprime_log_tavo.log" 2>/dev/null || echo "pas de journal"
head -2 demarrage.out
echo "-- second tavorel pendant que le premier tourne, avec un fichier"
echo "pas une séquence" > essai.tvsq
timeout 30 tavorel essai.tvsq; echo "code de sortie $? (attendu : 0, le fichier est confié au premier)"
sleep 2
if kill -0 $programme 2>/dev/null; then echo "le premier tourne toujours"; fi
kill $programme; wait $programme 2>/dev/null
echo "-- tavorel-liste : une liste lue à part, puis un classeur endommagé"
tavorel-liste --version; echo "code de sortie $?"
printf 'Nom;Prénom;Classe\nDUPONT;Hugo;5A\n' > liste.csv
tavorel-liste -- liste.csv | od -A d -c | tail -1; echo "code de sortie ${PIPESTATUS[0]} (attendu : 0)"
printf '\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1' > classeur.xls
tavorel-liste -- classeur.xls > /dev/null; echo "code de sortie $? (attendu : 0, le refus dans les cellules)"
echo "-- une fiche rendue par les moteurs installés (banc_rendu_pdf)"
mkdir -p essai/bin rendu
ln -sf /usr/share essai/share
cp /root/banc_rendu_pdf essai/bin/ 2>/dev/null || true
timeout 600 essai/bin/banc_rendu_pdf 1 "$HOME/rendu"; echo "code de sortie $?"
for pdf in $(find rendu -name '*.pdf' | sort); do
  echo "$pdf : $(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }') page(s)"
done
FIN
cp "$resultats/banc_rendu_pdf" "$installation/home/prof/banc_rendu_pdf"
sed -i 's#/root/banc_rendu_pdf#/home/prof/banc_rendu_pdf#' "$installation/home/prof/essai.sh"
dans "$installation" chown -R prof:prof /home/prof
etape "essais du programme installé"
t_essai=$(chrono)
chroot --userspec=prof:prof "$installation" /usr/bin/env -i HOME=/home/prof LANG=C.UTF-8 \
  PATH=/usr/local/bin:/usr/bin:/bin bash /home/prof/essai.sh 2>&1 | tee -a "$journal" | tee "$resultats/essais.txt"
etape "essais en $(duree "$t_essai")"
for pdf in $(cd "$installation/home/prof" && find rendu -name '*.pdf' | sort); do
  nom="$(echo "$pdf" | tr '/' '_')"
  cp "$installation/home/prof/$pdf" "$resultats/$nom"
  dans "$installation" pdftoppm -png -r 50 -f 1 -l 1 "/home/prof/$pdf" "/home/prof/apercu" \
    && cp "$installation"/home/prof/apercu*.png "$resultats/${nom%.pdf}.png" && rm -f "$installation"/home/prof/apercu*.png
done
etape "installation et essais en $(duree "$t") ; en tout $(duree "$debut")"
