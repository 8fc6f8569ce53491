// The page printer of rich text: one print job on a paged device, and the
// documents it prints page by page with a header line (card picture, title,
// page number).
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

#include <functional>

struct OptionsImpression;

class QPagedPaintDevice;
class QTextDocument;

// Where the header picture comes from: the main window's card picture, or
// the enlarged card window's picture when that window holds one.
class ImagesImpression {
public:
    virtual ~ImagesImpression() = default;
    virtual QString CheminImageAgrandie() const = 0;  // empty: none
    virtual QString CheminImageCentrale() const = 0;  // the tag of ImgCentrale
    virtual void ChargeImageCentrale(const QString &chemin) = 0;
    virtual QImage ImageCentrale() const = 0;  // what ImgCentrale shows
};
void DefinitImagesImpression(ImagesImpression *images);

// One print job, owned by the print command that prints it: it starts with
// its first page and ends in Termine or, whatever happened, when the object
// goes. After a failure it prints nothing more; the user is told once,
// through `signale`.
class TravailImpression {
public:
    using Signale = std::function<void(const QString &message)>;
    TravailImpression(QPagedPaintDevice &peripherique, Signale signale);
    virtual ~TravailImpression();
    TravailImpression(const TravailImpression &) = delete;
    TravailImpression &operator=(const TravailImpression &) = delete;

    // Between two documents of the job.
    void NouvellePage();
    // Ends the job (the destructor does it when nobody did). False when
    // nothing could be printed or the device failed.
    [[nodiscard]] bool Termine();

protected:
    // Whether the device reports an error after a new page (a printer can).
    virtual bool EnErreur() const { return false; }
    // Once the device has ended the job: whether whoever takes it from there
    // (a print queue) took it.
    virtual bool Remis() { return true; }
    bool EstTermine() const { return termine_; }

private:
    friend void ImprimeDocument(TravailImpression &, qint16 &, const QTextDocument &, const OptionsImpression &);
    bool Pret();
    void Echoue();

    QPagedPaintDevice &peripherique_;
    Signale signale_;
    QPainter peintre_;
    bool echec_ = false;
    bool termine_ = false;
};

// The margins of the printed documents.
inline constexpr int kMargeGauche = 2000;
inline constexpr int kMargeHaut = 2000;
inline constexpr int kMargeDroite = 1000;
inline constexpr int kMargeBas = 1440;

// How a document goes on paper.
struct OptionsImpression {
    // Twips from the paper's edges.
    int margeGauche = kMargeGauche;
    int margeHaut = kMargeHaut;
    int margeDroite = kMargeDroite;
    int margeBas = kMargeBas;
    // The header line on every page; none when empty.
    QString titre;
    bool avecNumero = false;  // the page number in the header line
    bool avecImage = false;   // the enlarged card's picture by the header line
};

// Prints `Document` page by page within the margins. The page counter is the
// caller's and runs on across calls; the job stays open for the caller's
// next document.
void ImprimeDocument(TravailImpression &Travail, qint16 &NumeroPage, const QTextDocument &Document,
                     const OptionsImpression &options = {});
