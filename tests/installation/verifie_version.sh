#!/usr/bin/env bash
# One version everywhere. A copy of the sources gets a new changelog entry:
# the registry entry, the man pages and the metainfo must all carry its
# version and date and nothing of the old ones. Then the programs of this
# build: "--version" gives the changelog's version, and "--help" and
# "--version" answer without a display, as in a bare terminal.
set -euo pipefail
racine=$1
programme=$2
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

ancienne=$("$racine/scripts/version")
ancienne_date=$("$racine/scripts/version" --date)
mkdir -p "$t/copie/scripts" "$t/copie/debian/man"
cp "$racine"/scripts/{version,assemble,registre.sh} "$t/copie/scripts/"
cp "$racine"/debian/man/*.1 "$t/copie/debian/man/"
cp "$racine"/debian/fr.solvane.velarcane.metainfo.xml "$t/copie/debian/"
{
  printf 'velarcane (1:9.8.7-2) unstable; urgency=medium\n\n  * Essai.\n\n'
  printf ' -- Solvane <velarcane@solvane.fr>  Wed, 03 Mar 2027 23:30:00 -0200\n\n'
  cat "$racine/debian/changelog"
} > "$t/copie/debian/changelog"

[ "$("$t/copie/scripts/version")" = 9.8.7 ] || echec "version lue : $("$t/copie/scripts/version")"
# The date is the entry's own day in UTC: 23:30 at -02:00 is the next day.
[ "$("$t/copie/scripts/version" --date)" = 2027-03-04 ] || echec "date lue : $("$t/copie/scripts/version" --date)"

# The registry entry that installe, unins000 and the maintainer scripts write.
(
  eval "$("$t/copie/scripts/assemble" "$t/copie/scripts/registre.sh")"
  ecrit_entree "$t/registre.ini" /usr/lib/velarcane/unins000
)
grep -qx 'DisplayVersion=REG_SZ:9.8.7' "$t/registre.ini" || echec "entrée du registre : $(cat "$t/registre.ini")"

for f in debian/man/velarcane.1 debian/man/velutil.1 debian/man/velarcane-textes.1 \
         debian/fr.solvane.velarcane.metainfo.xml; do
  "$t/copie/scripts/assemble" "$t/copie/$f" > "$t/page"
  grep -q '9\.8\.7' "$t/page" || echec "$f ne porte pas la nouvelle version"
  grep -q '2027-03-04' "$t/page" || echec "$f ne porte pas la nouvelle date"
  ! grep -qF -e "$ancienne" -e "$ancienne_date" -e '@VERSION@' -e '@DATE@' "$t/page" ||
    echec "$f garde l'ancienne version ou un repère : $(grep -F -e "$ancienne" -e "$ancienne_date" -e @ "$t/page")"
done
grep -q '<release version="9.8.7" date="2027-03-04"/>' < <("$t/copie/scripts/assemble" \
  "$t/copie/debian/fr.solvane.velarcane.metainfo.xml") || echec "metainfo : <release> faux"

# The manual takes the version from the build: none written by hand.
! grep -nF -e "$ancienne" -e "_amd64.deb" "$racine/data/manuel/manuel.html" ||
  echec "data/manuel/manuel.html écrit la version à la main"

# The built programs, with no display at all: a window would fail to start.
for cas in "Velarcane|Velarcane $ancienne|Usage : velarcane " \
           "Outils/Velutil|Velutil (Velarcane $ancienne)|Usage : velutil "; do
  IFS='|' read -r binaire version usage <<< "$cas"
  for option in --version -V; do
    sortie=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$programme/$binaire" "$option") ||
      echec "$binaire $option : statut $?"
    [ "$sortie" = "$version" ] || echec "$binaire $option : « $sortie » au lieu de « $version »"
  done
  for option in --help -h; do
    sortie=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$programme/$binaire" "$option") ||
      echec "$binaire $option : statut $?"
    case "$sortie" in
      "$usage"*--version*) ;;
      *) echec "$binaire $option : usage inattendu : $sortie" ;;
    esac
  done
done
echo "version : $ancienne partout"
