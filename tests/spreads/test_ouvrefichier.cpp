/*
 * Drives the window that lists the spread records of TIRAGE.FIC files, through a scripted message
 * box, and checks both the window and the bytes on disk. The fixture writes record files, builds
 * the text of the question asked when a folder has none, and opens the window only after its
 * pending events have run, so any question it asks on showing has already been recorded. The tests
 * cover offering the sample file, a refused offer, changing folders and remembering the folder,
 * deletion with confirmation, a file changed while the window is open, the Enter key in each list,
 * a damaged file kept as .bak, opening a record from the main window, and faults reported with
 * their cause.
 */
#include "fenetrestest.h"
#include "octets.h"

#include "controles.h"
#include "dossiermemorise.h"
#include "fichetirage.h"
#include "tarotouvrefichier.h"
#include "tarottirage.h"
#include "texte1252.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace {

class FenetreFichier : public FenetresTirage {
protected:
    static void Ecrit(const QString &dossier, const QByteArray &octets)
    {
        // A fatal assertion inside a void helper leaves only the helper, so the caller's test
        // keeps running with the failure recorded.
        ASSERT_TRUE(Remplace(dossier + QStringLiteral("TIRAGE.FIC"), octets));
    }
    QString Question(const QString &dossier) const
    {
        // The question's lines are separated by \r and indented with 11 and 18 spaces; callers
        // pass the folder without its trailing separator.
        return QStringLiteral("Aucune Fiche Tirage n'est accessible dans le répertoire désigné\r") +
               QString(11, QLatin1Char(' ')) + QStringLiteral("Voulez-vous créer une Fiche dans le répertoire\r") +
               QString(18, QLatin1Char(' ')) + dossier;
    }
    std::unique_ptr<TarotOuvreFichier> Ouvre()
    {
        auto f = std::make_unique<TarotOuvreFichier>(session, contexte.Suivi);
        f->show();
        // qWait(0) followed by processEvents lets the work queued when the window is shown run to
        // the end before the test inspects anything.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        return f;
    }
};

}  // namespace

TEST_F(FenetreFichier, NoFileOffersTheSampleWhichOpens)
{
    // The answer must be queued before the window opens, because the question is asked as soon as
    // it shows.
    script->reponses.push_back(Reponse::Oui);
    auto f = Ouvre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Ouvrir un Tirage de Didizi"));
    ASSERT_EQ(script->messages.size(), 1u);
    const QString documents = session.DossierDocuments.chopped(1);
    EXPECT_EQ(script->messages[0].texte, Question(documents));
    EXPECT_EQ(script->messages[0].boutons, Boutons::OuiNonAnnuler);
    ASSERT_EQ(f->List1->count(), 1);
    EXPECT_EQ(f->List1->currentRow(), 0);
    // Answering Yes writes the sample record into the documents folder, and the list selects it.
    EXPECT_EQ(ContenuDe(session.DossierDocuments + QStringLiteral("TIRAGE.FIC")),
              Octets("Premier Tirage Solvane ", "I-VII-XVIIII-XXI-"));

    f->CmdOk->click();
    EXPECT_EQ(session.Echange.FicheChoisie, FicheExemple());
    // Ok remembers the folder in Rep.Dat as its path followed by CRLF.
    EXPECT_EQ(ContenuDe(session.DossierDocuments + QStringLiteral("Rep.Dat")),
              session.DossierDocuments.toUtf8() + "\r\n");
    EXPECT_FALSE(f->isVisible());
}

TEST_F(FenetreFichier, RefusingTheSampleLeavesTheWindowOpenAndEmpty)
{
    // No answers the first question, and Annuler answers the one asked again when Ok is clicked on
    // the empty list.
    script->reponses = {Reponse::Non, Reponse::Annuler};
    auto f = Ouvre();
    EXPECT_EQ(f->List1->count(), 0);
    f->CmdOk->click();  // asks again, stays open
    EXPECT_EQ(script->messages.size(), 2u);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(QFile::exists(session.DossierDocuments + QStringLiteral("TIRAGE.FIC")));
    // Ok remembers the folder, whatever follows.
    EXPECT_EQ(DossierMemorise(session.DossierDocuments), session.DossierDocuments);
}

TEST_F(FenetreFichier, RecordsOfTheChosenFolderAndItsMemory)
{
    const QString autre = Dossier(QStringLiteral("ailleurs"));
    Ecrit(session.DossierDocuments, Octets("Doc", "I-II-III-IIII-"));
    // The trailing bytes are shorter than a record; the list is expected to show only the two
    // whole records.
    Ecrit(autre, Octets("Un", "V-VI-VII-VIII-") + Octets("Deux", "X-XI-XII-XIII-") + "reste");
    auto f = Ouvre();
    EXPECT_TRUE(script->messages.empty());
    ASSERT_EQ(f->List1->count(), 1);

    // Opening another folder in the folder list refills the records.
    QListWidgetItem *element = nullptr;
    // Folder items carry their path without the trailing separator in Qt::UserRole.
    for (int i = 0; i < f->Dir1->count(); ++i)
        if (f->Dir1->item(i)->data(Qt::UserRole).toString() == autre.chopped(1))
            element = f->Dir1->item(i);
    EXPECT_EQ(element, nullptr);  // a sibling, not a child of documents
    // Showing the temporary root lists its children, including the sibling folder.
    ASSERT_TRUE(f->Dir1->DefinitChemin(temp.path()));
    for (int i = 0; i < f->Dir1->count(); ++i)
        if (f->Dir1->item(i)->data(Qt::UserRole).toString() == autre.chopped(1))
            element = f->Dir1->item(i);
    ASSERT_NE(element, nullptr);
    // Activation is what opens a folder: it becomes the chosen folder and its records replace the
    // list.
    Q_EMIT f->Dir1->itemActivated(element);
    EXPECT_EQ(f->DossierChoisi(), autre);
    ASSERT_EQ(f->List1->count(), 2);
    EXPECT_EQ(NomDeFiche(f->List1->Modele()->Fiche(1)), QStringLiteral("Deux"));

    f->List1->setCurrentRow(1);
    f->CmdOk->click();
    EXPECT_EQ(NomDeFiche(session.Echange.FicheChoisie), QStringLiteral("Deux"));
    // Ok stores the folder the record came from, not the documents folder.
    EXPECT_EQ(DossierMemorise(session.DossierDocuments), autre);

    // The next window starts in the remembered folder; Quitter hands nothing.
    auto g = Ouvre();
    EXPECT_EQ(g->DossierChoisi(), autre);
    EXPECT_EQ(g->List1->count(), 2);
    g->CmdQuitter->click();
    EXPECT_TRUE(session.Echange.FicheChoisie.isEmpty());
}

TEST_F(FenetreFichier, DeleteAsksThenRewritesTheFileWithoutTheRecord)
{
    // A name of the full 50 characters: in the list it stands apart from its
    // cards; the question shows the record without its padding, so that the
    // closing quote stays on the line of the cards.
    const QByteArray a = Octets("A", "I-II-III-IIII-"), b = Octets(QByteArray(50, 'B').constData(), "V-VI-VII-VIII-");
    // The record to delete is chosen in the middle of copies of another record, and the later
    // deletion of row 2 leaves a + b, so the row chosen is removed rather than the first identical
    // record.
    Ecrit(session.DossierDocuments, a + b + a);
    auto f = Ouvre();
    ASSERT_EQ(f->List1->count(), 3);
    // A row shows the name, a dash, then the card numerals separated by commas.
    EXPECT_EQ(f->List1->Texte(1), QString(50, QLatin1Char('B')) + QStringLiteral(" — V, VI, VII, VIII"));
    // Never wider than the list: a long row ends in "…", its tooltip whole.
    EXPECT_LE(f->List1->visualRect(f->List1->Modele()->index(1)).width(), f->List1->viewport()->width());
    // The tooltip names each card from the catalogue, after a no-break space and a colon.
    EXPECT_EQ(f->List1->Modele()->index(1).data(Qt::ToolTipRole).toString(),
              QString(50, QLatin1Char('B')) + QStringLiteral("\u00A0: V - Le Pape, VI - L'Amoureux, VII - Le Chariot, "
                                                             "VIII - La Justice"));
    // No record chosen: the user is told to choose one, nothing asked.
    f->List1->setCurrentRow(-1);
    ASSERT_EQ(f->List1->currentRow(), -1);
    f->CmdSup->click();
    EXPECT_EQ(script->messages.back().texte, QStringLiteral("Choisissez d’abord dans la liste le tirage à supprimer."));
    EXPECT_EQ(script->messages.back().boutons, Boutons::Ok);
    // With no row selected, the file is left byte for byte as it was.
    EXPECT_EQ(ContenuDe(session.DossierDocuments + QStringLiteral("TIRAGE.FIC")), a + b + a);
    f->List1->setCurrentRow(1);
    script->reponses = {Reponse::Non};
    f->CmdSup->click();
    // The question shows the record as stored, the name followed by the numerals joined by
    // hyphens, inside quotes.
    EXPECT_EQ(script->messages.back().texte, QStringLiteral("Etes vous sûr de vouloir supprimer le tirage :\r\"") +
                                                 QString(50, QLatin1Char('B')) +
                                                 QStringLiteral(" V-VI-VII-VIII-\"\u00A0?"));
    // Moving the selection after a refusal asks nothing, so the last message is still the refused
    // question.
    f->List1->setCurrentRow(2);
    EXPECT_EQ(script->messages.back().boutons, Boutons::OuiNon);
    EXPECT_EQ(script->messages.back().parDefaut, Reponse::Non) << "Enter on the question deletes nothing";
    EXPECT_EQ(f->List1->count(), 3);

    script->reponses = {Reponse::Oui};
    f->CmdSup->click();
    // The second copy of a is removed, at row 2, and the first copy stays.
    EXPECT_EQ(ContenuDe(session.DossierDocuments + QStringLiteral("TIRAGE.FIC")), a + b);
    EXPECT_EQ(f->List1->count(), 2);
    EXPECT_EQ(f->List1->currentRow(), 0);
    // The rewrite leaves no TEMP.FIC behind in the working folder.
    EXPECT_FALSE(QFile::exists(session.DossierTravail + QStringLiteral("TEMP.FIC")));
}

TEST_F(FenetreFichier, AfterADeletionTheListShowsTheFileEvenWhenItChangedBehindTheWindow)
{
    const QByteArray a = Octets("A", "I-II-III-IIII-"), b = Octets("B", "V-VI-VII-VIII-"), c = Octets("C", "I-V-X-XX-");
    Ecrit(session.DossierDocuments, a + b + a);
    auto f = Ouvre();
    ASSERT_EQ(f->List1->count(), 3);
    // Another program rewrites the file while the window is open.
    Ecrit(session.DossierDocuments, a + b + c);
    f->List1->setCurrentRow(1);
    script->reponses = {Reponse::Oui};
    f->CmdSup->click();
    // The deletion starts from the file as it is now, a + b + c, so only b goes and the c written
    // meanwhile is kept.
    EXPECT_EQ(ContenuDe(session.DossierDocuments + QStringLiteral("TIRAGE.FIC")), a + c);
    ASSERT_EQ(f->List1->count(), 2);
    // The list is read again from disk after the deletion, so it shows C, which was never listed
    // before.
    EXPECT_EQ(NomDeFiche(f->List1->Modele()->Fiche(1)), QStringLiteral("C"));

    // Unchanged behind it, the next deletion takes the entry alone out.
    f->List1->setCurrentRow(0);
    script->reponses = {Reponse::Oui};
    f->CmdSup->click();
    // Deleting row 0 (a) leaves only c.
    EXPECT_EQ(ContenuDe(session.DossierDocuments + QStringLiteral("TIRAGE.FIC")), c);
    ASSERT_EQ(f->List1->count(), 1);
    EXPECT_EQ(NomDeFiche(f->List1->Modele()->Fiche(0)), QStringLiteral("C"));
    EXPECT_EQ(f->List1->currentRow(), 0);
}

TEST_F(FenetreFichier, EnterOnAFolderOpensItAndDoesNothingElse)
{
    // This time the second folder is a child of documents, so it appears in the folder list
    // without changing path.
    const QString autre = Dossier(QStringLiteral("documents/ailleurs"));
    const QByteArray a = Octets("A", "I-II-III-IIII-");
    Ecrit(session.DossierDocuments, a);
    Ecrit(autre, a + a);
    // Enter on a folder must behave the same whether the window is opening or saving a record.
    for (const bool enregistrement : {false, true}) {
        session.Echange.ModeEnregistrement = enregistrement;
        session.Echange.FicheAEnregistrer =
            enregistrement ? DepuisWindows1252(Octets("N", "V-VI-VII-VIII-")) : QString();
        auto f = Ouvre();
        const int avant = static_cast<int>(script->messages.size());
        f->Dir1->setFocus();
        // The last row is the child folder; selecting it only highlights it, so it is not bold
        // yet.
        f->Dir1->setCurrentRow(f->Dir1->count() - 1);  // "ailleurs", highlighted, not open
        ASSERT_EQ(f->Dir1->currentItem()->data(Qt::UserRole).toString(), autre.chopped(1));
        EXPECT_FALSE(f->Dir1->currentItem()->font().bold());
        // Return opens the folder, which turns bold and becomes the chosen one, without asking,
        // writing or closing.
        QTest::keyClick(f->Dir1, Qt::Key_Return);
        EXPECT_EQ(f->DossierChoisi(), autre) << enregistrement;
        EXPECT_TRUE(f->Dir1->currentItem()->font().bold()) << enregistrement;
        EXPECT_TRUE(f->isVisible()) << enregistrement;
        EXPECT_EQ(static_cast<int>(script->messages.size()), avant) << enregistrement;
        EXPECT_EQ(ContenuDe(autre + QStringLiteral("TIRAGE.FIC")), a + a) << enregistrement;
        EXPECT_EQ(ContenuDe(session.DossierDocuments + QStringLiteral("TIRAGE.FIC")), a) << enregistrement;
        EXPECT_EQ(f->List1->count(), enregistrement ? 1 : 2) << enregistrement;
    }
}

// Enter never presses Supprimer: on a folder it opens the folder, on a
// record or on the drive already open it opens the record as Ok does, and
// Supprimer is nobody's default.
TEST_F(FenetreFichier, EnterInAListOpensAndNeverDeletes)
{
    const QByteArray a = Octets("A", "I-II-III-IIII-"), b = Octets("B", "V-VI-VII-VIII-");
    const QString fichier = session.DossierDocuments + QStringLiteral("TIRAGE.FIC");
    Ecrit(session.DossierDocuments, a + b);
    struct Cas {
        const char *liste;
        bool ouvreLaFiche;
    };
    // Enter in the drive list or in the record list opens the selected record B as Ok would; in
    // the folder list it only opens a folder.
    for (const Cas &c : {Cas{"Drive1", true}, Cas{"Dir1", false}, Cas{"List1", true}}) {
        SCOPED_TRACE(c.liste);
        session.Echange.FicheChoisie.clear();
        auto f = Ouvre();
        EXPECT_FALSE(f->CmdSup->isDefault());
        // Ok is the window's default button, so Enter that reaches the window never presses
        // Supprimer.
        EXPECT_TRUE(f->CmdOk->isDefault());
        f->List1->setCurrentRow(1);
        auto *liste = f->findChild<QWidget *>(QLatin1String(c.liste));
        ASSERT_NE(liste, nullptr);
        EXPECT_FALSE(liste->accessibleName().isEmpty()) << "a screen reader would meet an unnamed list";
        liste->setFocus();
        QTest::keyClick(liste, Qt::Key_Return);
        EXPECT_EQ(ContenuDe(fichier), a + b);
        EXPECT_TRUE(script->messages.empty());
        EXPECT_EQ(f->isVisible(), !c.ouvreLaFiche);
        EXPECT_EQ(session.Echange.FicheChoisie.isEmpty(), !c.ouvreLaFiche);
        if (c.ouvreLaFiche) {
            EXPECT_EQ(NomDeFiche(session.Echange.FicheChoisie), QStringLiteral("B"));
        }
    }
}

TEST_F(FenetreFichier, ADamagedFileIsToldOnceAndKeptBeforeItsFirstRewrite)
{
    const QByteArray a = Octets("A", "I-II-III-IIII-"), b = Octets("B", "V-VI-VII-VIII-");
    const QString fichier = session.DossierDocuments + QStringLiteral("TIRAGE.FIC");
    // The trailing bytes make the file damaged: two records are read and the user is told once,
    // with the name of the backup.
    Ecrit(session.DossierDocuments, a + b + "cut short");
    auto f = Ouvre();
    ASSERT_EQ(script->messages.size(), 1u);
    EXPECT_TRUE(script->messages[0].texte.contains(QStringLiteral("est abîmée")))
        << script->messages[0].texte.toStdString();
    EXPECT_TRUE(script->messages[0].texte.contains(QStringLiteral("TIRAGE.FIC.bak")));
    // Reading the folder again keeps the file's damage from being reported twice.
    f->RemplitLaListe();  // the folder read again: not told again
    EXPECT_EQ(script->messages.size(), 1u);
    ASSERT_EQ(f->List1->count(), 2);
    f->List1->setCurrentRow(0);
    script->reponses = {Reponse::Oui};
    f->CmdSup->click();
    // The rewrite keeps only b; the backup holds the file exactly as it was before this first
    // rewrite, damage included.
    EXPECT_EQ(ContenuDe(fichier), b);
    EXPECT_EQ(ContenuDe(fichier + QStringLiteral(".bak")), a + b + "cut short");
}

TEST_F(FenetreFichier, OpeningASavedSpreadFromTheMainWindow)
{
    // One record has twelve cards, a wheel; the other has five, which is neither kind.
    Ecrit(session.DossierDocuments,
          Octets("Roue", "I-II-III-IIII-V-VI-VII-VIII-VIIII-X-XI-XII-") + Octets("Cinq", "I-II-III-IIII-V-"));
    bool vue = false;
    // The callbacks are prepared before OuvreTirageEnregistre opens the windows; each one acts in
    // its window once that window is shown.
    DansLaFenetreModale<TarotOuvreFichier>([&](TarotOuvreFichier *fichier) {
        EXPECT_EQ(fichier->List1->count(), 2);
        DansLaFenetreModale<TarotTirage>([&](TarotTirage *tirage) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return tirage->Shape1[1]->x() >= 0; }));
            vue = true;
            EXPECT_TRUE(session.TirageCourant.DepuisFichier);
            // Twelve slots are filled, and the last holds card 12, the last numeral of the record.
            EXPECT_EQ(tirage->PictureSel.size(), 12u);
            EXPECT_EQ(tirage->PictureSel[11]->Carte(), 12);
            EXPECT_EQ(tirage->LabelRef->Texte(), QStringLiteral("Roue"));
            // Command 2 is Quitter and closes the spread window.
            tirage->ExecuteCommande(2);
        });
        fichier->CmdOk->click();
    });
    OuvreTirageEnregistre(nullptr, contexte);
    EXPECT_TRUE(vue);
    EXPECT_EQ(session.TirageCourant.NombreDeCartes, SorteTirage::Roue);
    // Once the spread window has closed, the spread is no longer marked as coming from a file.
    EXPECT_FALSE(session.TirageCourant.DepuisFichier);

    // A record of five cards is neither kind: refused with a message.
    script->messages.clear();
    DansLaFenetreModale<TarotOuvreFichier>([](TarotOuvreFichier *fichier) {
        fichier->List1->setCurrentRow(1);
        fichier->CmdOk->click();
    });
    OuvreTirageEnregistre(nullptr, contexte);
    ASSERT_EQ(script->messages.size(), 1u);
    EXPECT_FALSE(session.TirageCourant.DepuisFichier);

    // Quitter: nothing opens.
    DansLaFenetreModale<TarotOuvreFichier>([](TarotOuvreFichier *fichier) { fichier->CmdQuitter->click(); });
    OuvreTirageEnregistre(nullptr, contexte);
    EXPECT_TRUE(session.Echange.FicheChoisie.isEmpty());
}

// What goes wrong around the file window is told with its cause, and the
// window stays usable.
TEST_F(FenetreFichier, FaultsAreToldWithTheirCause)
{
    const QString tirage = session.DossierDocuments + QStringLiteral("TIRAGE.FIC");
    const QByteArray a = Octets("A", "I-II-III-IIII-");

    // A file of more records than any spread file: a warning first, then
    // every record.
    QByteArray enorme;
    // The loop runs kFichesPourUnGrosFichier + 1 times, one record past the limit, which is enough
    // to warn.
    for (int i = 0; i <= kFichesPourUnGrosFichier; ++i)
        enorme += a;
    Ecrit(session.DossierDocuments, enorme);
    {
        auto f = Ouvre();
        ASSERT_EQ(script->messages.size(), 1u);
        EXPECT_TRUE(script->messages[0].texte.contains(QStringLiteral("bien plus qu'un fichier de tirages")));
        // After the warning every record is still listed.
        EXPECT_EQ(f->List1->count(), kFichesPourUnGrosFichier + 1);
    }

    // Saving into a file the user made read-only: told, and the file as it was.
    Ecrit(session.DossierDocuments, a);
    // Only the owner's read bit is left, so the save's rewrite fails.
    QFile::setPermissions(tirage, QFileDevice::ReadOwner);
    script->messages.clear();
    session.Echange.ModeEnregistrement = true;
    session.Echange.FicheAEnregistrer = DepuisWindows1252(Octets("N", "V-VI-VII-VIII-"));
    {
        auto f = Ouvre();
        f->CmdOk->click();
        ASSERT_EQ(script->messages.size(), 1u);
        EXPECT_TRUE(script->messages[0].texte.contains(QStringLiteral("le fichier est en lecture seule")))
            << script->messages[0].texte.toStdString();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(ContenuDe(tirage), a);
    }
    // Write permission is given back so that the later writes and the removal of the temporary
    // folder succeed.
    QFile::setPermissions(tirage, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // The folder moved away while the window shows it: Supprimer says so.
    session.Echange.ModeEnregistrement = false;
    const QString ailleurs = Dossier(QStringLiteral("ailleurs"));
    Ecrit(ailleurs, a + a);
    script->messages.clear();
    {
        auto f = Ouvre();
        ASSERT_TRUE(f->Dir1->DefinitChemin(ailleurs));
        f->RemplitLaListe();
        ASSERT_EQ(f->List1->count(), 2);
        // The folder is renamed after its records have been listed, so the deletion finds it
        // missing.
        ASSERT_TRUE(QDir().rename(ailleurs, ailleurs.chopped(1) + QStringLiteral("-deplace")));
        script->reponses = {Reponse::Oui};
        f->CmdSup->click();
        ASSERT_FALSE(script->messages.empty());
        EXPECT_TRUE(script->messages.back().texte.contains(QStringLiteral("le dossier est introuvable")))
            << script->messages.back().texte.toStdString();
    }
}
