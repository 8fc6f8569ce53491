#include "frmprogres.h"

#include "bilan.h"
#include "boiterichtexte.h"
#include "catalogue.h"
#include "dialogues.h"
#include "dossiers.h"
#include "etat.h"
#include "feuilles.h"
#include "frmentrainement.h"
#include "imprimante.h"
#include "questions.h"
#include "registreentraine.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>
#include <exception>

namespace {
constexpr int kLargeurCase = 175;
constexpr int kHauteurImage = 84;
}  // namespace

BarreMaitrise::BarreMaitrise(Sorte sorte, int boite, QWidget *parent) : QWidget(parent), boite_(boite)
{
    setObjectName(QStringLiteral("Barre") + CodeSorte(sorte));
    setAccessibleName(DescriptionMaitrise(sorte, boite));
    setToolTip(accessibleName());
    setMinimumSize(60, 10);
}

void BarreMaitrise::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int largeur = width() / kBoitesLeitner;
    for (int i = 0; i < kBoitesLeitner; ++i) {
        const QRect segment(i * largeur, 0, largeur - 2, height() - 1);
        p.fillRect(segment, CouleurBoite(i < boite_ ? boite_ : 0));
        p.setPen(Qt::darkGray);
        p.drawRect(segment);
    }
}

FrmProgres::FrmProgres(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmProgres"));
    setWindowTitle(QStringLiteral("Progrès de l'entraînement"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *racine = new QVBoxLayout(this);
    LabDus = new QLabel(this);
    LabDus->setObjectName(QStringLiteral("LabDus"));
    QFont gras = LabDus->font();
    gras.setPointSizeF(12);
    gras.setBold(true);
    LabDus->setFont(gras);
    racine->addWidget(LabDus);

    auto *defilement = new QScrollArea(this);
    defilement->setObjectName(QStringLiteral("Defilement"));
    defilement->setWidgetResizable(true);
    auto *cartes = new QWidget;
    grille_ = new QGridLayout(cartes);
    defilement->setWidget(cartes);
    racine->addWidget(defilement, 1);

    auto *boutons = new QHBoxLayout;
    CmdImprimer = new QPushButton(QStringLiteral("&Imprimer"), this);
    CmdImprimer->setObjectName(QStringLiteral("CmdImprimer"));
    CmdFermer = new QPushButton(QStringLiteral("&Fermer"), this);
    CmdFermer->setObjectName(QStringLiteral("CmdFermer"));
    CmdFermer->setDefault(true);
    boutons->addStretch(1);
    boutons->addWidget(CmdImprimer);
    boutons->addWidget(CmdFermer);
    racine->addLayout(boutons);
    connect(CmdImprimer, &QPushButton::clicked, this, &FrmProgres::Imprime);
    connect(CmdFermer, &QPushButton::clicked, this, &QWidget::close);
    resize(TailleFenetre(this, QSize(1200, 900)));
    Actualise();
}

void FrmProgres::Actualise()
{
    aujourdhui_ = HorlogeEntrainement()();
    const ReglagesEntrainement reglages = LitReglages(FichierReglages());
    progres_ = ChargeEntrainement(FichierEntrainement(), FichierRegistre(), reglages.retention).progres;
    LabDus->setText(LigneDus(progres_, aujourdhui_));

    // As many cards a row as the window holds without scrolling sideways.
    const int colonnes = std::clamp((width() - 60) / kLargeurCase, 3, 6);
    while (QLayoutItem *item = grille_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (qint16 carte = 1; carte <= kNombreLames; ++carte) {
        auto *case_ = new QFrame;
        case_->setObjectName(QStringLiteral("Carte_%1").arg(carte));
        case_->setFrameShape(QFrame::StyledPanel);
        auto *v = new QVBoxLayout(case_);
        auto *image = new QLabel(case_);
        image->setObjectName(QStringLiteral("ImgCarte_%1").arg(carte));
        image->setAlignment(Qt::AlignCenter);
        const QPixmap p = ImageDuFichier(FichierImageLame(carte));
        if (!p.isNull())
            image->setPixmap(p.scaledToHeight(kHauteurImage, Qt::SmoothTransformation));
        image->setAccessibleName(NomCarte(carte));
        ImgCarte[static_cast<std::size_t>(carte)] = image;
        auto *nom = new QLabel(LibelleCarte(carte), case_);
        nom->setAlignment(Qt::AlignCenter);
        v->addWidget(image);
        v->addWidget(nom);
        for (const Sorte s : kSortes) {
            auto *ligne = new QHBoxLayout;
            auto *legende = new QLabel(NomSorte(s), case_);
            legende->setMinimumWidth(60);
            auto *barre = new BarreMaitrise(s, BoiteAtteinte(progres_, {carte, s}), case_);
            barre->setAccessibleName(NomCarte(carte) + QStringLiteral(", ") + barre->accessibleName());
            ligne->addWidget(legende);
            ligne->addWidget(barre, 1);
            v->addLayout(ligne);
        }
        grille_->addWidget(case_, (carte - 1) / colonnes, (carte - 1) % colonnes);
    }
}

BarreMaitrise *FrmProgres::Barre(qint16 carte, Sorte sorte) const
{
    const auto *case_ = findChild<QFrame *>(QStringLiteral("Carte_%1").arg(carte));
    return case_ ? case_->findChild<BarreMaitrise *>(QStringLiteral("Barre") + CodeSorte(sorte)) : nullptr;
}

void FrmProgres::Imprime()
{
    if (!ChoisitImprimante())
        return;
    Sablier sablier;
    BoiteRichTexte boite;
    boite.resize(800, 600);
    DocumentProgres(*boite.document(), progres_, aujourdhui_);
    try {
        TravailImprimante travail(windowTitle());
        qint16 page = 0;
        ImprimeRTF(travail, page, *boite.document(), kMargeGauche, kMargeHaut, kMargeDroite, kMargeBas, windowTitle(),
                   true, false);
    } catch (const std::exception &erreur) {
        dialogues().Message(QString::fromLocal8Bit(erreur.what()));
    }
}

void MontreProgres(QWidget *parent)
{
    static QPointer<FrmProgres> fenetre;
    if (!fenetre) {
        fenetre = new FrmProgres(parent);
        fenetre->show();
        CentreFeuille(fenetre);
    } else {
        fenetre->Actualise();
    }
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}
