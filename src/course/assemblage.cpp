/*
 * Builds a course tab's text by reading its sections through LitSection. The lessons tab reads the
 * pieces ClesCoursLecon lists, and any other tab reads the one key CleCoursOnglet gives. A piece
 * with an empty key stands for a bare paragraph break, and the first piece's file names the text
 * in error messages. UnMessageParFichierAbsent installs itself as the missing-file reporter for
 * its lifetime and puts the previous one back when destroyed.
 */
#include "assemblage.h"

#include "clessections.h"
#include "reglescours.h"

#include <QFile>

TexteOnglet AssembleTexteOnglet(const QString &dossierProgramme, SorteTirage sorte, int onglet, int position,
                                ModeTexte modeTexte, std::size_t plafond)
{
    // The section keys and file names carry the card count.
    const int cartes = CartesDuTirage(SorteDuCours(sorte));
    std::vector<EntreeSection> pieces;
    TexteOnglet texte;
    if (onglet == kOngletLecons) {
        pieces = ClesCoursLecon(cartes, modeTexte, position);
    } else {
        pieces.push_back(CleCoursOnglet(cartes, onglet, position));
        texte.cle = QString::fromStdString(pieces.front().cle);
    }
    if (!pieces.empty())
        texte.fichier = QString::fromStdString(pieces.front().fichier);

    const std::string dossier = QFile::encodeName(dossierProgramme).toStdString();
    const std::size_t dernier = pieces.size() - 1;
    // LitSection is told whether the piece is first and last, and how much of the cap remains. For
    // example, a cap of 1000 with 600 bytes gathered leaves 400; once the cap is reached the
    // remainder is 0.
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const EntreeSection &piece = pieces[k];
        if (piece.cle.empty()) {
            // The five bytes of the paragraph mark are counted in taille like any section.
            texte.octets += "\\par ";
            texte.taille += 5;
        } else {
            const std::size_t reste = plafond > texte.octets.size() ? plafond - texte.octets.size() : 0;
            std::size_t taille = 0;
            texte.octets += LitSection(dossier + piece.fichier, piece.cle, k == 0, k == dernier, reste, &taille);
            texte.taille += taille;
        }
        // Every piece, section or break, ends with CR LF, also counted. This keeps taille at the
        // full length even when LitSection returns fewer bytes.
        texte.octets += "\r\n";
        texte.taille += 2;
    }
    return texte;
}

QString MessageProblemeTexte(const TexteOnglet &texte)
{
    return QStringLiteral("Problème avec ") + texte.fichier + QLatin1Char('\n') + QLatin1Char('_') + texte.cle;
}

UnMessageParFichierAbsent::UnMessageParFichierAbsent()
{
    // Only the first report of each distinct message reaches the previous reporter; repeats are
    // dropped.
    precedent_ = DefinitRapporteurFichierAbsent([this](const std::string &message) {
        if (dits_.insert(message).second && precedent_)
            precedent_(message);
    });
}

UnMessageParFichierAbsent::~UnMessageParFichierAbsent()
{
    DefinitRapporteurFichierAbsent(std::move(precedent_));
}
