#include "impressionpetitcours.h"

#include "boiterichtexte.h"
#include "catalogue.h"
#include "dossiers.h"
#include "feuilles.h"
#include "frmbmp.h"
#include "imprimante.h"
#include "session.h"
#include "tarotcentrale1.h"

#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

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

// The lessons are sized for the screen; on paper their running text reads
// at 10.5 pt (14 pixels of the page layout, which sets whole pixels), the
// headings in proportion.
constexpr double kCorpsSurPapier = 10.5;

std::unique_ptr<QTextDocument> PourLePapier(const QTextDocument &document)
{
    std::unique_ptr<QTextDocument> copie(document.clone());
    const double parDefaut = copie->defaultFont().pointSizeF();
    const auto taille = [parDefaut](const QTextCharFormat &format) {
        return format.fontPointSize() > 0 ? format.fontPointSize() : parDefaut;
    };
    struct Morceau {
        int debut, longueur;
        double points;
    };
    std::vector<Morceau> morceaux;
    // The running text is the size most of the characters have.
    std::map<double, int> tailles;
    for (QTextBlock bloc = copie->begin(); bloc.isValid(); bloc = bloc.next())
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            morceaux.push_back({f.position(), f.length(), taille(f.charFormat())});
            tailles[morceaux.back().points] += f.length();
        }
    const auto corps = std::max_element(tailles.cbegin(), tailles.cend(),
                                        [](const auto &a, const auto &b) { return a.second < b.second; });
    if (corps == tailles.cend() || corps->first <= 0)
        return copie;
    const double facteur = kCorpsSurPapier / corps->first;
    QFont police = copie->defaultFont();
    police.setPointSizeF(parDefaut * facteur);
    copie->setDefaultFont(police);
    // Collected first: changing a format splits and merges the fragments.
    for (const Morceau &m : morceaux) {
        QTextCursor selection(copie.get());
        selection.setPosition(m.debut);
        selection.setPosition(m.debut + m.longueur, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontPointSize(m.points * facteur);
        selection.mergeCharFormat(format);
    }
    return copie;
}

void Imprime(TravailImpression &travail, qint16 &page, TarotCentrale1 &f, const QString &titre, bool avecImage)
{
    const std::unique_ptr<QTextDocument> papier = PourLePapier(*f.TxtCentrale->document());
    // The picture's header sits in the top margin; a header of text alone
    // needs the usual one to stay clear of the text.
    ImprimeDocument(travail, page, *papier,
                    {.margeGauche = kMargeGaucheLecon,
                     .margeHaut = avecImage ? kMargeHautLecon : kMargeHaut,
                     .margeDroite = kMargeDroiteLecon,
                     .margeBas = kMargeBasLecon,
                     .titre = titre,
                     .avecNumero = true,
                     .avecImage = avecImage});
}

}  // namespace

void BrancheImagesImpression(TarotCentrale1 &fenetre)
{
    static std::unique_ptr<ImagesFenetreCentrale> images;
    images = std::make_unique<ImagesFenetreCentrale>(fenetre);
    DefinitImagesImpression(images.get());
}

void ImprimeLeconAffichee(TarotCentrale1 &f, Session &session)
{
    const ImageAgrandieMiseDeCote miseDeCote;
    if (!ChoisitImprimante(session.DossierDocuments))
        return;
    {
        const Sablier sablier;
        {
            TravailImprimante travail(f.LabTitreTexteCarte->text());
            qint16 page = 0;
            Imprime(travail, page, f, f.LabTitreTexteCarte->text(), true);
        }
        EtablitDossierProgramme(session);
    }
}

void ImprimePetitCours(TarotCentrale1 &f, Session &session)
{
    const Sablier sablier;
    const ImageAgrandieMiseDeCote miseDeCote;
    const QString carteAffichee = Tag(f.TxtCentrale);
    if (ChoisitImprimante(session.DossierDocuments)) {
        qint16 carte = 1;
        f.SymboliqueCarte(carte, ModeTexte::Introduction);
        {
            TravailImprimante travail(QStringLiteral("Petit Cours"));
            qint16 page = 0;
            Imprime(travail, page, f, QStringLiteral("SOLVANE - ") + f.windowTitle(), false);
            for (qint16 n = 1; n <= 22; ++n) {
                // A new page before each lesson rather than after it: the
                // document ends on the last lesson, not on a blank page.
                travail.NouvellePage();
                carte = n;
                f.SymboliqueCarte(carte, ModeTexte::SansIntroduction);
                DefinitCheminAgrandie({});
                Imprime(travail, page, f, f.LabTitreTexteCarte->text(), true);
            }
        }
        EtablitDossierProgramme(session);
    }
    DefinitTag(f.TxtCentrale, carteAffichee);
    qint16 retour = static_cast<qint16>(carteAffichee.toInt());
    f.SymboliqueCarte(retour);
}
