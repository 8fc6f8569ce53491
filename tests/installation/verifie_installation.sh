#!/usr/bin/env bash
# Installs into a scratch folder, checks what an installed copy holds, then
# runs its uninstaller and checks that only the program's own traces go.
set -euo pipefail
installe=$1
programme=$2
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

printf '[SOFTWARE\\Autre]\n@=REG_SZ:garde\n' > "$t/registre.ini"
export PREFIX="$t/opt/velarcane" REGISTRE="$t/registre.ini" APPLICATIONS="$t/apps" SOURCE_PROGRAMME="$programme"
"$installe" > /dev/null
"$installe" > /dev/null   # a second installation replaces the first

for f in Velarcane Outils/Velutil ManuelTarots.pdf unins000 BMP/TARO01.Bmp BMP/TARO22.Bmp \
         TarLecon.Ryy TarIntro.Ryy Tar04Txt.Ryy Tar12Txt.Ryy Tar04Ex.Ryy Tar12Ex.Ryy; do
  [ -e "$PREFIX/$f" ] || echec "$f manque"
done
ls "$PREFIX"/*.RTF "$PREFIX"/*.Rtf >/dev/null 2>&1 && echec "les textes en clair ne sont pas installés"
[ "$(grep -c 'Velarcane_is1' "$REGISTRE")" = 1 ] || echec "une seule entrée de désinstallation attendue"
grep -qx "UninstallString=REG_SZ:$PREFIX/unins000" "$REGISTRE" || echec "UninstallString"
grep -q "^Exec=\"$PREFIX/Velarcane\"$" "$APPLICATIONS/velarcane.desktop" || echec "entrée de bureau"

"$PREFIX/unins000" > /dev/null
[ -e "$PREFIX" ] && echec "le dossier du programme reste"
[ -e "$APPLICATIONS/velarcane.desktop" ] && echec "l'entrée de bureau reste"
grep -q 'Velarcane_is1' "$REGISTRE" && echec "l'entrée de désinstallation reste"
grep -qx '@=REG_SZ:garde' "$REGISTRE" || echec "le reste du registre est perdu"

# A relative or quoted path is refused before anything is written.
PREFIX=relatif "$installe" 2>/dev/null && echec "chemin relatif accepté"
PREFIX="$t/a'b" "$installe" 2>/dev/null && echec "chemin avec apostrophe accepté"
[ -e "$t/a'b" ] && echec "un chemin refusé a été créé"
echo "installation : 1 passed, 0 failed"
