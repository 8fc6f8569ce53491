#include "bilan.h"

#include "catalogue.h"
#include "questions.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

QColor CouleurBoite(int boite)
{
    static const QColor kCouleurs[] = {QColor(200, 200, 200), QColor(214, 48, 39),  QColor(244, 140, 40),
                                       QColor(230, 200, 30),  QColor(140, 200, 60), QColor(30, 150, 70)};
    return kCouleurs[std::clamp(boite, 0, kBoitesLeitner)];
}

int BoiteAtteinte(const Progres &progres, const Element &element)
{
    const auto i = progres.find(element);
    return i == progres.end() ? 0 : i->second.boite;
}

QString DescriptionMaitrise(Sorte sorte, int boite)
{
    const QString etat = boite <= 0 ? QStringLiteral("pas encore vue")
                                    : QStringLiteral("boîte %1 sur %2").arg(boite).arg(kBoitesLeitner);
    return NomSorte(sorte) + QStringLiteral(" : ") + etat;
}

QString LigneDus(const Progres &progres, QDate aujourdhui)
{
    return QStringLiteral("Éléments à revoir aujourd'hui : %1").arg(NombreDus(progres, aujourdhui));
}

void DocumentProgres(QTextDocument &document, const Progres &progres, QDate aujourdhui)
{
    document.clear();
    QTextCursor c(&document);
    QTextCharFormat normal;
    normal.setFontFamilies({QStringLiteral("Arial")});
    normal.setFontPointSize(10);
    QTextCharFormat gras = normal;
    gras.setFontWeight(QFont::Bold);

    c.insertText(LigneDus(progres, aujourdhui), gras);
    c.insertBlock();
    QTextTableFormat format;
    format.setCellPadding(3);
    format.setCellSpacing(0);
    format.setBorder(0.5);
    format.setHeaderRowCount(1);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextTable *table = c.insertTable(kNombreLames + 1, 1 + static_cast<int>(std::size(kSortes)), format);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Lame"), gras);
    for (const Sorte s : kSortes)
        table->cellAt(0, 1 + static_cast<int>(s)).firstCursorPosition().insertText(NomSorte(s), gras);
    for (qint16 carte = 1; carte <= kNombreLames; ++carte) {
        table->cellAt(carte, 0).firstCursorPosition().insertText(LibelleCarte(carte), normal);
        for (const Sorte s : kSortes) {
            const int boite = BoiteAtteinte(progres, {carte, s});
            QTextCursor cellule = table->cellAt(carte, 1 + static_cast<int>(s)).firstCursorPosition();
            // The bar in its colours, then the box as a figure for a
            // black-and-white printer.
            QTextCharFormat plein = normal;
            plein.setForeground(CouleurBoite(boite));
            QTextCharFormat vide = normal;
            vide.setForeground(CouleurBoite(0));
            cellule.insertText(QString(boite, QChar(0x25A0)), plein);
            cellule.insertText(QString(kBoitesLeitner - boite, QChar(0x25A1)), vide);
            cellule.insertText(boite ? QStringLiteral("  %1/%2").arg(boite).arg(kBoitesLeitner) : QStringLiteral("  –"),
                               normal);
        }
    }
}
