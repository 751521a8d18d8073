#!/usr/bin/env bash
# Checks that Tavorel builds and passes its tests on a fresh Debian system, as a new user would
# find it: a minimal Debian made with debootstrap, a clean clone of a branch inside, then the
# README's test command (outils/preparer.sh tests), then its first command (outils/preparer.sh
# lancer) under a virtual screen, whose picture is kept. Prints the results and the duration.
#
#   sudo outils/verifier_debian.sh bookworm|trixie [directory] [branch]
#
# The system is made in directory/<release> (default directory: /var/tmp/tavorel-debian),
# replacing an earlier one; it is kept afterwards, with the log of the run beside it.
# Needs root and debootstrap. Takes tens of minutes: not part of the CI run.
set -euo pipefail

version="${1:-}"
case "$version" in
  bookworm|trixie) ;;
  *) echo "usage: $0 bookworm|trixie [directory] [branch]" >&2; exit 2 ;;
esac
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dossier="${2:-/var/tmp/tavorel-debian}"
branche="${3:-$(git -C "$racine" rev-parse --abbrev-ref HEAD)}"
systeme="$dossier/$version"
journal="$dossier/$version.log"

if [ "$(id -u)" -ne 0 ]; then echo "Il faut être root (debootstrap, chroot, mount)." >&2; exit 1; fi
command -v debootstrap >/dev/null || { echo "debootstrap n'est pas installé." >&2; exit 1; }

# The machine's own Debian mirror (deb822 sources first, then sources.list), else Debian's.
miroir="$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)"
if [ -z "$miroir" ]; then
  miroir="$(awk '$1 == "deb" && $2 !~ /security/ { print ($2 ~ /^\[/ ? $3 : $2); exit }' /etc/apt/sources.list 2>/dev/null || true)"
fi
miroir="${miroir:-http://deb.debian.org/debian}"

points=(proc sys dev dev/pts dev/shm)
demonter() {
  local i
  for ((i = ${#points[@]} - 1; i >= 0; i--)); do
    if mountpoint -q "$systeme/${points[i]}"; then umount -l "$systeme/${points[i]}" || true; fi
  done
}
trap demonter EXIT

mkdir -p "$dossier"
if [ -e "$systeme" ]; then
  demonter
  if grep -q " $systeme/" /proc/mounts; then
    echo "Des systèmes de fichiers sont encore montés sous $systeme : rien n'est effacé." >&2
    exit 1
  fi
  rm -rf --one-file-system "$systeme"
fi

debut=$(date +%s)
etape() { echo "== $(date +%T) $*" | tee -a "$journal"; }
: > "$journal"
etape "debootstrap --variant=minbase $version ($miroir)"
debootstrap --variant=minbase "$version" "$systeme" "$miroir" >> "$journal" 2>&1

etape "clone de la branche $branche"
git clone --quiet --branch "$branche" --single-branch "$racine" "$systeme/root/tavorel" >> "$journal" 2>&1
cp /etc/resolv.conf "$systeme/etc/resolv.conf"
mount -t proc proc "$systeme/proc"
mount --rbind /sys "$systeme/sys"
mount --bind /dev "$systeme/dev"
mount --bind /dev/pts "$systeme/dev/pts"
mount -t tmpfs -o mode=1777 shm "$systeme/dev/shm"

dans_le_systeme() {
  chroot "$systeme" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

etape "bash outils/preparer.sh tests"
resultat_tests=0
dans_le_systeme bash -c 'cd /root/tavorel && bash outils/preparer.sh tests' >> "$journal" 2>&1 || resultat_tests=$?
sed -n '/% tests passed/,$p' "$journal" | head -40
etape "tests : code de sortie $resultat_tests"

# The first command of the README under a virtual screen: once the program runs and has had
# time to draw its window, the screen is photographed.
etape "bash outils/preparer.sh lancer"
cat > "$systeme/root/lancer.sh" <<'FIN'
cd /root/tavorel
bash outils/preparer.sh lancer > /root/lancer.log 2>&1 &
programme=$!
for _ in $(seq 600); do
  [ "$(cat /proc/$programme/comm 2>/dev/null)" = tavorel ] && break
  kill -0 $programme 2>/dev/null || break
  sleep 1
done
sleep 15
import -window root /root/demarrage.png
if [ "$(cat /proc/$programme/comm 2>/dev/null)" = tavorel ]; then echo "le programme a démarré"; else echo "le programme n'a pas démarré"; fi
kill $programme 2>/dev/null
wait
FIN
dans_le_systeme xvfb-run -a -s "-screen 0 1400x950x24" bash /root/lancer.sh 2>&1 | tee -a "$journal" | grep 'programme' || true
cp "$systeme/root/demarrage.png" "$dossier/$version-demarrage.png" 2>/dev/null || true
etape "fenêtre : $dossier/$version-demarrage.png"

fin=$(date +%s)
duree=$((fin - debut))
etape "durée : $((duree / 60)) min $((duree % 60)) s ; tests : $([ "$resultat_tests" -eq 0 ] && echo réussis || echo "en échec ($resultat_tests)")"
exit "$resultat_tests"
