#!/usr/bin/env bash
# Builds the Debian package from the sources (dpkg-buildpackage, without its
# tests: this test run has them) and checks what it holds, its dependencies,
# the hardening of its programs (hardening-check), and that lintian -I -E
# --pedantic, desktop-file-validate and appstreamcli find nothing to say.
set -euo pipefail
racine=$1
programme=$2
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

deb=$(DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" "$racine/scripts/paquet" | tail -n 1)
version=$("$racine/scripts/version" --paquet)
[ "$deb" = "$racine/build/paquet/velarcane_${version#*:}_$(dpkg --print-architecture).deb" ] ||
  echec "paquet inattendu : $deb"

# Exactly these files, and nothing else (no plain texts, no tests, no build
# paths).
{
  # The programs in their folder, and links there to what they read.
  for f in Velarcane unins000 Outils/Velutil BMP icones ManuelTarots.pdf \
           TarLecon.Ryy TarIntro.Ryy Tar04Txt.Ryy Tar12Txt.Ryy Tar04Ex.Ryy Tar12Ex.Ryy; do
    echo "./usr/lib/velarcane/$f"
  done
  for f in ManuelTarots.pdf TarLecon.Ryy TarIntro.Ryy Tar04Txt.Ryy Tar12Txt.Ryy Tar04Ex.Ryy Tar12Ex.Ryy; do
    echo "./usr/share/velarcane/$f"
  done
  for n in $(seq -w 1 22); do
    echo "./usr/share/velarcane/BMP/TARO$n.Bmp"
    echo "./usr/share/velarcane/BMP/TARO$n@2x.png"
  done
  for f in "$programme"/icones/velarcane-*.png; do
    taille=$(basename "$f" .png | cut -d- -f2)
    echo "./usr/share/velarcane/icones/velarcane-$taille.png"
    echo "./usr/share/icons/hicolor/${taille}x$taille/apps/velarcane.png"
  done
  echo ./usr/share/icons/hicolor/scalable/apps/velarcane.svg
  for p in velarcane velutil velarcane-textes; do
    echo "./usr/bin/$p"
    echo "./usr/share/man/man1/$p.1.gz"
  done
  echo ./usr/share/applications/velarcane.desktop
  echo ./usr/share/applications/velutil.desktop
  echo ./usr/share/metainfo/fr.solvane.velarcane.metainfo.xml
  for c in principale demarrage carte-agrandie tirage-croix tirage-roue interpretation fichier-tirages cours velutil; do
    echo "./usr/share/velarcane/captures/$c.png"
  done
  echo ./usr/share/doc/velarcane/changelog.gz
  echo ./usr/share/doc/velarcane/copyright
  echo ./usr/share/lintian/overrides/velarcane
} | sort > "$t/attendus"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort > "$t/contenu"
diff -u "$t/attendus" "$t/contenu" || echec "contenu du paquet"
! dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -q '^\./opt' || echec "le paquet installe dans /opt"

dpkg-deb -x "$deb" "$t/racine"
# The programs find their folder from their own path: the launchers are
# links; and what they read there is reached through links too.
[ "$(readlink -f "$t/racine/usr/bin/velarcane")" = "$t/racine/usr/lib/velarcane/Velarcane" ] || echec "lanceur velarcane"
[ "$(readlink -f "$t/racine/usr/bin/velutil")" = "$t/racine/usr/lib/velarcane/Outils/Velutil" ] || echec "lanceur velutil"
for f in BMP/TARO01.Bmp icones/velarcane-256.png ManuelTarots.pdf TarLecon.Ryy; do
  [ -f "$t/racine/usr/lib/velarcane/$f" ] || echec "le dossier du programme ne mène pas à $f"
done

# Debian's hardening in every program the package runs: position-independent,
# stack protector, read-only relocations bound at start. The buffer checks are
# lintian's to judge below (hardening-check also counts memcpy, whose checked
# variant applies only to sizes known when compiling), and no program linked
# on Debian 12 carries the control-flow marking: its start files lack it.
for b in usr/lib/velarcane/Velarcane usr/lib/velarcane/Outils/Velutil usr/bin/velarcane-textes; do
  hardening-check --nofortify --nocfprotection "$t/racine/$b" > "$t/durcissement" 2>&1 || { cat "$t/durcissement" >&2; echec "$b sans le durcissement de Debian"; }
done

# Dependencies: the libraries computed from the binaries, the rest declared.
depends=$(dpkg-deb -f "$deb" Depends)
tr ',' '\n' <<< "$depends" | sed 's/^ *//; s/ .*//' > "$t/depends"
for d in libqt6widgets6 libqt6printsupport6 libc6 libstdc++6 fonts-liberation2 fonts-dejavu-core \
         xdg-utils qt6-translations-l10n qt6-qpa-plugins; do
  grep -qxF "$d" "$t/depends" || echec "dépendance $d absente : $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q "libreoffice-writer | abiword" <<< "$recommends" || echec "traitement de texte non recommandé"
grep -q "pdf-viewer" <<< "$recommends" || echec "lecteur PDF non recommandé"
# Without it xdg-open cannot tell a PDF outside a desktop session.
grep -q "libfile-mimeinfo-perl" <<< "$recommends" || echec "libfile-mimeinfo-perl non recommandé"

# The maintainer scripts and the uninstaller parse; the registry entry they
# write names the uninstaller the package ships.
dpkg-deb -e "$deb" "$t/controle"
for s in "$t/controle/postinst" "$t/controle/postrm" "$t/racine/usr/lib/velarcane/unins000"; do
  sh -n "$s" || echec "script illisible : $s"
done
grep -q "ecrit_entree /etc/velarcane/registre.ini /usr/lib/velarcane/unins000" "$t/controle/postinst" ||
  echec "postinst n'écrit pas l'entrée de désinstallation"

desktop-file-validate "$t/racine/usr/share/applications/"*.desktop || echec "desktop-file-validate"
appstreamcli validate --no-net "$t/racine/usr/share/metainfo/fr.solvane.velarcane.metainfo.xml" ||
  echec "appstreamcli validate"
# The changelog's version in the pages the package ships.
version=$("$racine/scripts/version")
for p in velarcane velutil velarcane-textes; do
  zcat "$t/racine/usr/share/man/man1/$p.1.gz" > "$t/page"
  head -n 1 "$t/page" | grep -qF "\"Velarcane $version\"" ||
    echec "page de manuel $p sans la version $version"
done
grep -qF "<release version=\"$version\"" "$t/racine/usr/share/metainfo/fr.solvane.velarcane.metainfo.xml" ||
  echec "metainfo sans la version $version"
# Nothing at all from lintian, down to its pedantic and experimental tags.
lintian -I -E --pedantic --fail-on error,warning,info,pedantic --tag-display-limit 0 "$deb" > "$t/lintian" 2> "$t/lintian.erreurs" ||
  { cat "$t/lintian" "$t/lintian.erreurs" >&2; echec "lintian -I -E --pedantic"; }
[ ! -s "$t/lintian" ] || { cat "$t/lintian" >&2; echec "lintian -I -E --pedantic n'est pas muet"; }
echo "paquet : 1 passed, 0 failed"
