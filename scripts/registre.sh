# The uninstall entry "Velarcane_is1" of the registry file, written and taken
# away by scripts/installe, by the uninstaller it writes and by the package's
# maintainer scripts: one copy of the format for all of them. POSIX sh.

velarcane_section='[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Velarcane_is1]'

# retire_entree FICHIER: takes our section out; whatever else the file holds
# stays, and a file left with nothing in it goes.
retire_entree() {
  [ -f "$1" ] || return 0
  S="$velarcane_section" awk '
    $0 == ENVIRON["S"] { saute = 1; next }
    /^\[/ { saute = 0 }
    !saute { print }
  ' "$1" > "$1.nouveau" || { rm -f -- "$1.nouveau"; return 1; }
  if grep -q '[^[:space:]]' "$1.nouveau"; then
    mv -- "$1.nouveau" "$1"
  else
    rm -f -- "$1.nouveau" "$1"
  fi
}

# ecrit_entree FICHIER DESINSTALLATEUR: our section, naming that uninstaller,
# in place of any earlier one.
ecrit_entree() {
  mkdir -p -- "$(dirname -- "$1")" && retire_entree "$1" || return 1
  {
    printf '%s\n' "$velarcane_section"
    printf 'UninstallString=REG_SZ:%s\n' "$2"
    printf 'DisplayName=REG_SZ:Vez Irirad\n'
    printf 'DisplayVersion=REG_SZ:%s\n' '@VERSION@'
    printf 'Publisher=REG_SZ:Solvane\n'
  } >> "$1"
}
