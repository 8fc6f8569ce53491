#include "constructeur.h"

#include "boiterichtexte.h"
#include "dialogues.h"
#include "etat.h"
#include "feuilles.h"
#include "lecteursection.h"
#include "remplacementfichier.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QWidget>

#include <cerrno>

namespace {

std::vector<EntreeSection> &liste()
{
    static std::vector<EntreeSection> l;
    return l;
}

const QString kNomInterpretation = QStringLiteral("Interpretation.RTF");

}  // namespace

const std::vector<EntreeSection> &ListeSections()
{
    return liste();
}

int NombreSections()
{
    return static_cast<int>(liste().size());
}

void VideListeSections()
{
    liste().clear();
}

void AjouteSection(const std::string &Cle, const std::string &Fichier)
{
    if (NombreSections() >= kSectionsMax)
        return;
    liste().push_back({Fichier, Cle});
}

QString TitreInterpretation(const Tirage &tirage)
{
    QString titre = tirage.NombreDeCartes == 4 ? QStringLiteral("Interprétation du Tirage en Croix")
                                               : QStringLiteral("Interprétation du Tarot Astrologique");
    if (tirage.NombreDeCartes == 4) {
        if (tirage.Theme == QLatin1String("SEN"))
            titre += QStringLiteral(" - Sentiments");
        else if (tirage.Theme == QLatin1String("TRA"))
            titre += QStringLiteral(" - Travail");
        else if (tirage.Theme == QLatin1String("FIN"))
            titre += QStringLiteral(" - Finances");
    }
    return titre;
}

void ListeSectionsDuTirage(const QString &titre)
{
    const Tirage &t = TirageCourant();
    std::vector<int> casesVides;
    std::vector<EntreeSection> entrees;
    if (t.NombreDeCartes == 4) {
        std::array<int, 5> cases{};
        for (std::size_t k = 0; k < cases.size(); ++k)
            cases[k] = t.Cases[k];
        entrees = ClesInterpretationCroix(cases, t.Theme.toStdString(), &casesVides);
    } else {
        std::array<int, 12> cases{};
        for (std::size_t k = 0; k < cases.size(); ++k)
            cases[k] = t.Cases[k];
        entrees = ClesInterpretationRoue(cases, &casesVides);
    }
    for (const int position : casesVides)
        dialogues().Message(QStringLiteral("Problème de non attribution de la Carte n° ") + QString::number(position),
                            Boutons::Ok, Icone::Aucune, titre);
    for (const auto &e : entrees)
        AjouteSection(e.cle, e.fichier);
}

QString EcritInterpretation(ResultatEcriture *resultat, QByteArray *rtf)
{
    const auto &e = Etat();
    QByteArray texte;
    const auto &l = liste();
    for (std::size_t i = 0; i < l.size(); ++i) {
        const QString fichier = QString::fromStdString(l[i].fichier);
        if (QString::fromStdString(l[i].cle).trimmed().isEmpty()) {
            dialogues().Message(QStringLiteral("Problème ") + fichier + QStringLiteral(", absence de la clef."));
            continue;
        }
        const std::string section = LitSection(QFile::encodeName(e.DossierProgramme + fichier).toStdString(), l[i].cle,
                                               i == 0, i + 1 == l.size());
        texte.append(section.data(), static_cast<qsizetype>(section.size()));
        texte.append("\r\n", 2);
    }
    if (rtf)
        *rtf = texte;
    // The work folder stands in for a documents folder that cannot be
    // written. An empty folder would put the file wherever the process stands.
    ResultatEcriture r{ENOENT};
    for (const QString &dossier : {e.DossierDocuments, e.DossierTravail}) {
        if (dossier.isEmpty())
            continue;
        const QString chemin = dossier + kNomInterpretation;
        if (r = RemplaceFichier(chemin, texte); r) {
            if (resultat)
                *resultat = r;
            return QFileInfo(chemin).absoluteFilePath();
        }
    }
    if (resultat)
        *resultat = r;
    return {};
}

void ConstruitInterpretation(BoiteRichTexte &RTBInterprete)
{
    if (TirageCourant().NombreDeCartes == 0)
        return;
    VideListeSections();
    // The messages about empty slots come before the hourglass, so that
    // their boxes show the normal pointer.
    const QWidget *proprietaire = &RTBInterprete;
    while (proprietaire->parentWidget())
        proprietaire = proprietaire->parentWidget();
    // Without owners that is the interpretation window, whose caption is
    // empty: the program's title then.
    ListeSectionsDuTirage(proprietaire->windowTitle());
    ResultatEcriture ecriture;
    {
        Sablier sablier;
        QByteArray rtf;
        const QString chemin = EcritInterpretation(&ecriture, &rtf);
        // The text built is shown even when no folder could keep it; a file
        // that cannot be read back leaves an empty box, never the text of an
        // earlier spread.
        if (chemin.isEmpty())
            RTBInterprete.ChargeOctets(rtf);
        else if (!RTBInterprete.ChargeFichier(chemin))
            RTBInterprete.clear();
        // The reading starts at the top, whatever the loading left the
        // cursor on.
        RTBInterprete.moveCursor(QTextCursor::Start);
    }
    if (!ecriture)
        dialogues().Message(MessageEchecEcriture(Etat().DossierDocuments + kNomInterpretation, ecriture), Boutons::Ok,
                            Icone::Exclamation, proprietaire->windowTitle());
    VideListeSections();
}
