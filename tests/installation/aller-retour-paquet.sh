#!/usr/bin/env bash
# The package's whole life on this machine: apt-get install, Velarcane
# started from the menu entry and from a terminal (under Xvfb), Velutil
# finding the uninstaller, apt-get remove, purge; then installed again and
# taken away by its own uninstaller. The user's documents stay throughout.
# It changes the machine: run it as root on a scratch Debian 12.
#
#   tests/installation/aller-retour-paquet.sh [PAQUET.deb] [:ECRAN] [DOSSIER_CAPTURES]
set -euo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
deb=$(readlink -f "${1:-$racine/build/paquet/velarcane_$("$racine/scripts/version" --paquet)_$(dpkg --print-architecture).deb}")
ecran=${2:-:121}
captures=${3:-$(mktemp -d)}
echec() { echo "ÉCHEC : $*" >&2; exit 1; }
etape() { echo "== $*"; }
[ "$(id -u)" = 0 ] || echec "à lancer en root"
[ -f "$deb" ] || echec "paquet introuvable : $deb"
registre=/etc/velarcane/registre.ini
documents="$HOME/Documents/Didizi Orvelia v2"
mkdir -p "$documents"
echo "mes tirages" > "$documents/garde.FIC"
export DEBIAN_FRONTEND=noninteractive

etape "apt-get install $deb"
apt-get install -y "$deb" 2>&1 | tail -n 3
dpkg-query -W -f='${Status} ${Version}\n' velarcane
grep -A1 -F 'Velarcane_is1]' "$registre" || echec "pas d'entrée de désinstallation"
dpkg -L velarcane > /tmp/velarcane-fichiers
echo "$(wc -l < /tmp/velarcane-fichiers) chemins installés"

etape "Velarcane sous Xvfb $ecran (openbox), depuis un terminal puis depuis le menu"
Xvfb "$ecran" -screen 0 1600x1000x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$ecran openbox > /dev/null 2>&1 &
wm=$!
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
attends_fenetre() {  # attends_fenetre NOM: the window id, once shown
  for _ in $(seq 60); do
    id=$(DISPLAY=$ecran xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.5
  done
  return 1
}
cd /tmp
DISPLAY=$ecran velarcane > /tmp/velarcane-terminal.log 2>&1 &
velarcane=$!
attends_fenetre "Didizi" > /dev/null || { cat /tmp/velarcane-terminal.log; echec "la fenêtre principale ne paraît pas"; }
sleep 3
DISPLAY=$ecran import -window root "$captures/apres-installation-terminal.png"
echo "fenêtre principale montrée ; capture : $captures/apres-installation-terminal.png"
kill $velarcane; wait $velarcane 2>/dev/null || true

commande=$(sed -n 's/^Exec=//p' /usr/share/applications/velarcane.desktop)
DISPLAY=$ecran sh -c "cd / && exec $commande" > /tmp/velarcane-menu.log 2>&1 &
menu=$!
attends_fenetre "Didizi" > /dev/null || echec "le lanceur du menu ($commande) ne montre pas la fenêtre"
echo "entrée de menu : Exec=$commande montre la fenêtre principale"
sleep 2
kill $menu; wait $menu 2>/dev/null || true

DISPLAY=$ecran velutil > /dev/null 2>&1 &
velutil=$!
attends_fenetre "Solvane Outils" > /dev/null || echec "Velutil ne paraît pas"
sleep 1
DISPLAY=$ecran import -window root "$captures/velutil-paquet.png"
echo "Velutil ouvert (capture : $captures/velutil-paquet.png)"
kill $velutil; wait $velutil 2>/dev/null || true

etape "apt-get remove velarcane"
apt-get remove -y velarcane 2>&1 | tail -n 2
restes=0
while IFS= read -r f; do
  [ -f "$f" ] || [ -L "$f" ] || continue
  echo "reste : $f"; restes=$((restes + 1))
done < /tmp/velarcane-fichiers
[ "$restes" = 0 ] || echec "$restes fichiers du paquet restent"
[ -e /usr/lib/velarcane ] && echec "/usr/lib/velarcane reste"
[ -d /opt ] || echec "/opt est parti avec le paquet"
echo "aucun fichier du paquet ne reste ; /opt est toujours là"
grep -qF 'Velarcane_is1]' "$registre" && echo "l'entrée de désinstallation reste jusqu'à la purge"

etape "apt-get purge velarcane"
apt-get purge -y velarcane 2>&1 | tail -n 1
[ -e "$registre" ] && grep -qF 'Velarcane_is1' "$registre" && echec "l'entrée reste après la purge"
[ -e /etc/velarcane ] && echec "/etc/velarcane reste vide"
echo "l'entrée, le fichier du registre et /etc/velarcane sont partis"

etape "réinstallé, puis retiré par son désinstallateur (la route de Velutil)"
apt-get install -y "$deb" 2>&1 | tail -n 1
uninstall=$(sed -n 's/^UninstallString=REG_SZ://p' "$registre")
echo "UninstallString=$uninstall"
"$uninstall" --oui | tail -n 1
dpkg-query -W -f='${Status}\n' velarcane 2>/dev/null | grep -q ' installed$' && echec "toujours installé"
[ -e /usr/lib/velarcane ] && echec "/usr/lib/velarcane reste"
[ -d /opt ] || echec "/opt est parti avec le paquet"
apt-get purge -y velarcane > /dev/null 2>&1
[ -e /etc/velarcane ] && echec "/etc/velarcane reste"

[ "$(cat "$documents/garde.FIC")" = "mes tirages" ] || echec "les documents de l'utilisateur sont touchés"
rm -f "$documents/garde.FIC"
echo "les documents de l'utilisateur sont restés ; aller-retour réussi"
