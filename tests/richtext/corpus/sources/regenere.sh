#!/bin/sh
# Rebuilds the corpus files written by LibreOffice and AbiWord from these
# sources (run from this folder). The expected texts (*.txt) come from the
# test richtext_libreoffice, which writes them with VELARCANE_REGENERE=1.
set -e
dest=..
tmp=$(mktemp -d)
cp ./*.html ./*.fodt ./*.png ./*.jpg "$tmp"
cd "$tmp"
soffice --headless --convert-to "rtf:Rich Text Format" --infilter="HTML (StarWriter)" cours.html listes.html tableau.html images.html >/dev/null
soffice --headless --convert-to "rtf:Rich Text Format" sauts.fodt >/dev/null
for f in cours listes tableau images sauts; do cp "$f.rtf" "$OLDPWD/$dest/lo_$f.rtf"; done
for f in cours listes tableau; do abiword --to=rtf -o "$OLDPWD/$dest/abi_$f.rtf" "$f.html"; done
rm -rf "$tmp"
