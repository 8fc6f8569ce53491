// The rich-text box: a QTextEdit that loads and saves RTF files and prints
// itself page by page.
#pragma once

#include <QTextEdit>

class QPainter;

// What a box shows of a file at most; beyond, the text is cut and says so.
// Above the longest text the program shows (an interpretation of the three
// themes, a part of Tar04Txt.Rtf's 310 kB), and small enough to be laid
// out well within a second.
inline constexpr qint64 kOctetsAffichables = 512 << 10;
// The line that ends a cut text: the file's size and what is shown of it.
QString MessageTexteTronque(qint64 taille);

class BoiteRichTexte : public QTextEdit
{
    Q_OBJECT

public:
    explicit BoiteRichTexte(QWidget *parent = nullptr);

    // Reads an RTF file; a file that is not RTF is shown as plain text
    // (Windows-1252). Beyond kOctetsAffichables the text is cut, with a
    // line that says so. False when the file cannot be read: the text shown
    // stays as it was.
    bool ChargeFichier(const QString &chemin);
    // Writes the contents as RTF in Windows-1252, replacing the file whole.
    // False when it cannot be written (the file is then as it was).
    [[nodiscard]] bool EnregistreFichier(const QString &chemin) const;

    // Length of the plain text, the unit of RendPage's indexes.
    int LongueurTexte() const;
    // See RendPage in rendupage.h.
    int RendPage(QPainter &painter, const QRectF &rectangle, int premierCaractere, qreal *basUtilise = nullptr) const;
};
