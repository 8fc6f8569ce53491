// The rich-text box: a QTextEdit that loads and saves RTF files and prints
// itself page by page.
#pragma once

#include "remplacementfichier.h"

#include "documenttexte.h"

#include <QTextEdit>

#include <memory>

class QPainter;

class BoiteRichTexte : public QTextEdit {
    Q_OBJECT

public:
    explicit BoiteRichTexte(QWidget *parent = nullptr);

    // Reads an RTF file; a file that is not RTF is shown as plain text
    // (Windows-1252). Beyond kOctetsAffichables the text is cut, with a
    // line that says so; `tailleEntiere`, when the file holds only the
    // beginning of a longer text, is the size that line tells. False when the
    // file cannot be read: the text shown stays as it was.
    bool ChargeFichier(const QString &chemin, qint64 tailleEntiere = -1);
    // The same for the bytes of a file held in memory (`taille`: the whole
    // text's size when larger than `octets`).
    void ChargeOctets(QByteArrayView octets, qint64 taille = -1);
    // The document this box would show for the bytes of a file (see
    // RemplitDocument), with the box's fonts and wrapping, without showing
    // it: for printing texts one after the other.
    std::unique_ptr<QTextDocument> DocumentHorsEcran(QByteArrayView octets, qint64 taille) const;
    // Writes the contents as RTF in Windows-1252, replacing the file whole.
    // Says why it could not be written (the file is then as it was).
    ResultatEcriture EnregistreFichier(const QString &chemin) const;

    // Length of the plain text, the unit of RendPage's indexes.
    int LongueurTexte() const;
    // See RendPage in rendupage.h.
    int RendPage(QPainter &painter, const QRectF &rectangle, int premierCaractere, qreal *basUtilise = nullptr) const;
};
