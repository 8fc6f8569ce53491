#!/usr/bin/env bash
# Installs into a scratch folder that already holds the user's own files,
# checks what an installed copy holds, then runs its uninstaller: it asks,
# refuses a user who may not write there, and takes away exactly what the
# installation wrote, in windows (a stand-in Velutil records them).
set -euo pipefail
installe=$1
programme=$2
t=$(mktemp -d)
chmod 755 "$t"
trap 'chmod -R u+w "$t"; rm -rf "$t"' EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

# The program folder, with a Velutil that records the windows it is asked for.
source="$t/source"
cp -r "$programme" "$source"
cat > "$source/Outils/Velutil" <<'FIN'
#!/bin/sh
printf '%s|%s\n' "$1" "$3" >> "$JOURNAL_FENETRES"
[ "$1" = --question ] && exit "$(cat "$REPONSE_FENETRES")"
exit 0
FIN
chmod 755 "$source/Outils/Velutil"
export JOURNAL_FENETRES="$t/fenetres" REPONSE_FENETRES="$t/reponse"
: > "$JOURNAL_FENETRES"; chmod 666 "$JOURNAL_FENETRES"
fenetres() { cut -d'|' -f1 "$JOURNAL_FENETRES" | tr '\n' ' '; : > "$JOURNAL_FENETRES"; }

# The user's own things in the folder before the installation.
export PREFIX="$t/opt/velarcane" REGISTRE="$t/registre.ini" APPLICATIONS="$t/apps" SOURCE_PROGRAMME="$source"
mkdir -p "$PREFIX/BMP" "$PREFIX/Mes dessins"
echo notes > "$PREFIX/mes notes.txt"; echo x > "$PREFIX/Mes dessins/a.png"; echo y > "$PREFIX/BMP/perso.bmp"
printf '[SOFTWARE\\Autre]\n@=REG_SZ:garde\n' > "$REGISTRE"
export XDG_DATA_HOME="$t/donnees"
mkdir -p "$XDG_DATA_HOME/applications"
raccourci="$XDG_DATA_HOME/applications/velarcane.desktop"
printf '[Desktop Entry]\nExec="%s/Velarcane"\nPath=%s/\n' "$PREFIX" "$PREFIX" > "$raccourci"

"$installe" > /dev/null
"$installe" > /dev/null   # a second installation replaces the first

for f in Velarcane Outils/Velutil ManuelTarots.pdf unins000 BMP/TARO01.Bmp BMP/TARO22.Bmp BMP/TARO22@2x.png \
         TarLecon.Ryy TarIntro.Ryy Tar04Txt.Ryy Tar12Txt.Ryy Tar04Ex.Ryy Tar12Ex.Ryy; do
  [ -e "$PREFIX/$f" ] || echec "$f manque"
done
ls "$PREFIX"/*.RTF "$PREFIX"/*.Rtf >/dev/null 2>&1 && echec "les textes en clair ne sont pas installés"
[ "$(grep -c 'Velarcane_is1' "$REGISTRE")" = 1 ] || echec "une seule entrée de désinstallation attendue"
grep -qx "UninstallString=REG_SZ:$PREFIX/unins000" "$REGISTRE" || echec "UninstallString"
grep -q "^Exec=\"$PREFIX/Velarcane\"$" "$APPLICATIONS/velarcane.desktop" || echec "entrée de bureau"
[ "$(sort "$PREFIX/unins000.dat" | uniq -d)" = "" ] || echec "la liste répète des lignes"

encore_la() {  # everything installed is still there
  [ -x "$PREFIX/Velarcane" ] && [ -e "$PREFIX/BMP/TARO07.Bmp" ] && [ -f "$raccourci" ] &&
    grep -q Velarcane_is1 "$REGISTRE" || echec "$1 : des fichiers ont été retirés"
}

# "Non": nothing goes.
export DISPLAY=:fenetres
echo 1 > "$REPONSE_FENETRES"
"$PREFIX/unins000" > /dev/null && echec "la réponse Non réussit"
[ "$(fenetres)" = "--question " ] || echec "une question attendue"
encore_la "réponse Non"

# A user who may not write there: nothing goes, and a window says why.
echo 0 > "$REPONSE_FENETRES"
if [ "$(id -u)" = 0 ]; then
  setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$PREFIX/unins000" > /dev/null 2> "$t/erreur" &&
    echec "un utilisateur sans droits désinstalle"
else
  chmod a-w "$PREFIX" "$PREFIX/BMP"
  "$PREFIX/unins000" > /dev/null 2> "$t/erreur" && echec "un dossier protégé est désinstallé"
  chmod u+w "$PREFIX" "$PREFIX/BMP"
fi
[ "$(fenetres)" = "--question --erreur " ] || echec "fenêtre d'erreur attendue"
grep -q "Vous n'avez pas le droit de modifier" "$t/erreur" || echec "le refus ne dit pas pourquoi"
encore_la "sans droits"

# "Oui": exactly the installation's files go; the user's stay.
"$PREFIX/unins000" > /dev/null || echec "la désinstallation échoue"
[ "$(fenetres)" = "--question --information " ] || echec "question et résultat attendus"
[ "$(cd "$PREFIX" && find . | sort | tr '\n' ' ')" = ". ./BMP ./BMP/perso.bmp ./Mes dessins ./Mes dessins/a.png ./mes notes.txt " ] ||
  echec "il reste ou il manque : $(cd "$PREFIX" && find . | tr '\n' ' ')"
[ -e "$APPLICATIONS/velarcane.desktop" ] && echec "l'entrée de bureau reste"
[ -e "$raccourci" ] && echec "le lanceur de Raccourci reste"
grep -q 'Velarcane_is1' "$REGISTRE" && echec "l'entrée de désinstallation reste"
grep -qx '@=REG_SZ:garde' "$REGISTRE" || echec "le reste du registre est perdu"

# Into fresh folders, without a screen: no terminal to ask in means no
# uninstallation unless --oui; then nothing is left, not even an empty
# registry file. A launcher of another copy stays.
unset DISPLAY
export PREFIX="$t/neuf/velarcane" REGISTRE="$t/etc/velarcane/registre.ini" APPLICATIONS="$t/neuf/apps"
printf '[Desktop Entry]\nPath=/ailleurs/velarcane/\n' > "$raccourci"
"$installe" > /dev/null
"$PREFIX/unins000" < /dev/null > /dev/null 2>&1 && echec "désinstallé sans confirmation"
[ -x "$PREFIX/Velarcane" ] || echec "retiré sans confirmation"
"$PREFIX/unins000" --oui < /dev/null > /dev/null || echec "--oui échoue"
[ -e "$t/neuf" ] && echec "il reste : $(find "$t/neuf")"
[ -e "$t/etc" ] && echec "le registre vide ou son dossier reste"
[ -f "$raccourci" ] || echec "le lanceur d'une autre copie est retiré"

# A relative or quoted path is refused before anything is written.
PREFIX=relatif "$installe" 2>/dev/null && echec "chemin relatif accepté"
PREFIX="$t/a'b" "$installe" 2>/dev/null && echec "chemin avec apostrophe accepté"
[ -e "$t/a'b" ] && echec "un chemin refusé a été créé"
echo "installation : 1 passed, 0 failed"
