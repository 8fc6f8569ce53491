#include "imprimante.h"

#include "dialogues.h"
#include "etat.h"

#include <QDir>

#include <QPrinter>

QPrinter &Imprimante()
{
    static QPrinter imprimante(QPrinter::HighResolution);
    return imprimante;
}

namespace {

// An output file named without its folder goes to the documents folder.
void SortieDansLesDocuments(QPrinter &imprimante)
{
    const QString sortie = imprimante.outputFileName();
    if (!sortie.isEmpty() && QDir::isRelativePath(sortie) && !Etat().DossierDocuments.isEmpty())
        imprimante.setOutputFileName(QDir(Etat().DossierDocuments).absoluteFilePath(sortie));
}

}  // namespace

bool ChoisitImprimante()
{
    QPrinter &imprimante = Imprimante();
    const QString consigne = qEnvironmentVariable("VELARCANE_IMPRESSION");
    if (consigne.startsWith(QLatin1String("pdf:"))) {
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(consigne.mid(4));
    } else if (!dialogues().ChoisitImprimante(imprimante)) {
        return false;
    }
    SortieDansLesDocuments(imprimante);
    return true;
}

TravailImprimante::TravailImprimante()
    : TravailImpression(Imprimante(),
                        [](const QString &message) { dialogues().Message(message, Boutons::Ok, Icone::Exclamation); })
{
}

bool TravailImprimante::EnErreur() const
{
    return Imprimante().printerState() == QPrinter::Error;
}
