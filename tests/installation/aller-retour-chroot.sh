#!/usr/bin/env bash
# The package as a new user meets it, in a clean Debian 12 (minbase, without
# Recommends): apt-get install pulls every dependency, the programs answer,
# remove and purge take the package away and leave the user's documents and
# /opt; and an upgrade from the layout of 2.5.0, in /opt/velarcane, leaves
# nothing there. Needs root, mmdebstrap and Debian's package archive: run on
# demand, as it downloads the system once (kept in build/chroot) and the
# program's dependencies (kept there too):
#
#   VELARCANE_CHROOT=1 ctest -R test_paquet_chroot     # in build/
#   tests/installation/aller-retour-chroot.sh [PAQUET.deb]
set -euo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
echec() { echo "ÉCHEC : $*" >&2; exit 1; }
etape() { echo "== $*"; }
saute() { echo "chroot : $* : test sauté" >&2; exit 77; }

if [ -n "${CTEST_LANCE:-}" ] && [ -z "${VELARCANE_CHROOT:-}" ]; then
  saute "il télécharge un Debian 12 et les dépendances du paquet ; VELARCANE_CHROOT=1 le lance"
fi
[ "$(id -u)" = 0 ] || saute "il faut être root pour créer le chroot"
command -v mmdebstrap > /dev/null || saute "mmdebstrap manque (scripts/setup l'installe)"
version=$("$racine/scripts/version" --paquet)
deb=$(readlink -f "${1:-$racine/build/paquet/velarcane_${version#*:}_$(dpkg --print-architecture).deb}")
[ -f "$deb" ] || echec "paquet introuvable : $deb (scripts/paquet le construit)"

cache=$racine/build/chroot
mkdir -p "$cache/archives/partial"
systeme=$cache/debian12-minbase.tar
if [ ! -f "$systeme" ]; then
  etape "Debian 12 minbase, une fois pour toutes : $systeme"
  debut=$(date +%s)
  # The host's own package sources, whatever mirror or proxy they name.
  sources=/etc/apt/sources.list.d/debian.sources
  [ -f "$sources" ] || sources=/etc/apt/sources.list
  # The name ends in .part: the format must be said, not guessed from it.
  mmdebstrap --quiet --variant=minbase --format=tar bookworm "$systeme.part" "$sources"
  mv "$systeme.part" "$systeme"
  echo "fait en $(( $(date +%s) - debut )) s"
fi

r=$(mktemp -d)
montages=()
nettoie() {
  for m in "${montages[@]}"; do umount "$m" 2>/dev/null || umount -l "$m" || true; done
  rm -rf --one-file-system "$r"
}
trap nettoie EXIT
tar -C "$r" -xf "$systeme"
for m in proc dev; do
  mkdir -p "$r/$m"
done
mount -t proc proc "$r/proc" && montages=("$r/proc" "${montages[@]}")
mount --bind /dev "$r/dev" && montages=("$r/dev" "${montages[@]}")
# The downloaded packages outlive each round trip.
mount --bind "$cache/archives" "$r/var/cache/apt/archives" && montages=("$r/var/cache/apt/archives" "${montages[@]}")
rm -f "$r/etc/apt/apt.conf.d/docker-clean"
cp /etc/resolv.conf "$r/etc/resolv.conf" 2>/dev/null || true
dans() { chroot "$r" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
  DEBIAN_FRONTEND=noninteractive "$@"; }
apt() { dans apt-get -y -q -o APT::Install-Recommends=false -o APT::Keep-Downloaded-Packages=true "$@"; }

documents="/root/Documents/Didizi Orvelia v2"
mkdir -p "$r$documents"
echo "mes tirages" > "$r$documents/garde.FIC"
cp "$deb" "$r/tmp/velarcane.deb"
[ -d "$r/opt" ] || echec "le Debian neuf n'a pas de /opt"

debut=$(date +%s)
apt update > /dev/null

etape "apt-get install ./velarcane.deb (sans Recommends)"
apt install /tmp/velarcane.deb > "$r/tmp/installation.log" 2>&1 || { tail -n 20 "$r/tmp/installation.log"; echec "apt-get install"; }
dans dpkg-query -W -f='${Status} ${Version}\n' velarcane
[ "$(dans velarcane --version)" = "Velarcane $("$racine/scripts/version")" ] || echec "velarcane --version : $(dans velarcane --version 2>&1)"
dans velutil --version
grep -qx 'UninstallString=REG_SZ:/usr/lib/velarcane/unins000' "$r/etc/velarcane/registre.ini" ||
  echec "entrée du registre : $(cat "$r/etc/velarcane/registre.ini")"
[ -e "$r/opt/velarcane" ] && echec "le paquet installe dans /opt"
# Every library the programs link against is there: the Depends are whole.
for b in /usr/lib/velarcane/Velarcane /usr/lib/velarcane/Outils/Velutil /usr/bin/velarcane-textes; do
  ! dans ldd "$b" | grep 'not found' || echec "$b : bibliothèque absente"
done
dans dpkg -L velarcane > "$r/tmp/fichiers"

etape "apt-get remove velarcane"
apt remove velarcane > /dev/null 2>&1 || echec "apt-get remove"
while IFS= read -r f; do
  [ -d "$r$f" ] && ! [ -L "$r$f" ] && continue
  ! [ -e "$r$f" ] && ! [ -L "$r$f" ] || echec "reste après remove : $f"
done < "$r/tmp/fichiers"
[ -d "$r/opt" ] || echec "/opt est parti avec le paquet"
[ -e "$r/usr/lib/velarcane" ] && echec "/usr/lib/velarcane reste"
etape "apt-get purge velarcane"
apt purge velarcane > /dev/null 2>&1 || echec "apt-get purge"
[ -e "$r/etc/velarcane" ] && echec "/etc/velarcane reste après la purge"

etape "mise à jour depuis la 2.5.0, installée dans /opt/velarcane"
ancien=${VELARCANE_PAQUET_ANCIEN:-}
if [ -z "$ancien" ]; then
  # The 2.5.0 layout, made from this package: the program folder in
  # /opt/velarcane with everything it reads, the launchers and the registry
  # entry pointing there, at a version just before 2.5.0.
  a=$(mktemp -d)
  dpkg-deb -R "$deb" "$a/x"
  mkdir -p "$a/x/opt"
  cp -rL "$a/x/usr/lib/velarcane" "$a/x/opt/velarcane"
  rm -rf "$a/x/usr/lib/velarcane" "$a/x/usr/share/velarcane/BMP" "$a/x/usr/share/velarcane/icones" \
         "$a/x/usr/share/velarcane/"*.Ryy "$a/x/usr/share/velarcane/ManuelTarots.pdf" "$a/x/usr/lib" "$a/x/DEBIAN/md5sums"
  ln -sf /opt/velarcane/Velarcane "$a/x/usr/bin/velarcane"
  ln -sf /opt/velarcane/Outils/Velutil "$a/x/usr/bin/velutil"
  sed -i 's#/usr/lib/velarcane#/opt/velarcane#g' "$a/x/DEBIAN/postinst" "$a/x/opt/velarcane/unins000"
  sed -i "s/^Version: .*/Version: 2.5.0~opt/" "$a/x/DEBIAN/control"
  dpkg-deb --root-owner-group -Zgzip -b "$a/x" "$r/tmp/ancien.deb" > /dev/null
  rm -rf "$a"
else
  cp "$ancien" "$r/tmp/ancien.deb"
fi
apt install /tmp/ancien.deb > /dev/null 2>&1 || echec "installation de l'ancien paquet"
[ -x "$r/opt/velarcane/Velarcane" ] || echec "l'ancien paquet n'est pas dans /opt/velarcane"
# dpkg, since the 2.5.0 there is may carry this very version number.
dans dpkg -i /tmp/velarcane.deb > /dev/null 2>&1 || echec "mise à jour"
[ -e "$r/opt/velarcane" ] && echec "restes dans /opt après la mise à jour : $(find "$r/opt/velarcane" | head)"
[ -d "$r/opt" ] || echec "/opt est parti avec l'ancien paquet"
grep -qx 'UninstallString=REG_SZ:/usr/lib/velarcane/unins000' "$r/etc/velarcane/registre.ini" ||
  echec "l'entrée du registre nomme encore l'ancien dossier"
grep -qx "DisplayVersion=REG_SZ:$("$racine/scripts/version")" "$r/etc/velarcane/registre.ini" ||
  echec "l'entrée du registre garde l'ancienne version"
[ "$(readlink -f "$r/usr/bin/velarcane")" = "$r/usr/lib/velarcane/Velarcane" ] || echec "lanceur après la mise à jour"
dans velarcane --version > /dev/null || echec "velarcane après la mise à jour"
apt purge velarcane > /dev/null 2>&1 || echec "purge après la mise à jour"
[ -e "$r/etc/velarcane" ] && echec "/etc/velarcane reste"

[ "$(cat "$r$documents/garde.FIC")" = "mes tirages" ] || echec "les documents de l'utilisateur sont touchés"
echo "aller-retour dans le chroot en $(( $(date +%s) - debut )) s : installé, lancé, retiré, purgé, mis à jour depuis /opt ; documents intacts"
echo "chroot : 1 passed, 0 failed"
