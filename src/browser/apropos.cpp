/*
 * Builds the About dialog: a picture on the left, and to its right a column of texts ending with
 * an OK button that accepts the dialog. The texts are Arial labels made by a local helper that
 * gives each one an object name. The dialog deletes itself when closed. Its layout is fixed to the
 * size of its contents, so it cannot be resized.
 */
#include "apropos.h"

#include "feuilles.h"
#include "regles.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *Texte(const QString &texte, double points, bool gras, const QColor &couleur, const char *nom)
{
    QLabel *l = EtiquetteArial(nullptr, nom, points, gras, couleur);
    l->setText(texte);
    return l;
}

}  // namespace

FrmAPropos::FrmAPropos(const QPixmap &image, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAPropos"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("A propos de Vez Irirad"));

    auto *logo = new QLabel;
    logo->setObjectName(QStringLiteral("ImageAPropos"));
    QPixmap p = image;
    // A null card picture falls back to the application icon at 64 by 64.
    if (p.isNull())
        p = QApplication::windowIcon().pixmap(64, 64);
    // Only pictures taller than 200 device-independent pixels go through ALaHauteur with 200;
    // smaller ones keep their size.
    if (!p.isNull() && p.deviceIndependentSize().height() > 200)
        p = ALaHauteur(p, 200);
    if (!p.isNull())
        logo->setPixmap(p);
    logo->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    logo->setAccessibleName(QStringLiteral("Emblème de Vez Irirad"));

    auto *textes = new QVBoxLayout;
    textes->addWidget(Texte(QStringLiteral("Vez Irirad"), 20, true, QColor(0, 0, 128), "lblProductName"));
    textes->addWidget(Texte(QStringLiteral("Version ") + VersionComplete(), 10, true, Qt::black, "lblVersion"));
    textes->addSpacing(12);
    textes->addWidget(Texte(QStringLiteral("Solvane"), 12, true, Qt::black, "lblCompany"));
    textes->addWidget(Texte(QStringLiteral("Apprendre et pratiquer le tarot avec les 22 arcanes majeurs."), 9, false,
                            Qt::black, "lblDescription"));
    textes->addStretch();

    auto *boutons = new QDialogButtonBox(QDialogButtonBox::Ok);
    boutons->setObjectName(QStringLiteral("CmdOk"));
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    textes->addWidget(boutons);

    auto *rangee = new QHBoxLayout(this);
    rangee->addWidget(logo);
    rangee->addSpacing(16);
    rangee->addLayout(textes);
    setSizeGripEnabled(false);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}
