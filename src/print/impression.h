// Printing of rich text: the program's printer and its print dialog, and the
// page printer that adds a header line (card picture, title, page number).
#pragma once

#include <QImage>
#include <QString>

class BoiteRichTexte;
class QPrinter;

// The program's printer, shared by every print command.
QPrinter &Imprimante();

// Shows the print dialog; true when printing goes ahead, false when the user
// cancelled. With VELARCANE_IMPRESSION=pdf:<path> in the environment the
// dialog is skipped and the whole job goes to that PDF file.
[[nodiscard]] bool ChoisitImprimante();

// Where the header picture comes from: the main window's card picture, or
// the enlarged card window's picture when that window holds one.
class ImagesImpression {
public:
    virtual ~ImagesImpression() = default;
    virtual QString CheminImageAgrandie() const = 0;           // empty: none
    virtual QString CheminImageCentrale() const = 0;           // the tag of ImgCentrale
    virtual void ChargeImageCentrale(const QString &chemin) = 0;
    virtual QImage ImageCentrale() const = 0;                  // what ImgCentrale shows
};
void DefinitImagesImpression(ImagesImpression *images);

// Prints the box page by page within the margins (twips from the paper's
// edges), with a header line on every page when `Titre` is not empty. The
// page counter is the caller's and runs on across calls; the job stays open
// for the caller's next document.
void ImprimeRTF(qint16 &NumeroPage, const BoiteRichTexte &Boite, int MargeGauche, int MargeHaut, int MargeDroite,
                int MargeBas, const QString &Titre, bool AvecNumero, bool AvecImage);

// Between two documents of one job.
void NouvellePageImpression();
// Ends the print document. False when nothing could be printed or the
// printer failed (the user has been told).
bool TermineImpression();

// The margins every print command passes.
inline constexpr int kMargeGauche = 2000;
inline constexpr int kMargeHaut = 2000;
inline constexpr int kMargeDroite = 1000;
inline constexpr int kMargeBas = 1440;
