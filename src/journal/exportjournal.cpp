/*
 * Writes journal entries out in three ways: as one Markdown text, as the HTML page of a single
 * entry, and as a PDF made of those pages. ExporteEnPdf puts each entry's HtmlEntree page into a
 * QTextDocument and prints it through the program's printing job into a memory buffer. Only when
 * the whole job has succeeded are the bytes handed to RemplaceFichier. The pictures of the cards
 * are loaded once for each address and shared by every page. TexteMarkdown and HtmlEntree use the
 * same title, date and card list helpers.
 */
#include "exportjournal.h"

#include "catalogue.h"
#include "impression.h"
#include "remplacementfichier.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>

#include <map>

namespace {

QString Quand(const Entree &e)
{
    // An invalid timestamp is shown as a fixed label, never as an empty string.
    return e.quand.isValid() ? e.quand.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QStringLiteral("Date inconnue");
}

QString Titre(const Entree &e)
{
    // An entry without a name takes the label of its kind as its title.
    return e.nom.isEmpty() ? LibelleGenre(e.genre) : e.nom;
}

QStringList Cartes(const Entree &e)
{
    // Numbered from 1 in the order of the cards. A card of 0 reads "(lame illisible)": cards {12,
    // 0} give "1. " followed by the name NomsDesCartes gives 12, then "2. (lame illisible)".
    QStringList l;
    for (std::size_t i = 0; i < e.cartes.size(); ++i)
        l << QStringLiteral("%1. %2").arg(i + 1).arg(e.cartes[i] ? NomsDesCartes({e.cartes[i]})
                                                                 : QStringLiteral("(lame illisible)"));
    return l;
}

}  // namespace

QString TexteMarkdown(const std::vector<Entree> &entrees)
{
    QString md;
    for (const Entree &e : entrees) {
        // Each entry opens with a level-one heading, then an italic line with its date and kind,
        // marked when its record was deleted.
        md += QStringLiteral("# ") + Titre(e) + QStringLiteral("\n\n*") + Quand(e) + QStringLiteral(" — ") +
              LibelleGenre(e.genre) + (e.ficheSupprimee ? QStringLiteral(" — fiche supprimée") : QString()) +
              QStringLiteral("*\n\n");
        // The line of cards is always written, even for an entry without cards.
        md += QStringLiteral("**Lames :** ") + Cartes(e).join(QStringLiteral(" ; ")) + QStringLiteral("\n\n");
        // Optional parts are written only when they are not empty. Each ends with a blank line, so
        // Markdown keeps them as separate paragraphs.
        if (!e.themes.empty())
            md += QStringLiteral("**Thèmes :** ") + LibellesThemes(e.themes) + QStringLiteral("\n\n");
        if (!e.etiquettes.isEmpty())
            md +=
                QStringLiteral("**Étiquettes :** ") + e.etiquettes.join(QStringLiteral(", ")) + QStringLiteral("\n\n");
        if (!e.question.isEmpty())
            md += QStringLiteral("**Question :** ") + e.question + QStringLiteral("\n\n");
        if (!e.evocation.isEmpty())
            md += QStringLiteral("**Ce que la lame évoque :** ") + e.evocation + QStringLiteral("\n\n");
        if (!e.notes.isEmpty())
            md += QStringLiteral("## Notes\n\n") + e.notes + QStringLiteral("\n\n");
        if (!e.suites.empty()) {
            md += QStringLiteral("## Ce qui s'est passé\n\n");
            // The follow-ups form a list in their stored order: date, outcome, then the text when
            // there is one.
            for (const Suite &s : e.suites)
                md += QStringLiteral("- ") + s.date.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" — ") +
                      LibelleIssue(s.issue) + (s.texte.isEmpty() ? QString() : QStringLiteral(" — ") + s.texte) +
                      QLatin1Char('\n');
            // A blank line closes the list, so the next entry's heading does not join it.
            md += QLatin1Char('\n');
        }
    }
    return md;
}

namespace {

// Where the page of an entry takes the picture of card `c`: its finer
// picture when there is one.
QUrl AdresseImage(const QString &dossierProgramme, qint16 c)
{
    const QString fichier = FichierImageLame(dossierProgramme, c);
    const QString fine = FichierImageFine(fichier);
    // An empty result from FichierImageFine means there is no finer picture, and the plain file is
    // used.
    return QUrl::fromLocalFile(fine.isEmpty() ? fichier : fine);
}

}  // namespace

QString HtmlEntree(const Entree &e, const QString &dossierProgramme)
{
    // Every text of the user is escaped before it goes into the HTML, and its line breaks become
    // <br>, so notes keep their lines.
    auto texte = [](const QString &t) { return t.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")); };
    QString h = QStringLiteral("<h1>") + texte(Titre(e)) + QStringLiteral("</h1><p><i>") + texte(Quand(e)) +
                QStringLiteral(" — ") + texte(LibelleGenre(e.genre)) +
                (e.ficheSupprimee ? QStringLiteral(" — fiche supprimée") : QString()) + QStringLiteral("</i></p><p>");
    for (qint16 c : e.cartes) {
        // Only card numbers from 1 to kNombreLames get a picture. Others, 0 included, still appear
        // in the text list below.
        if (c < 1 || c > kNombreLames)
            continue;
        // Always drawn at 64 by 128, whatever the size of the file, so fine and plain pictures
        // take the same room.
        h += QStringLiteral("<img src=\"") + AdresseImage(dossierProgramme, c).toString() +
             QStringLiteral("\" width=\"64\" height=\"128\"> ");
    }
    h += QStringLiteral("</p><p>") + texte(Cartes(e).join(QStringLiteral(" ; "))) + QStringLiteral("</p>");
    // The heading goes in unescaped and the value escaped. An empty value leaves out the whole
    // row.
    auto ligne = [&](const QString &titre, const QString &valeur) {
        if (!valeur.isEmpty())
            h += QStringLiteral("<p><b>") + titre + QStringLiteral("</b> ") + texte(valeur) + QStringLiteral("</p>");
    };
    ligne(QStringLiteral("Thèmes :"), LibellesThemes(e.themes));
    ligne(QStringLiteral("Étiquettes :"), e.etiquettes.join(QStringLiteral(", ")));
    ligne(QStringLiteral("Question :"), e.question);
    ligne(QStringLiteral("Ce que la lame évoque :"), e.evocation);
    ligne(QStringLiteral("Notes :"), e.notes);
    if (!e.suites.empty()) {
        h += QStringLiteral("<h2>Ce qui s'est passé</h2><ul>");
        // The date needs no escaping: the format gives only digits and slashes.
        for (const Suite &s : e.suites)
            h += QStringLiteral("<li>") + s.date.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" — ") +
                 texte(LibelleIssue(s.issue)) +
                 (s.texte.isEmpty() ? QString() : QStringLiteral(" — ") + texte(s.texte)) + QStringLiteral("</li>");
        h += QStringLiteral("</ul>");
    }
    return h;
}

bool ExporteEnPdf(const std::vector<Entree> &entrees, const QString &dossierProgramme, const QString &fichier,
                  QString *message)
{
    // Made in memory first, so that a failed write spoils no file.
    QBuffer tampon;
    // Nothing reaches the disk until the whole document is in this buffer.
    tampon.open(QIODevice::WriteOnly);
    QString dit;
    bool ok = true;
    // Every page is handed the same picture of a card, which the PDF then
    // stores once: else each entry would add its pictures again, half a
    // megabyte a page.
    std::map<QUrl, QPixmap> images;
    {
        QPdfWriter pdf(&tampon);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(300);
        pdf.setTitle(QStringLiteral("Journal des tirages"));
        // The job reports problems through this callback. Only the last message is kept, and any
        // message at all makes the export fail.
        TravailImpression travail(pdf, [&dit](const QString &m) { dit = m; });
        qint16 page = 0;
        bool premiere = true;
        for (const Entree &e : entrees) {
            // A new page before every entry but the first, so the file neither starts nor ends
            // with a blank page.
            if (!premiere)
                travail.NouvellePage();
            premiere = false;
            QTextDocument document;
            for (const qint16 c : e.cartes) {
                if (c < 1 || c > kNombreLames)
                    continue;
                const QUrl adresse = AdresseImage(dossierProgramme, c);
                // try_emplace adds an empty picture only the first time an address is met, and
                // later entries reuse it. A file that fails to load leaves a null picture, which
                // is not tried again.
                auto [i, nouvelle] = images.try_emplace(adresse);
                if (nouvelle && i->second.load(adresse.toLocalFile()))
                    // Drawn at the size the page gives it: a finer picture
                    // keeping its own ratio would be copied on every page.
                    i->second.setDevicePixelRatio(1);
                // A null picture is skipped rather than registered.
                if (!i->second.isNull())
                    document.addResource(QTextDocument::ImageResource, adresse, i->second);
            }
            // The pictures were registered under the same addresses that HtmlEntree writes into
            // its img tags, so the document takes them from memory and not from disk.
            document.setHtml(HtmlEntree(e, dossierProgramme));
            ImprimeDocument(travail, page, document,
                            {.titre = QStringLiteral("Journal des tirages"), .avecNumero = true});
        }
        // The block closes right after, so the writer is gone before the buffer is read.
        ok = travail.Termine();
    }
    // Failure when the job says so, when it reported any message, or when nothing was written. The
    // job's own message is preferred over the general one.
    if (!ok || !dit.isEmpty() || tampon.data().isEmpty()) {
        if (message)
            *message = dit.isEmpty() ? QStringLiteral("Le fichier %1 n'a pas pu être écrit.").arg(fichier) : dit;
        return false;
    }
    // The whole buffer goes to RemplaceFichier at once, which reports its own failure through
    // MessageEchecEcriture.
    if (const ResultatEcriture r = RemplaceFichier(fichier, tampon.data()); !r) {
        if (message)
            *message = MessageEchecEcriture(fichier, r);
        return false;
    }
    return true;
}
