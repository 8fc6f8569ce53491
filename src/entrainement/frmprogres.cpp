/*
 * Builds the progress dialog and keeps it in step with the training files. The constructor lays
 * out the summary labels, the two setting spin boxes, a scrolling grid of card tiles and the print
 * and close buttons, then fills them through Actualise. Actualise rereads the settings and
 * progress into bilan_, which the labels, the grid and Imprime all draw on. ChangeReglages writes
 * the spin box values and calls Actualise again. MontreProgres keeps a single dialog behind a
 * static guarded pointer and refreshes it on later calls.
 */
#include "frmprogres.h"

#include "bilan.h"
#include "boiterichtexte.h"
#include "catalogue.h"
#include "chargementaverti.h"
#include "dialogues.h"
#include "dossiers.h"
#include "feuilles.h"
#include "frmentrainement.h"
#include "imprimante.h"
#include "questions.h"
#include "registreentraine.h"
#include "session.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {
// Width allowed per card tile when counting how many columns fit.
constexpr int kLargeurCase = 175;
// Height, in pixels, that each card picture is scaled to.
constexpr int kHauteurImage = 84;
}  // namespace

BarreMaitrise::BarreMaitrise(Sorte sorte, std::optional<double> souvenir, QWidget *parent)
    : QWidget(parent), souvenir_(souvenir)
{
    // Named after its kind so that Barre can find it among a tile's children.
    setObjectName(QStringLiteral("Barre") + CodeSorte(sorte));
    setAccessibleName(DescriptionSouvenir(sorte, souvenir));
    setToolTip(accessibleName());
    setMinimumSize(60, 10);
}

void BarreMaitrise::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // One pixel short on each side, so the outline drawn at the end stays inside the widget.
    const QRect cadre(0, 0, width() - 1, height() - 1);
    p.fillRect(cadre, CouleurSouvenir(std::nullopt).lighter(120));
    // With no chance known, only the lightened background shows; otherwise the fill is
    // proportional, e.g. a chance of 0.5 on a 91-pixel bar fills lround(0.5 × 90) = 45 pixels.
    if (souvenir_)
        p.fillRect(QRect(0, 0, static_cast<int>(std::lround(*souvenir_ * (width() - 1))), height() - 1),
                   CouleurSouvenir(souvenir_));
    p.setPen(Qt::darkGray);
    p.drawRect(cadre);
}

FrmProgres::FrmProgres(Session &session, QWidget *parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("FrmProgres"));
    setWindowTitle(QStringLiteral("Progrès de l’entraînement"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *racine = new QVBoxLayout(this);
    LabDus = new QLabel(this);
    LabDus->setObjectName(QStringLiteral("LabDus"));
    QFont gras = LabDus->font();
    gras.setPointSizeF(12);
    gras.setBold(true);
    LabDus->setFont(gras);
    racine->addWidget(LabDus);
    LabJustes = new QLabel(this);
    LabJustes->setObjectName(QStringLiteral("LabJustes"));
    racine->addWidget(LabJustes);
    auto *pratique = new QHBoxLayout;
    LabJours = new QLabel(this);
    LabJours->setObjectName(QStringLiteral("LabJours"));
    LabJours->setAlignment(Qt::AlignTop);
    LabCalendrier = new QLabel(this);
    LabCalendrier->setObjectName(QStringLiteral("LabCalendrier"));
    LabCalendrier->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    LabCalendrier->setAccessibleName(QStringLiteral("Jours d’entraînement des cinq dernières semaines"));
    pratique->addWidget(LabJours);
    pratique->addWidget(LabCalendrier);
    pratique->addStretch(1);
    auto *reglages = new QFormLayout;
    SpnRetention = new QSpinBox(this);
    SpnRetention->setObjectName(QStringLiteral("SpnRetention"));
    // The range is in percent, taken from the retention bounds as fractions times 100, rounded.
    SpnRetention->setRange(static_cast<int>(std::lround(kRetentionMin * 100)),
                           static_cast<int>(std::lround(kRetentionMax * 100)));
    SpnRetention->setSuffix(QStringLiteral(" %"));
    SpnRetention->setToolTip(QStringLiteral("Plus la réussite visée est haute, plus les lames reviennent souvent."));
    SpnNouveaux = new QSpinBox(this);
    SpnNouveaux->setObjectName(QStringLiteral("SpnNouveaux"));
    SpnNouveaux->setRange(0, kNouveauxParJourMax);
    reglages->addRow(QStringLiteral("Réussite &visée :"), SpnRetention);
    reglages->addRow(QStringLiteral("&Nouvelles questions par jour :"), SpnNouveaux);
    pratique->addLayout(reglages);
    racine->addLayout(pratique);

    auto *defilement = new QScrollArea(this);
    defilement->setObjectName(QStringLiteral("Defilement"));
    defilement->setWidgetResizable(true);
    // It takes the keyboard to scroll: a screen reader says what it holds.
    defilement->setAccessibleName(QStringLiteral("Progrès lame par lame"));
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
    // Actualise blocks these signals while it loads values, so only the user's changes reach
    // ChangeReglages.
    connect(SpnRetention, &QSpinBox::valueChanged, this, &FrmProgres::ChangeReglages);
    connect(SpnNouveaux, &QSpinBox::valueChanged, this, &FrmProgres::ChangeReglages);
}

void FrmProgres::ChangeReglages()
{
    // Percent back to a fraction, e.g. 90 becomes 0.9.
    const ReglagesEntrainement reglages{SpnRetention->value() / 100.0, SpnNouveaux->value()};
    // Nothing is written when the values match the file, e.g. after stepping away from a value and
    // back to it.
    if (reglages == LitReglages(FichierReglages(session_.DossierDocuments)))
        return;
    // On a failed write the view is not refreshed, so the spin boxes keep showing the unwritten
    // values.
    if (const ResultatEcriture r = EcritReglages(FichierReglages(session_.DossierDocuments), reglages); !r) {
        dialogues().Message(MessageEchecEcriture(FichierReglages(session_.DossierDocuments), r));
        return;
    }
    Actualise();
}

void FrmProgres::Actualise()
{
    const ReglagesEntrainement reglages = LitReglages(FichierReglages(session_.DossierDocuments));
    ChargementEntrainement c = ChargeEntrainementAverti(session_.DossierDocuments, reglages.retention, averti_);
    // Today comes from HorlogeEntrainement, so a test that moves that clock moves the due counts
    // and the bars too.
    bilan_ = {std::move(c.progres), std::move(c.joursPratiques), std::move(c.aLEcheance), reglages.retention,
              HorlogeEntrainement()()};
    LabDus->setText(LigneEcheances(bilan_.progres, bilan_.aujourdhui));
    LabJustes->setText(LigneJustesALEcheance(bilan_.aLEcheance, bilan_.aujourdhui, bilan_.retention));
    LabJours->setText(LigneJoursPratiques(bilan_.joursPratiques, bilan_.aujourdhui));
    constexpr int kSemaines = 5;
    const std::vector<bool> jours = CalendrierPratique(bilan_.joursPratiques, bilan_.aujourdhui, kSemaines);
    // Header of weekdays, then five rows of seven: a filled square for a day practised, a hollow
    // one otherwise, with a space between days but none after the seventh.
    QString calendrier = QStringLiteral("L M M J V S D");
    for (int s = 0; s < kSemaines; ++s) {
        calendrier += QLatin1Char('\n');
        for (int j = 0; j < 7; ++j)
            calendrier += (jours[static_cast<std::size_t>(7 * s + j)] ? QChar(0x25A0) : QChar(0x25A1)) +
                          QString(j < 6 ? QStringLiteral(" ") : QString());
    }
    LabCalendrier->setText(calendrier);
    {
        // Without the blockers, loading the stored values would call ChangeReglages and rewrite
        // the settings file.
        const QSignalBlocker a(SpnRetention), b(SpnNouveaux);
        SpnRetention->setValue(static_cast<int>(std::lround(reglages.retention * 100)));
        SpnNouveaux->setValue(reglages.nouveauxParJour);
    }

    // As many cards a row as the window holds without scrolling sideways.
    const int colonnes = std::clamp((width() - 60) / kLargeurCase, 3, 6);
    // Deletes every old tile with its children before rebuilding; the ImgCarte entries are
    // replaced in the loop below.
    while (QLayoutItem *item = grille_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // ImgCarte is indexed by card number, so slot 0 stays empty.
    for (qint16 carte = 1; carte <= kNombreLames; ++carte) {
        auto *case_ = new QFrame;
        case_->setObjectName(QStringLiteral("Carte_%1").arg(carte));
        case_->setFrameShape(QFrame::StyledPanel);
        auto *v = new QVBoxLayout(case_);
        auto *image = new QLabel(case_);
        image->setObjectName(QStringLiteral("ImgCarte_%1").arg(carte));
        image->setAlignment(Qt::AlignCenter);
        // A missing or unreadable picture leaves the label without an image but still named for
        // screen readers.
        if (const QPixmap p =
                ALaHauteur(ImageDuFichier(FichierImageLame(session_.DossierProgramme, carte)), kHauteurImage);
            !p.isNull())
            image->setPixmap(p);
        image->setAccessibleName(NomCarte(carte));
        ImgCarte[static_cast<std::size_t>(carte)] = image;
        auto *nom = new QLabel(LibelleCarte(carte), case_);
        nom->setAlignment(Qt::AlignCenter);
        v->addWidget(image);
        v->addWidget(nom);
        for (const Sorte s : kSortesDesLames) {
            // Only the kinds possible for this card get a bar.
            if (!ElementPossible({carte, s}))
                continue;
            auto *ligne = new QHBoxLayout;
            auto *legende = new QLabel(NomSorte(s), case_);
            legende->setMinimumWidth(60);
            auto *barre = new BarreMaitrise(s, Souvenir(bilan_.progres, {carte, s}, bilan_.aujourdhui), case_);
            // The card name comes first, so a screen reader can tell bars of the same kind apart.
            barre->setAccessibleName(NomCarte(carte) + QStringLiteral(", ") + barre->accessibleName());
            ligne->addWidget(legende);
            ligne->addWidget(barre, 1);
            v->addLayout(ligne);
        }
        // Cards fill rows left to right, e.g. card 7 with 5 columns goes to row 1, column 1.
        grille_->addWidget(case_, (carte - 1) / colonnes, (carte - 1) % colonnes);
    }
}

// Looks the bar up by the object names given in Actualise and in the BarreMaitrise constructor;
// returns nullptr when no tile has that card number.
BarreMaitrise *FrmProgres::Barre(qint16 carte, Sorte sorte) const
{
    const auto *case_ = findChild<QFrame *>(QStringLiteral("Carte_%1").arg(carte));
    return case_ ? case_->findChild<BarreMaitrise *>(QStringLiteral("Barre") + CodeSorte(sorte)) : nullptr;
}

void FrmProgres::Imprime()
{
    // Nothing is printed when no printer is chosen.
    if (!ChoisitImprimante(session_.DossierDocuments))
        return;
    Sablier sablier;
    BoiteRichTexte boite;
    boite.resize(800, 600);
    // Prints bilan_ as last loaded by Actualise; the files are not read again here.
    DocumentProgres(*boite.document(), bilan_);
    try {
        TravailImprimante travail(windowTitle());
        qint16 page = 0;
        ImprimeDocument(travail, page, *boite.document(), {.titre = windowTitle(), .avecNumero = true});
    } catch (const std::exception &erreur) {
        dialogues().Message(QString::fromLocal8Bit(erreur.what()));
    }
}

void MontreProgres(QWidget *parent, Session &session)
{
    // The guarded pointer becomes null once the dialog deletes itself on close, so the next call
    // builds a new one.
    static QPointer<FrmProgres> fenetre;
    if (!fenetre) {
        fenetre = new FrmProgres(session, parent);
        fenetre->show();
        CentreFeuille(fenetre);
    } else {
        // An open dialog is reloaded from the files rather than rebuilt.
        fenetre->Actualise();
    }
    // Shows, raises and activates the dialog whether it is new or was already open.
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
}
