// The record of the saved-spread file: 128 Windows-1252 bytes, the name on
// 50, then one card token per drawn card.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

inline constexpr int kLongueurFiche = 128;
inline constexpr int kLongueurNomFiche = 50;

// A card's token: its numeral followed by "-" ("VII-"; "-" alone for Le Mat).
// An empty slot gives "?-", which reads back as no card, so the record keeps
// its count of cards.
QString JetonDeCarte(qint16 carte);
// The record: the name padded or cut to 50, then the tokens of the first
// `nombre` slots, the whole padded or cut to 128.
QString ConstruitFiche(const QString &nom, const std::array<qint16, 12> &cases, int nombre);
// The sample record a new file starts with.
QString FicheExemple();

// The number of cards of a record: its "-" from the 51st character on.
int NombreDeCartesDeFiche(const QString &fiche);
// The name: the first 50 characters, trimmed.
QString NomDeFiche(const QString &fiche);
// The record as a list or a question shows it: the name's column, a space so
// that a full-length name never runs into its cards, then the cards, without
// the trailing padding.
QString FicheMontree(const QString &fiche);
// The record as the file window's list shows it: the name, a dash, then
// the cards' numerals ("Deux — I, VII, XVIIII, XXI"): no padding pushes the
// cards out of sight.
QString FicheLisible(const QString &fiche);
// The same with the cards' names, for a tooltip and a screen reader
// ("Deux : I - Le Bateleur, …").
QString FicheDetaillee(const QString &fiche);
// The cards, one per token in order; nothing for a token that names no card.
std::vector<std::optional<qint16>> CartesDeFiche(const QString &fiche);

// The whole records of a file's bytes, as text, and their number.
QStringList FichesDe(const QByteArray &octets);
qsizetype NombreDeFiches(const QByteArray &octets);
// Record `i` (from 0) of a file's bytes.
QByteArrayView FicheDans(const QByteArray &octets, qsizetype i);
// Whether the records `apres` are the records `avant` less the one at `rang`
// (from 0), byte for byte.
bool FichesSauf(const QByteArray &avant, qsizetype rang, const QByteArray &apres);
