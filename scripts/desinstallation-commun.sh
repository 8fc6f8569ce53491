# What both uninstallers share: asking and telling the user in a window (or in
# the terminal when there is no screen), and taking away the per-user
# launcher that Velutil's "Raccourci" wrote. POSIX sh.

titre_fenetres='Désinstallation de Velarcane'
velutil_copie=''
temp_fenetres=''

# prepare_fenetres VELUTIL: the windows come from a copy of Velutil, since
# the uninstallation takes the program itself away.
prepare_fenetres() {
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$1" ]; then
    temp_fenetres=$(mktemp -d) &&
      cp -- "$1" "$temp_fenetres/Velutil" &&
      velutil_copie="$temp_fenetres/Velutil" || velutil_copie=''
  fi
}

fin_fenetres() {
  [ -z "$temp_fenetres" ] || rm -rf -- "$temp_fenetres"
}

# demande TEXTE: 0 when the user answers yes. With neither a screen nor a
# terminal nobody can answer, which is a no, unless --oui was given.
demande() {
  [ "${oui:-0}" = 1 ] && return 0
  if [ -n "$velutil_copie" ]; then
    "$velutil_copie" --question "$titre_fenetres" "$1"
    return
  fi
  if [ -t 0 ]; then
    printf '%s [o/N] ' "$1"
    read -r reponse || return 1
    case "$reponse" in o|O|oui|Oui|OUI) return 0 ;; esac
    return 1
  fi
  echo "$1 — sans écran ni terminal, rien n'est fait (--oui pour confirmer)." >&2
  return 1
}

# informe TEXTE / signale_erreur TEXTE: the result, in a window when there
# is a screen, and always on the standard outputs.
informe() {
  printf '%s\n' "$1"
  [ -z "$velutil_copie" ] || "$velutil_copie" --information "$titre_fenetres" "$1" || true
}
signale_erreur() {
  printf '%s\n' "$1" >&2
  [ -z "$velutil_copie" ] || "$velutil_copie" --erreur "$titre_fenetres" "$1" || true
}

# retire_raccourcis DOSSIER_PROGRAMME: the launcher of the user who runs the
# uninstallation (and of the one who ran sudo), when it starts this
# installation's Velarcane; a launcher of another copy stays.
retire_raccourcis() {
  retire_raccourci_de "${XDG_DATA_HOME:-${HOME:-/nonexistent}/.local/share}" "$1"
  if [ -n "${SUDO_USER:-}" ]; then
    maison=$(getent passwd "$SUDO_USER" | cut -d: -f6)
    [ -z "$maison" ] || retire_raccourci_de "$maison/.local/share" "$1"
  fi
}
retire_raccourci_de() {
  lanceur="$1/applications/velarcane.desktop"
  if [ -f "$lanceur" ] && grep -qxF "Path=${2%/}/" "$lanceur"; then
    rm -f -- "$lanceur"
  fi
}
