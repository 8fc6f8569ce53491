#include "imprimante.h"

#include "dialogues.h"

#include <QDir>

#include <QPrinter>

QPrinter &Imprimante()
{
    static QPrinter imprimante(QPrinter::HighResolution);
    return imprimante;
}

namespace {

// An output file named without its folder goes to the documents folder.
void SortieDansLesDocuments(QPrinter &imprimante, const QString &dossierDocuments)
{
    const QString sortie = imprimante.outputFileName();
    if (!sortie.isEmpty() && QDir::isRelativePath(sortie) && !dossierDocuments.isEmpty())
        imprimante.setOutputFileName(QDir(dossierDocuments).absoluteFilePath(sortie));
}

}  // namespace

bool ChoisitImprimante(const QString &dossierDocuments)
{
    QPrinter &imprimante = Imprimante();
    const QString consigne = qEnvironmentVariable("VELARCANE_IMPRESSION");
    if (consigne.startsWith(QLatin1String("pdf:"))) {
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(consigne.mid(4));
    } else if (!dialogues().ChoisitImprimante(imprimante)) {
        return false;
    }
    SortieDansLesDocuments(imprimante, dossierDocuments);
    return true;
}

namespace {

void SignaleEchec(const QString &message)
{
    dialogues().Message(message, Boutons::Ok, Icone::Exclamation);
}

}  // namespace

TravailImprimante::TravailImprimante(const QString &titre)
    : TravailImpression(Imprimante(), SignaleEchec), envoi_(Imprimante(), SignaleEchec)
{
    // Before the first page: the job takes its name when it starts.
    Imprimante().setDocName(titre);
}

TravailImprimante::~TravailImprimante()
{
    // Here rather than in the base, where the queue could no longer be asked.
    if (!EstTermine())
        static_cast<void>(Termine());
}

bool TravailImprimante::Remis()
{
    return envoi_.Remis(Imprimante().docName());
}

bool TravailImprimante::EnErreur() const
{
    return Imprimante().printerState() == QPrinter::Error;
}
