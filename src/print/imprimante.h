// The program's printer and its print dialog.
#pragma once

#include "impression.h"
#include "systemeimpression.h"

class QPrinter;

// The program's printer, shared by every print command: the choices made in
// the dialog hold for the next command.
QPrinter &Imprimante();

// Shows the print dialog; true when printing goes ahead, false when the user
// cancelled. With VELARCANE_IMPRESSION=pdf:<path> in the environment the
// dialog is skipped and the whole job goes to that PDF file. An output file
// given without its folder goes to `dossierDocuments` (stays as it is when
// that is empty).
[[nodiscard]] bool ChoisitImprimante(const QString &dossierDocuments);

// A print job on the program's printer, named in the print queue by what it
// prints; the user is told of a failure by a message box.
class TravailImprimante : public TravailImpression {
public:
    explicit TravailImprimante(const QString &titre);
    ~TravailImprimante() override;

protected:
    bool EnErreur() const override;
    bool Remis() override;

private:
    EnvoiFile envoi_;
};
