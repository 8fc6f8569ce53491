/*
 * Builds the modal interpretation dialog: four tool buttons with icons painted at run time, and a
 * read-only rich-text box that ConstruitInterpretation fills in the constructor. Disposition
 * converts the window size to twips, asks CalculeDisposition for the layout and converts it back
 * to pixels. It runs on show, on every resize and when the tracker signals a reactivation, and it
 * also enables the controls and reveals the quit button. Export saves the box to Temp.Rtf and
 * hands that file to the TraitementTexte member, which may update the session's word-processor
 * paths.
 */
#include "tarotinterpretation.h"

#include "boiterichtexte.h"
#include "constructeur.h"
#include "dialogues.h"
#include "dispositioninterpretation.h"
#include "dossiers.h"
#include "feuilles.h"
#include "imprimante.h"
#include "session.h"
#include "twips.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <cerrno>

#include <array>
#include <cmath>

namespace {

// Both the pixmap's side and the icon size given to the buttons, so the two match.
constexpr int kTailleIcone = 32;

// Which picture IconeBouton paints; WordPad and Word share the sheet and differ only in what is
// drawn on it.
enum class Dessin { WordPad, Word, Imprimer, Quitter };

// The small pictures above the buttons' captions.
QIcon IconeBouton(Dessin dessin)
{
    QPixmap image(kTailleIcone, kTailleIcone);
    // The fill keeps the corners outside the drawing see-through; a new QPixmap's contents are
    // undefined.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen trait(QColor(40, 40, 40), 1.5);
    p.setPen(trait);
    switch (dessin) {
    case Dessin::WordPad:
    case Dessin::Word: {
        // A sheet with its corner folded.
        QPainterPath feuille;
        // Coordinates are in the 32-pixel square: the sheet spans x 7 to 26 and y 3 to 29, with
        // its corner cut from (20,3) to (26,9).
        feuille.moveTo(7, 3);
        feuille.lineTo(20, 3);
        feuille.lineTo(26, 9);
        feuille.lineTo(26, 29);
        feuille.lineTo(7, 29);
        feuille.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(feuille);
        p.drawPolyline(QPolygonF({QPointF(20, 3), QPointF(20, 9), QPointF(26, 9)}));
        if (dessin == Dessin::Word) {
            QFont police(QStringLiteral("Liberation Serif"));
            police.setPixelSize(15);
            police.setBold(true);
            p.setFont(police);
            p.setPen(QColor(0, 0, 128));
            p.drawText(QRectF(7, 10, 19, 18), Qt::AlignCenter, QStringLiteral("W"));
        } else {
            p.setPen(QPen(QColor(120, 120, 120), 1));
            // Four ruled lines, at y 12, 16, 20 and 24.
            for (int y = 12; y <= 24; y += 4)
                p.drawLine(QPointF(10, y), QPointF(23, y));
            // The pen across the sheet.
            p.setPen(QPen(QColor(128, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(14, 26), QPointF(29, 11));
            p.setPen(QPen(QColor(40, 40, 40), 1.5));
            p.drawLine(QPointF(12, 28), QPointF(14, 26));
        }
        break;
    }
    case Dessin::Imprimer:
        p.setBrush(Qt::white);
        // Paper in, the grey body over it, then the printed sheet in front; the drawing order
        // decides which part covers which.
        p.drawRect(QRectF(10, 3, 12, 9));
        p.setBrush(QColor(192, 192, 192));
        p.drawRoundedRect(QRectF(4, 11, 24, 11), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 18, 14, 11));
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.drawLine(QPointF(12, 22), QPointF(20, 22));
        p.drawLine(QPointF(12, 25), QPointF(20, 25));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 128, 0));
        p.drawEllipse(QRectF(23, 14, 3, 3));
        break;
    case Dessin::Quitter:
        // An open door and the way out.
        p.setBrush(QColor(128, 0, 0));
        p.drawRect(QRectF(5, 3, 14, 26));
        p.setBrush(QColor(160, 82, 45));
        // The lighter door leaf, hinged on the frame's left edge and swung open.
        p.drawPolygon(QPolygonF({QPointF(5, 3), QPointF(13, 6), QPointF(13, 31), QPointF(5, 29)}));
        p.setPen(QPen(QColor(0, 0, 128), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(17, 16), QPointF(29, 16));
        p.drawPolyline(QPolygonF({QPointF(24, 11), QPointF(29, 16), QPointF(24, 21)}));
        break;
    }
    // The painter is ended before the pixmap is turned into an icon.
    p.end();
    return QIcon(image);
}

QToolButton *NouveauBouton(QWidget *parent, const char *nom, const QString &legende, Dessin dessin)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(nom));
    b->setText(legende);
    b->setIcon(IconeBouton(dessin));
    b->setIconSize(QSize(kTailleIcone, kTailleIcone));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // StrongFocus lets each button take focus both by Tab and by click.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

}  // namespace

TarotInterpretation::TarotInterpretation(Session &session, QWidget *parent)
    : QDialog(parent), session_(session), traitement_(session)
{
    setObjectName(QStringLiteral("TarotInterpretation"));
    // No caption and no buttons on the title bar: Esc and "&Quitter" close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setWindowTitle(QString());
    // No caption, but a name for a screen reader.
    setAccessibleName(QStringLiteral("Interprétation du tirage"));
    // 10620 by 5670 twips is 708 by 378 pixels at 96 dpi, the size set before Maximise.
    resize(EnPixels(10620), EnPixels(5670));
    Maximise(this);

    BExportWordpad = NouveauBouton(this, "BExportWordpad", QStringLiteral("Word&Pad"), Dessin::WordPad);
    BExportWord = NouveauBouton(this, "BExportWord", QStringLiteral("&Word"), Dessin::Word);
    BImprimer = NouveauBouton(this, "BImprimer", QStringLiteral("&Imprimer"), Dessin::Imprimer);
    BQuitter = NouveauBouton(this, "BQuitter", QStringLiteral("&Quitter"), Dessin::Quitter);
    // Revealed by the first Disposition, so it appears only once the layout has been set.
    BQuitter->hide();
    RTBInterprete = new BoiteRichTexte(this);
    RTBInterprete->setObjectName(QStringLiteral("RTBInterprete"));
    // What is shown is what gets printed and exported: read, selected and
    // copied, never typed into.
    RTBInterprete->setReadOnly(true);
    RTBInterprete->setAccessibleName(QStringLiteral("Texte de l'interprétation"));
    // Selection only: links are not followed and nothing can be typed.
    RTBInterprete->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    // Each export button passes the program's key name, which EstWord later uses to tell Word from
    // WordPad.
    connect(BExportWordpad, &QToolButton::clicked, this, [this] { Exporte(QStringLiteral("WORDPAD")); });
    connect(BExportWord, &QToolButton::clicked, this, [this] { Exporte(QStringLiteral("WINWORD")); });
    connect(BImprimer, &QToolButton::clicked, this, &TarotInterpretation::BImprimerClick);
    connect(BQuitter, &QToolButton::clicked, this, &QDialog::reject);
    // Each ActiveDepuisLeProgramme signal runs Disposition again.
    connect(new SuiviActivation(this), &SuiviActivation::ActiveDepuisLeProgramme, this,
            &TarotInterpretation::Disposition);

    // Built last, once RTBInterprete exists; any message boxes it raises appear before the dialog
    // itself is shown.
    ConstruitInterpretation(*RTBInterprete, session_);
}

TarotInterpretation::~TarotInterpretation() = default;

void TarotInterpretation::showEvent(QShowEvent *evenement)
{
    // Laid out before it is first drawn.
    Disposition();
    QDialog::showEvent(evenement);
}

void TarotInterpretation::resizeEvent(QResizeEvent *evenement)
{
    // The maximised size arrives after the window is shown.
    QDialog::resizeEvent(evenement);
    Disposition();
}

void TarotInterpretation::Disposition()
{
    // Pixels to twips, rounded to the nearest twip: 700 pixels at 15 twips each gives 10500.
    const int hauteur = static_cast<int>(std::lround(EnTwips(height())));
    const int largeur = static_cast<int>(std::lround(EnTwips(width())));
    const DispositionInterpretation d = CalculeDisposition(hauteur, largeur);
    // The same order as DispositionInterpretation::boutons, so index i pairs each button with its
    // rectangle.
    const std::array<QToolButton *, 4> boutons = {BExportWordpad, BExportWord, BImprimer, BQuitter};
    for (std::size_t i = 0; i < boutons.size(); ++i) {
        const QRect &r = d.boutons[i];
        boutons[i]->setGeometry(RectangleEnPixels(r.left(), r.top(), r.width(), r.height()));
    }
    RTBInterprete->setGeometry(RectangleEnPixels(d.texte.left(), d.texte.top(), d.texte.width(), d.texte.height()));

    RTBInterprete->setEnabled(true);
    BImprimer->setEnabled(true);
    // The export buttons follow the session's paths at every layout.
    MontreTraitementsTexte();
    BQuitter->setVisible(true);
}

void TarotInterpretation::changeEvent(QEvent *evenement)
{
    QDialog::changeEvent(evenement);
    // Back from installing a word processor (a terminal, a software centre):
    // it is looked for again, so that no restart is needed.
    if (evenement->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Paths missing from the session are searched for again, then the buttons are updated.
        RechercheTraitementsTexteManquants(session_);
        MontreTraitementsTexte();
    }
}

void TarotInterpretation::MontreTraitementsTexte()
{
    const auto montre = [](QToolButton *bouton, const QString &Logiciel, const QString &chemin) {
        bouton->setEnabled(!chemin.isEmpty());
        bouton->setToolTip(InfoBulleTraitementTexte(Logiciel, chemin));
    };
    montre(BExportWordpad, QStringLiteral("WORDPAD"), session_.CheminWordPad);
    montre(BExportWord, QStringLiteral("WINWORD"), session_.CheminWord);
}

void TarotInterpretation::BImprimerClick()
{
    // A cancelled printer choice ends here, before the hourglass appears.
    if (!ChoisitImprimante(session_.DossierDocuments))
        return;
    Sablier sablier;
    // Numbered pages under a header line, as the lessons have: an
    // interpretation runs to several pages, read apart from the screen.
    const QString titre = TitreInterpretation(session_.TirageCourant);
    TravailImprimante travail(titre);
    // A local counter, so every print starts again from zero.
    qint16 page = 0;
    // The box's own document is printed, so the paper matches the screen.
    ImprimeDocument(travail, page, *RTBInterprete->document(), {.titre = titre, .avecNumero = true});
}

QString TarotInterpretation::EnregistreTexteExporte(ResultatEcriture *resultat) const
{
    // The work folder stands in for a documents folder that cannot be
    // written, as for the interpretation itself. The cause told is the
    // documents folder's, where the user looks for the file.
    ResultatEcriture premier{ENOENT};
    // Only the first folder actually tried records its failure: with no documents folder, the work
    // folder's cause is the one reported; with neither folder, ENOENT is reported.
    bool essaye = false;
    for (const QString &dossier : {session_.DossierDocuments, session_.DossierTravail}) {
        if (dossier.isEmpty())
            continue;
        const QString fichier = dossier + QStringLiteral("Temp.Rtf");
        // The first folder that takes the file wins, and the later ones are not tried.
        const ResultatEcriture r = RTBInterprete->EnregistreFichier(fichier);
        if (r)
            return fichier;
        if (!essaye)
            premier = r;
        essaye = true;
    }
    if (resultat)
        *resultat = premier;
    return {};
}

void TarotInterpretation::Exporte(const QString &Logiciel)
{
    // The wait cursor covers both saving and launching, and is reset on each way out.
    setCursor(Qt::WaitCursor);
    ResultatEcriture ecriture;
    const QString fichier = EnregistreTexteExporte(&ecriture);
    if (fichier.isEmpty()) {
        // Never hand the word processor an older export in place of this one.
        unsetCursor();
        // The message names the documents folder's path even when the work folder was tried after
        // it.
        dialogues().Message(MessageEchecEcriture(session_.DossierDocuments + QStringLiteral("Temp.Rtf"), ecriture),
                            Boutons::Ok, Icone::Exclamation);
        return;
    }
    // This may ask for a program and show its own messages while the wait cursor is still up.
    traitement_.Exporte(fichier, Logiciel);
    unsetCursor();
}

void MontreInterpretation(QWidget *parent, Session &session)
{
    // A stack dialog: exec blocks until it closes, and leaving the scope destroys it.
    TarotInterpretation fenetre(session, parent);
    fenetre.exec();
}
