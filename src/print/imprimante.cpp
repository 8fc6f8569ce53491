#include "imprimante.h"

#include "dialogues.h"

#include <QPrinter>

QPrinter &Imprimante()
{
    static QPrinter imprimante(QPrinter::HighResolution);
    return imprimante;
}

bool ChoisitImprimante()
{
    const QString consigne = qEnvironmentVariable("VELARCANE_IMPRESSION");
    if (consigne.startsWith(QLatin1String("pdf:"))) {
        Imprimante().setOutputFormat(QPrinter::PdfFormat);
        Imprimante().setOutputFileName(consigne.mid(4));
        return true;
    }
    return dialogues().ChoisitImprimante(Imprimante());
}

TravailImprimante::TravailImprimante()
    : TravailImpression(Imprimante(), [](const QString &message) {
          dialogues().Message(message, Boutons::Ok, Icone::Exclamation);
      })
{
}

bool TravailImprimante::EnErreur() const
{
    return Imprimante().printerState() == QPrinter::Error;
}
