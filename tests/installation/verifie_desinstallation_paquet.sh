#!/usr/bin/env bash
# The package's uninstaller when the administrator cannot be asked in a
# window: its message is French only (none of pkexec's or apt-get's words)
# and names a command that works on this system: sudo where there is one,
# else su. Stand-ins for dpkg-query, id, pkexec, apt-get and sudo on a PATH
# that holds nothing else of theirs.
set -euo pipefail
racine=$1
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

"$racine/scripts/assemble" "$racine/debian/unins000.in" > "$t/unins000"
mkdir "$t/bin"
for outil in sh mktemp grep tail cat rm cp cut getent; do
  ln -s "$(command -v "$outil")" "$t/bin/$outil"
done
ecrit() { printf '#!/bin/sh\n%s\n' "$2" > "$t/bin/$1"; chmod 755 "$t/bin/$1"; }
ecrit dpkg-query "echo 'install ok installed'"
ecrit id 'echo 1000'
ecrit apt-get "echo 'E: Could not get lock /var/lib/dpkg/lock-frontend' >&2; exit 100"

# Case: pkexec answer (127 no authority, 1 apt-get failed through it), sudo
# present or not; what the message must say.
cas=(
  "127|non|Aucun moyen de demander ici l'accord de l'administrateur|su -c \"apt-get remove velarcane\""
  "127|oui|Aucun moyen de demander ici l'accord de l'administrateur|sudo apt-get remove velarcane"
  "100|non|La désinstallation a échoué : apt-get s'est arrêté sur une erreur (code 100)|su -c \"apt-get remove velarcane\""
)
for c in "${cas[@]}"; do
  IFS='|' read -r statut sudo debut commande <<< "$c"
  ecrit pkexec "echo 'Error getting authority: Error initializing authority: Could not connect' >&2; exit $statut"
  rm -f "$t/bin/sudo"
  [ "$sudo" = non ] || ecrit sudo 'exit 0'
  set +e
  env -i PATH="$t/bin" HOME="$t" sh "$t/unins000" --oui < /dev/null > "$t/sortie" 2> "$t/erreurs"
  code=$?
  set -e
  [ "$code" = 1 ] || echec "$c : statut $code"
  message=$(cat "$t/erreurs")
  case "$message" in
    "$debut"*"« $commande »"*) ;;
    *) echec "$c : message inattendu : $message" ;;
  esac
  ! grep -qi -e 'error' -e 'authority' -e 'could not' "$t/erreurs" "$t/sortie" ||
    echec "$c : des mots anglais dans le message : $message"
  if [ "$sudo" = non ] && grep -q sudo "$t/erreurs"; then echec "$c : sudo proposé sans sudo : $message"; fi
done
echo "désinstallation du paquet : messages en français, commande de ce système"
