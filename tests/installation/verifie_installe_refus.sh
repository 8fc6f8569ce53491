#!/usr/bin/env bash
# scripts/installe refuses before copying anything when a destination cannot
# be written (French advice naming PREFIX, REGISTRE, APPLICATIONS), when the
# package is installed, or when a target belongs to a package; its unins000
# refuses to remove a file a package owns. dpkg and dpkg-query are
# stand-ins, so nothing of the system is ever at stake.
set -euo pipefail
installe=$1
t=$(mktemp -d)
chmod 755 "$t"
trap 'rm -rf "$t"' EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

# A small program folder: what installe copies, in one copy each.
source="$t/source"
mkdir -p "$source/Outils" "$source/BMP" "$source/icones"
for f in Velarcane Outils/Velutil BMP/TARO01.Bmp BMP/TARO01@2x.png icones/velarcane-48.png ManuelTarots.pdf \
         TarLecon.Ryy; do
  echo "$f" > "$source/$f"
done
chmod 755 "$source/Velarcane" "$source/Outils/Velutil"

# dpkg -S answers "PAQUET: CHEMIN" for the one file named in $PROPRIETE
# ("PAQUET|CHEMIN"); dpkg-query says velarcane is installed when
# $PAQUET_INSTALLE is set.
mkdir "$t/bin"
cat > "$t/bin/dpkg" <<'FIN'
#!/bin/sh
[ "$1" = -S ] || exit 2
shift; [ "$1" = -- ] && shift
statut=0
for f in "$@"; do
  if [ -n "${PROPRIETE:-}" ] && [ "$f" = "${PROPRIETE#*|}" ]; then echo "${PROPRIETE%%|*}: $f"
  else echo "dpkg-query: no path found matching pattern $f" >&2; statut=1; fi
done
exit $statut
FIN
cat > "$t/bin/dpkg-query" <<'FIN'
#!/bin/sh
[ -n "${PAQUET_INSTALLE:-}" ] && { echo 'install ok installed'; exit 0; }
exit 1
FIN
chmod 755 "$t/bin/dpkg" "$t/bin/dpkg-query"
export PATH="$t/bin:$PATH" SOURCE_PROGRAMME="$source"

u="$t/utilisateur"
mkdir -p "$u/apps"
echo "à moi" > "$u/apps/autre.desktop"
echo "pas un dossier" > "$t/fichier"
lance() {  # lance VARIABLES... : installe's status, its messages in $t/erreurs
  set +e
  env "$@" "$installe" > "$t/sortie" 2> "$t/erreurs"
  statut=$?
  set -e
}
reglages=(PREFIX="$u/velarcane" REGISTRE="$u/conf/registre.ini" APPLICATIONS="$u/apps")

# Refusals: what is set, what the message must hold.
cas=(
  "PAQUET_INSTALLE=1|apt-get remove velarcane"
  "PROPRIETE=autre-paquet|$u/apps/velarcane.desktop|appartient au paquet autre-paquet"
  "APPLICATIONS=$t/fichier/applications|impossible d'écrire dans $t/fichier"
)
for c in "${cas[@]}"; do
  attendu=${c##*|}
  variable=${c%|*}
  [[ "$c" != PROPRIETE=* ]] || echo "[Desktop Entry]" > "$u/apps/velarcane.desktop"
  lance "${reglages[@]}" "$variable"
  rm -f "$u/apps/velarcane.desktop"
  [ "$statut" = 1 ] || echec "$variable : statut $statut"
  grep -qF "$attendu" "$t/erreurs" || echec "$variable : message inattendu : $(cat "$t/erreurs")"
  [ ! -e "$u/velarcane" ] && [ ! -e "$u/conf" ] || echec "$variable : des fichiers copiés malgré le refus"
  [ "$(ls "$u/apps")" = autre.desktop ] || echec "$variable : le dossier des applications a changé"
done
grep -qF 'PREFIX=~/velarcane REGISTRE=' "$t/erreurs" && grep -qF 'APPLICATIONS=' "$t/erreurs" ||
  echec "le refus ne dit pas quoi régler : $(cat "$t/erreurs")"

# An ordinary user with the default settings: told what to set, nothing copied.
if [ "$(id -u)" = 0 ] && id nobody > /dev/null 2>&1; then
  set +e
  runuser -u nobody -- env PATH="$PATH" SOURCE_PROGRAMME="$source" "$installe" > /dev/null 2> "$t/erreurs"
  statut=$?
  set -e
  [ "$statut" = 1 ] && grep -qF 'PREFIX=~/velarcane' "$t/erreurs" ||
    echec "utilisateur ordinaire, réglages par défaut : statut $statut, $(cat "$t/erreurs")"
fi

# Installed, the list holds the prefix itself; a file the package came to own
# is refused by unins000, and without it everything goes but the user's file.
lance "${reglages[@]}"
[ "$statut" = 0 ] || echec "installation : statut $statut, $(cat "$t/erreurs")"
grep -qx "D $u/velarcane" "$u/velarcane/unins000.dat" || echec "la liste n'a pas le dossier du programme"
set +e
PROPRIETE="velarcane|$u/velarcane/Velarcane" "$u/velarcane/unins000" --oui < /dev/null > /dev/null 2> "$t/erreurs"
statut=$?
set -e
[ "$statut" = 1 ] && grep -qF "appartient au paquet velarcane" "$t/erreurs" ||
  echec "unins000 sur un fichier du paquet : statut $statut, $(cat "$t/erreurs")"
[ -f "$u/velarcane/Velarcane" ] && [ -f "$u/apps/velarcane.desktop" ] || echec "unins000 a retiré des fichiers malgré le refus"
"$u/velarcane/unins000" --oui < /dev/null > /dev/null || echec "unins000 : échec"
[ ! -e "$u/velarcane" ] && [ ! -e "$u/conf" ] || echec "des restes après la désinstallation : $(ls -R "$u")"
[ "$(ls "$u/apps")" = autre.desktop ] || echec "le fichier de l'utilisateur n'est plus là"
echo "installe : refus avant toute copie, unins000 laisse les fichiers des paquets"
