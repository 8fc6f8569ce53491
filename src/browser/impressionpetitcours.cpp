#include "impressionpetitcours.h"

#include "boiterichtexte.h"
#include "catalogue.h"
#include "dossiers.h"
#include "etat.h"
#include "feuilles.h"
#include "frmbmp.h"
#include "imprimante.h"
#include "tarotcentrale1.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPointer>

namespace {

QString CheminAgrandie()
{
    const FrmBMP *f = FrmBMP::Existante();
    return f ? Tag(f) : QString();
}

void DefinitCheminAgrandie(const QString &chemin)
{
    if (FrmBMP *f = FrmBMP::Existante())
        DefinitTag(f, chemin);
}

// The enlarged window's picture stays out of the print for the life of the
// object, and comes back afterwards whatever happened.
class ImageAgrandieMiseDeCote {
public:
    ImageAgrandieMiseDeCote() : chemin_(CheminAgrandie()) { DefinitCheminAgrandie({}); }
    ~ImageAgrandieMiseDeCote() { DefinitCheminAgrandie(chemin_); }
    ImageAgrandieMiseDeCote(const ImageAgrandieMiseDeCote &) = delete;
    ImageAgrandieMiseDeCote &operator=(const ImageAgrandieMiseDeCote &) = delete;

private:
    QString chemin_;
};

class ImagesFenetreCentrale : public ImagesImpression {
public:
    explicit ImagesFenetreCentrale(TarotCentrale1 &f) : fenetre_(&f) {}
    QString CheminImageAgrandie() const override { return CheminAgrandie(); }
    QString CheminImageCentrale() const override { return fenetre_ ? Tag(fenetre_->ImgCentrale) : QString(); }
    void ChargeImageCentrale(const QString &chemin) override
    {
        if (!fenetre_ || chemin.isEmpty() || !QFileInfo::exists(chemin))
            return;
        const QPixmap image = ImageDuFichier(chemin);
        if (!image.isNull()) {
            fenetre_->ImgCentrale->setPixmap(image);
            fenetre_->ImgCentrale->resize(image.deviceIndependentSize().toSize());
            charge_ = chemin;
        }
    }
    // Paper gets the sharpest picture of the file that the box shows, whatever
    // the screen's ratio.
    QImage ImageCentrale() const override
    {
        if (!fenetre_)
            return {};
        const QPixmap montre = fenetre_->ImgCentrale->pixmap();
        for (const QString &chemin : {charge_, Tag(fenetre_->ImgCentrale)})
            if (!chemin.isEmpty() && !montre.isNull() && ImageDuFichier(chemin).cacheKey() == montre.cacheKey())
                return ImageLamePourPapier(chemin);
        return montre.toImage();
    }

private:
    QPointer<TarotCentrale1> fenetre_;
    QString charge_;
};

void Imprime(TravailImpression &travail, qint16 &page, TarotCentrale1 &f, const QString &titre, bool avecImage)
{
    ImprimeRTF(travail, page, *f.TxtCentrale->document(), kMargeGauche, kMargeHaut, kMargeDroite, kMargeBas, titre,
               true, avecImage);
}

}  // namespace

void BrancheImagesImpression(TarotCentrale1 &fenetre)
{
    static std::unique_ptr<ImagesFenetreCentrale> images;
    images = std::make_unique<ImagesFenetreCentrale>(fenetre);
    DefinitImagesImpression(images.get());
}

void ImprimeLeconAffichee(TarotCentrale1 &f)
{
    const ImageAgrandieMiseDeCote miseDeCote;
    if (!ChoisitImprimante())
        return;
    {
        const Sablier sablier;
        {
            TravailImprimante travail(f.LabTitreTexteCarte->text());
            qint16 page = 0;
            Imprime(travail, page, f, f.LabTitreTexteCarte->text(), true);
        }
        EtablitDossierProgramme();
    }
}

void ImprimePetitCours(TarotCentrale1 &f)
{
    const Sablier sablier;
    const ImageAgrandieMiseDeCote miseDeCote;
    const QString carteAffichee = Tag(f.TxtCentrale);
    if (ChoisitImprimante()) {
        qint16 carte = 1;
        f.SymboliqueCarte(carte, 2);
        {
            TravailImprimante travail(QStringLiteral("Petit Cours"));
            qint16 page = 0;
            Imprime(travail, page, f, QStringLiteral("SOLVANE - ") + f.windowTitle(), false);
            for (qint16 n = 1; n <= 22; ++n) {
                // A new page before each lesson rather than after it: the
                // document ends on the last lesson, not on a blank page.
                travail.NouvellePage();
                carte = n;
                f.SymboliqueCarte(carte, 0);
                DefinitCheminAgrandie({});
                Imprime(travail, page, f, f.LabTitreTexteCarte->text(), true);
            }
        }
        EtablitDossierProgramme();
    }
    DefinitTag(f.TxtCentrale, carteAffichee);
    qint16 retour = static_cast<qint16>(carteAffichee.toInt());
    f.SymboliqueCarte(retour);
}
