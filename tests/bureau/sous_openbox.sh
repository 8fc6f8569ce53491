#!/usr/bin/env bash
# Velarcane on a real desktop: its own Xvfb on a free display, openbox as the
# window manager, the real program driven with real X key events (xdotool).
# Stacking, activation and key delivery exist only there.
#   sous_openbox.sh <program folder>
# Every wait polls for what the user would see, with a time limit; no sleep
# decides a result.
set -euo pipefail
programme=$1/Velarcane
travail=$(mktemp -d)
pids=()
nettoie() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$travail"
}
trap nettoie EXIT

echec() {
  echo "ÉCHEC : $*" >&2
  echo "fenêtres (du bas vers le haut) :" >&2
  fenetres >&2 || true
  exit 1
}

# attend <description> <command...>: polls the command for up to 30 s.
attend() {
  local quoi=$1 fin=$((SECONDS + 30))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < fin)) || echec "$quoi"
    sleep 0.05
  done
}

# The program's windows from the bottom of the stack to the top: id, name.
fenetres() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*'); do
    printf '%s %s\n' "$id" "$(xdotool getwindowname "$id" 2>/dev/null)"
  done
}
active() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$1" ]; }
existe() { fenetres | cut -d' ' -f2- | grep -qxF -- "$1"; }
absente() { ! existe "$1"; }
# The window named $2 is above the one named $1.
au_dessus() {
  local ordre
  ordre=$(fenetres | cut -d' ' -f2-)
  local bas haut
  bas=$(grep -nxF -- "$1" <<<"$ordre" | head -1 | cut -d: -f1)
  haut=$(grep -nxF -- "$2" <<<"$ordre" | head -1 | cut -d: -f1)
  [ -n "$bas" ] && [ -n "$haut" ] && [ "$haut" -gt "$bas" ]
}
id_de() { fenetres | awk -v nom="$1" '{ id = $1; sub(/^[^ ]* /, ""); if ($0 == nom) { print id; exit } }'; }
# The inside of window $1, as "WIDTH=… HEIGHT=…".
taille() { xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' '; }
# The inside of window $1 has the proportion of a card (0.4985).
proportion_de_carte() {
  local WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
  ((WIDTH * 1000 / HEIGHT >= 490 && WIDTH * 1000 / HEIGHT <= 510))
}
# tient <seconds> <key...>: holds the keys down that long, with the X
# server's own auto-repeat, then lets them go in the reverse order.
tient() {
  local duree=$1
  shift
  local t
  for t in "$@"; do xdotool keydown "$t"; done
  sleep "$duree"
  for ((t = $#; t >= 1; t--)); do xdotool keyup "${!t}"; done
}
carte_ouverte() { fenetres | cut -d' ' -f2- | grep -qE '^[IVX]* - '; }
touches() { xdotool key --delay 30 "$@"; }

# The X server on a display nobody uses, then the window manager.
exec 3>"$travail/ecran"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >"$travail/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
attend "Xvfb démarre" test -s "$travail/ecran"
export DISPLAY=:$(head -1 "$travail/ecran")
openbox >"$travail/openbox.log" 2>&1 &
pids+=($!)
attend "openbox démarre" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

maison=$travail/maison
documents="$maison/Documents/Didizi Orvelia v2"
mkdir -p "$documents/Autres" "$travail/run"
chmod 700 "$travail/run"
fiche() { printf '%-50s%-78s' "$1" "$2"; }

# programme_lance [dialogue]: with "dialogue", printing shows the print dialog
# as for a user; otherwise every job goes to tirage.pdf.
programme_lance() {
  local impression="VELARCANE_IMPRESSION=pdf:$travail/tirage.pdf"
  [ "${1:-}" = dialogue ] && impression="VELARCANE_IMPRESSION="
  env HOME="$maison" XDG_CONFIG_HOME="$maison/.config" XDG_DATA_HOME="$maison/.local/share" \
    XDG_RUNTIME_DIR="$travail/run" VELARCANE_REGISTRE="$travail/registre.ini" \
    "$impression" QT_QPA_PLATFORM=xcb LANG=fr_FR.UTF-8 \
    "$programme" >>"$travail/programme.log" 2>&1 &
  programme_pid=$!
  pids+=($programme_pid)
  attend "la fenêtre principale est active" sh -c 'xdotool getactivewindow getwindowname | grep -q "^Didizi Orvelia"'
  principale=$(xdotool getactivewindow getwindowname)
}
programme_arrete() {
  kill "$programme_pid" 2>/dev/null || true
  wait "$programme_pid" 2>/dev/null || true
}

# 1. A cross spread from the keyboard alone: draw four cards, interpret,
#    leave the interpretation with Alt+Q held until it is gone (its release
#    then reaches the spread window), print, save.
programme_lance
touches F4
attend "la fenêtre du tirage s'ouvre" active Tarot
touches Down Right space Return space space
touches alt+i
attend "l'interprétation s'ouvre (le tirage est complet)" sh -c '! xdotool getactivewindow getwindowname | grep -qx Tarot'
interpretation=$(xdotool getactivewindow getwindowname)
[ "$interpretation" != "$principale" ] || echec "Alt+I a ouvert autre chose que l'interprétation (le tirage est-il complet ?)"
# Held for 1.5 s with the server's auto-repeat: the repeats that reach the
# spread window once the interpretation is gone close nothing there.
tient 1.5 alt q
attend "Alt+Q tenu ferme l'interprétation" active Tarot
# Alt+I again: answered only if the spread window is still there.
touches alt+i
attend "le tirage reste ouvert après Alt+Q dans l'interprétation" sh -c '! xdotool getactivewindow getwindowname | grep -qx Tarot'
touches Escape
attend "Échap ferme l'interprétation" active Tarot
touches alt+p
attend "le tirage s'imprime" test -s "$travail/tirage.pdf"
touches alt+e
attend "le nom du tirage est demandé" sh -c '! xdotool getactivewindow getwindowname | grep -qx Tarot'
xdotool type --delay 20 "Au clavier"
touches Return
attend "la fenêtre d'enregistrement s'ouvre" active "Enregistrer un Tirage de Didizi"
touches Return
attend "le tirage est enregistré" sh -c "grep -q 'Au clavier' '$documents/TIRAGE.FIC'"
attend "retour au tirage" active Tarot
touches alt+q
attend "Alt+Q ferme le tirage" active "$principale"
absente Tarot || echec "la fenêtre du tirage est restée"

# 2. The wheel from the keyboard alone: twelve cards, one key each, then
#    the interpretation, which answers only a complete spread, opened and
#    closed twice: the spread outlives it.
touches F12
attend "la fenêtre de la roue s'ouvre" active Tarot
touches space space space space Return Return Return Return space space space space
for fois in premiere seconde; do
  touches alt+i
  attend "l'interprétation de la roue s'ouvre ($fois fois, douze maisons tirées)" \
    sh -c '! xdotool getactivewindow getwindowname | grep -qx Tarot'
  [ "$(xdotool getactivewindow getwindowname)" != "$principale" ] || echec "Alt+I a ouvert autre chose que l'interprétation (le tirage est-il complet ?)"
  touches Escape
  attend "Échap ferme l'interprétation de la roue" active Tarot
done
touches alt+q
attend "Alt+Q ferme la roue" active "$principale"

# 3. Enter on a folder of the file window opens that folder and nothing more:
#    no deletion, no record chosen. Ok then opens the folder shown as open.
fiche "Premier" "I-II-III-IIII-" >"$documents/TIRAGE.FIC"
{ fiche "Ailleurs un" "V-VI-VII-VIII-"; fiche "Ailleurs deux" "X-XI-XII-XIII-"; } >"$documents/Autres/TIRAGE.FIC"
cp "$documents/TIRAGE.FIC" "$travail/avant_documents"
cp "$documents/Autres/TIRAGE.FIC" "$travail/avant_autres"
# F2, Enter, Enter: the focus starts on the drive of the open folder, where
# Enter opens the first record as Ok does; the second Enter, on the deck of
# that complete spread, is told it asks one card too many. Nothing deleted.
touches F2
attend "la fenêtre des tirages enregistrés s'ouvre" active "Ouvrir un Tirage de Didizi"
touches Return
attend "Entrée ouvre le premier tirage" active Tarot
touches Return
attend "une carte de trop est signalée" active "$principale"
existe Tarot || echec "la seconde Entrée a fermé le tirage"
touches Return
attend "retour au tirage" active Tarot
touches alt+q
attend "Alt+Q ferme le tirage ouvert par Entrée" active "$principale"
cmp -s "$documents/TIRAGE.FIC" "$travail/avant_documents" || echec "F2, Entrée, Entrée a changé TIRAGE.FIC"
# Enter on a record opens it too.
touches F2
attend "la fenêtre des tirages enregistrés s'ouvre" active "Ouvrir un Tirage de Didizi"
touches Tab Tab Return
attend "Entrée sur une fiche l'ouvre" active Tarot
touches alt+q
attend "Alt+Q ferme le tirage ouvert par Entrée" active "$principale"
cmp -s "$documents/TIRAGE.FIC" "$travail/avant_documents" || echec "Entrée sur une fiche a changé TIRAGE.FIC"
touches F2
attend "la fenêtre des tirages enregistrés s'ouvre" active "Ouvrir un Tirage de Didizi"
touches Tab End Return
touches alt+o
attend "Ok ouvre le tirage du dossier ouvert par Entrée" active Tarot
cmp -s "$documents/TIRAGE.FIC" "$travail/avant_documents" || echec "Entrée a changé TIRAGE.FIC des documents"
cmp -s "$documents/Autres/TIRAGE.FIC" "$travail/avant_autres" || echec "Entrée a changé TIRAGE.FIC de Autres"
grep -q "Autres" "$documents/Rep.Dat" || echec "Ok n'a pas agi sur le dossier ouvert"
touches alt+q
attend "Alt+Q ferme le tirage enregistré" active "$principale"

# 4. The course on its lesson tab, from either menu: the enlarged card stays
#    in front of the course window.
for menu in alt+c alt+a; do
  touches "$menu" i
  attend "le cours s'ouvre ($menu)" sh -c 'xdotool getactivewindow getwindowname | grep -q "^Le T"'
  cours=$(xdotool getactivewindow getwindowname)
  attend "la carte agrandie s'ouvre" carte_ouverte
  carte=$(fenetres | cut -d' ' -f2- | grep -E '^[IVX]* - ' | head -1)
  [ -n "$carte" ] || echec "pas de carte agrandie"
  attend "la carte agrandie ($carte) est devant le cours ($cours)" au_dessus "$cours" "$carte"
  active "$cours" || echec "la carte agrandie a pris le clavier au cours"
  if [ "$menu" = alt+c ]; then
    # The enlarged card keeps its inside, framed or not, resized or not.
    id_carte=$(id_de "$carte")
    avant=$(taille "$id_carte")
    proportion_de_carte "$id_carte" || echec "la carte agrandie n'a pas la proportion d'une carte : $avant"
    attend "openbox encadre la carte agrandie" sh -c "xprop -id $id_carte _NET_FRAME_EXTENTS | grep -q ="
    xdotool windowsize "$id_carte" 400 90
    # openbox handles its requests in order: the resize is done once the
    # activation is.
    xdotool windowactivate --sync "$id_carte"
    [ "$(taille "$id_carte")" = "$avant" ] || echec "la carte agrandie change de taille : $avant → $(taille "$id_carte")"
    proportion_de_carte "$id_carte" || echec "la carte agrandie perd la proportion d'une carte : $(taille "$id_carte")"
    xdotool windowactivate --sync "$(id_de "$cours")"
  fi
  touches Escape
  attend "le cours se ferme" absente "$cours"
done
programme_arrete

# 5. The print dialog of the course window stands over the course window and
#    gives it the focus back: the main window does not come up between.
programme_lance dialogue
touches alt+c m
attend "le cours s'ouvre" sh -c 'xdotool getactivewindow getwindowname | grep -q "^Le T"'
cours=$(xdotool getactivewindow getwindowname)
touches ctrl+p
attend "le dialogue d'impression s'ouvre" active Imprimer
au_dessus "$principale" "$cours" || echec "la fenêtre principale est passée devant le cours"
touches Escape
attend "le cours retrouve la main après le dialogue" active "$cours"
au_dessus "$principale" "$cours" || echec "la fenêtre principale est passée devant le cours"
programme_arrete

# 6. Alt+P held 1.5 s on a complete spread, with the real print dialog: one
#    dialog, in which the repeats press nothing; once it is cancelled no
#    second one comes and nothing was printed.
rm -f "$travail/tirage.pdf"
programme_lance dialogue
touches F4
attend "la fenêtre du tirage s'ouvre" active Tarot
touches Down Right space Return space space
tient 1.5 alt p
attend "Alt+P tenu ouvre la boîte d'impression" sh -c '! xdotool getactivewindow getwindowname | grep -qx Tarot'
boite=$(xdotool getactivewindow getwindowname)
[ "$boite" != "$principale" ] || echec "Alt+P tenu a fermé le tirage"
[ "$(fenetres | cut -d' ' -f2- | grep -cxF -- "$boite")" = 1 ] || echec "plus d'une boîte d'impression : $boite"
touches Escape
attend "Échap ferme la boîte d'impression" active Tarot
touches alt+i
attend "aucune seconde boîte d'impression (Alt+I ouvre l'interprétation)" \
  sh -c '! xdotool getactivewindow getwindowname | grep -qxF -e Tarot -e "$0"' "$boite"
touches Escape
attend "Échap ferme l'interprétation" active Tarot
[ -z "$(find "$maison" "$travail" -name '*.pdf' -print -quit)" ] || echec "Alt+P tenu a imprimé"
touches alt+q
attend "Alt+Q ferme le tirage" active "$principale"
programme_arrete
# 7. A training session from the keyboard alone: F9 opens it, a digit (or
#    the AZERTY key that carries it) answers, Enter goes on; after ten
#    questions the score page comes, every answer in the log, and Escape
#    closes the window with the progress file written.
seance="Séance d’entraînement"
programme_lance
touches F9
attend "la séance s'ouvre" active "$seance"
# Light or shadow has two answers only: every key here answers any kind.
reponses=(1 2 1 2 1 ampersand 2 1 2 ampersand)
for i in "${!reponses[@]}"; do
  touches "${reponses[$i]}"
  attend "la réponse $((i + 1)) est notée" sh -c "[ \$(grep -c . '$documents/ENTRAINE.LOG' 2>/dev/null || echo 0) -ge $((i + 1)) ]"
  touches Return
done
[ "$(grep -c . "$documents/ENTRAINE.LOG")" = 10 ] || echec "le registre n'a pas dix réponses : $(cat "$documents/ENTRAINE.LOG")"
active "$seance" || echec "la séance a perdu le clavier"
touches Escape
attend "Échap ferme la séance" absente "$seance"
attend "le fichier de progrès est écrit" test -s "$documents/ENTRAINE.FIC"
[ "$(grep -c . "$documents/ENTRAINE.FIC")" = 10 ] || echec "ENTRAINE.FIC n'a pas dix éléments : $(cat "$documents/ENTRAINE.FIC")"
programme_arrete
# 8. The journal from the keyboard: a second spread saved, a question
#    written on the first one, which is then found by a word of its question
#    typed without accents and exported alone to PDF.
programme_lance
touches F4
attend "la fenêtre du tirage s'ouvre" active Tarot
touches Down Right space Return space space
touches alt+e
attend "le nom du tirage est demandé" sh -c '! xdotool getactivewindow getwindowname | grep -qx Tarot'
xdotool type --delay 20 "Autre tirage"
touches Return
attend "la fenêtre d'enregistrement s'ouvre" active "Enregistrer un Tirage de Didizi"
touches Return
# Saved in the folder the file window last opened (part 3): Autres.
attend "le second tirage est enregistré" sh -c "grep -q 'Autre tirage' '$documents/Autres/TIRAGE.FIC'"
attend "retour au tirage" active Tarot
touches alt+q
attend "Alt+Q ferme le tirage" active "$principale"
touches ctrl+j
attend "le journal s'ouvre" active "Journal des tirages"
touches ctrl+f
xdotool type --delay 20 "clavier"
touches Return alt+q
# A French keyboard carries é: xdotool then types it with its own key
# instead of one it maps for the moment, which now and then loses it.
setxkbmap fr
xdotool type --delay 20 "Un déménagement cet été ?"
setxkbmap us
touches alt+e
touches ctrl+f
xdotool type --delay 20 "demenagement"
touches Return alt+p
attend "l'export demande où écrire" active "Exporter en PDF"
touches Return
attend "le PDF du journal est écrit" test -s "$documents/Journal.pdf"
attend "retour au journal" active "Journal des tirages"
pdftotext "$documents/Journal.pdf" "$travail/journal.txt"
grep -q "Au clavier" "$travail/journal.txt" || echec "le PDF n'a pas le tirage trouvé : $(cat "$travail/journal.txt")"
grep -q "Un déménagement cet été ?" "$travail/journal.txt" || echec "le PDF n'a pas la question : $(cat "$travail/journal.txt")"
! grep -q "Autre tirage" "$travail/journal.txt" || echec "la recherche sans accents a gardé l'autre tirage"
programme_arrete

# 8. The course's lessons from the keyboard: Right on the tab bar reaches
#    the lesson tab, Ctrl+Right goes from card to card, the enlarged card
#    follows without taking the keyboard; held, Ctrl+Right goes on.
programme_lance
touches ctrl+F4
attend "le cours s'ouvre" sh -c 'xdotool getactivewindow getwindowname | grep -q "^Le T"'
cours=$(xdotool getactivewindow getwindowname)
touches Right
attend "l'onglet Leçon montre la lame I" existe "I - Le Bateleur"
touches ctrl+Right ctrl+Right
attend "Ctrl+Droite mène à la lame III" existe "III - L'Impératrice"
active "$cours" || echec "la carte agrandie a pris le clavier au cours"
tient 1.5 ctrl Right
attend "Ctrl+Droite tenu avance de plusieurs lames" sh -c \
  "! xdotool search --name \"^IIII? - \" >/dev/null"
# Le Mat, the last, bears no numeral.
carte_ouverte || existe "Le Mat" || echec "la carte agrandie s'est fermée"
active "$cours" || echec "la carte agrandie a pris le clavier au cours"
touches Escape
attend "Échap ferme le cours" absente "$cours"
sans_carte() { ! carte_ouverte && absente "Le Mat"; }
attend "la carte agrandie se ferme avec le cours" sans_carte

# 9. A record deleted on purpose from the keyboard: Alt+S asks, Enter
#    answers Non and nothing goes; Alt+S again, Alt+O (Oui), and that
#    record alone goes.
# The file window opens on the documents folder again, not on the folder
# chosen last.
rm -f "$documents/Rep.Dat"
{ fiche "Premier" "I-II-III-IIII-"; fiche "Second" "V-VI-VII-VIII-"; } >"$documents/TIRAGE.FIC"
cp "$documents/TIRAGE.FIC" "$travail/avant_documents"
touches F2
attend "la fenêtre des tirages enregistrés s'ouvre" active "Ouvrir un Tirage de Didizi"
# Tab to the records: the first becomes the current one.
touches Tab Tab alt+s
attend "la suppression est demandée" sh -c '! xdotool getactivewindow getwindowname | grep -qx "Ouvrir un Tirage de Didizi"'
touches Return
attend "Entrée répond Non" active "Ouvrir un Tirage de Didizi"
cmp -s "$documents/TIRAGE.FIC" "$travail/avant_documents" || echec "Entrée sur la question a supprimé un tirage"
touches alt+s
attend "la suppression est demandée" sh -c '! xdotool getactivewindow getwindowname | grep -qx "Ouvrir un Tirage de Didizi"'
touches alt+o
attend "Oui supprime le tirage" sh -c "! grep -q Premier '$documents/TIRAGE.FIC'"
grep -q Second "$documents/TIRAGE.FIC" || echec "l'autre tirage a été supprimé aussi"
touches alt+q
attend "Alt+Q ferme la fenêtre des tirages" active "$principale"
programme_arrete
echo "bureau : tout va bien"
