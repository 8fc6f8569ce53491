/*
 * Shows a modal dialog of five check boxes, one per text file name. On "Ok" the ticked names are
 * appended to the window's tag, and BrouilleTextes reads that tag back once exec returns to pick
 * the files it scrambles.
 */
#include "frmgestcry.h"

#include "brouillagefichiers.h"
#include "feuilles.h"
#include "twips.h"

#include <QCheckBox>
#include <QDir>
#include <QPointer>
#include <QPushButton>

FrmGestCry::FrmGestCry(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmGestCry"));
    setWindowTitle(QStringLiteral("Form1"));
    resize(EnPixels(4680), EnPixels(2790));
    const char *const legendes[] = {"TarLecon.Rtf", "Tar04Txt.Rtf", "Tar04Ex.Rtf", "Tar12Txt.Rtf", "Tar12Ex.Rtf"};
    for (int i = 0; i < 5; ++i) {
        auto *boite = new QCheckBox(QString::fromLatin1(legendes[i]), this);
        boite->setObjectName(QStringLiteral("Check1_%1").arg(i));
        boite->setGeometry(RectangleEnPixels(360, 240 + 420 * i, 2400, 300));
        Check1[static_cast<std::size_t>(i)] = boite;
    }
    Command1 = new QPushButton(QStringLiteral("Ok"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(RectangleEnPixels(3120, 1920, 1215, 375));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &FrmGestCry::Valide);
}

void FrmGestCry::Valide()
{
    // Starts from the tag already set and adds to it, so each ticked caption is followed by its
    // "|" separator.
    QString liste = Tag(this);
    for (QCheckBox *boite : Check1)
        if (boite->isChecked())
            liste += boite->text() + QLatin1Char('|');
    DefinitTag(this, liste);
    // The dialog is hidden, not deleted, so its tag can still be read after exec returns.
    hide();
}

void BrouilleTextes(QWidget *parent, const QString &dossierProgramme)
{
    // The QPointer turns null if the dialog is destroyed during exec, and nothing is then
    // scrambled.
    QPointer<FrmGestCry> fenetre = new FrmGestCry(parent);
    fenetre->exec();
    if (!fenetre)
        return;
    // The tag is read before the dialog is deleted on the next line.
    const QStringList noms = NomsDeLaListe(Tag(fenetre));
    delete fenetre;
    const QString dossier = dossierProgramme.isEmpty() ? QDir::currentPath() : dossierProgramme;
    BrouilleFichiersChoisis(dossier, noms);
}
