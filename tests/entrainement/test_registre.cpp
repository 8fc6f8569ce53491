/*
 * Checks the training log from end to end: lines are formatted and read back, damaged or torn
 * lines are counted and skipped, concurrent appends stay whole, card progress is rebuilt from
 * logged answers, and the progress file and settings are kept up to date. Each test writes into
 * the documents folder given by the fixture's session, through FichierRegistre,
 * FichierEntrainement and FichierReglages. Reponse builds a bare answer line that each test then
 * adjusts.
 */
#include "registreentraine.h"

#include "dossierentrainement.h"

#include <thread>

namespace {

// Fixture giving each test the session whose DossierDocuments holds the log, progress and settings
// files.
class Registre : public DossierEntrainement {};

const QDate kJour(2026, 12, 13);

// The default second, 36000, formats as 10:00:00, and every answer takes 4.2 seconds unless a test
// changes duree.
LigneRegistre Reponse(qint16 carte, Sorte sorte, QDate jour, bool juste, int seconde = 36000)
{
    LigneRegistre l;
    l.jour = jour;
    l.seconde = seconde;
    l.element = {carte, sorte};
    l.juste = juste;
    l.duree = 4.2;
    return l;
}

TEST_F(Registre, LinesRoundTrip)
{
    // 10 * 3600 + 15 * 60 + 2 = 36902 seconds, which must print as 10:15:02.
    LigneRegistre lecture = Reponse(7, Sorte::Lecture, kJour, true, 10 * 3600 + 15 * 60 + 2);
    lecture.position = 3;
    lecture.theme = "TRA";
    LigneRegistre depart = Reponse(22, Sorte::MotsCles, kJour, false, 0);
    depart.depart = true;
    depart.boite = 3;
    depart.echeance = QDate(2026, 12, 20);
    depart.duree = 0;
    const LigneRegistre faux = Reponse(1, Sorte::Image, kJour, false, 86399);
    EXPECT_EQ(FormateLigne(lecture), QByteArray("2026-12-13 10:15:02;07;LECTURE;JUSTE;4.2;3;TRA\n"));
    // A departure line writes its box and due date in place of a duration, and the card number is
    // padded to two digits.
    EXPECT_EQ(FormateLigne(depart), QByteArray("2026-12-13 00:00:00;22;MOTS;DEPART;3;2026-12-20\n"));
    // A picture answer has no position or theme, so its last two fields stay empty but are still
    // written.
    EXPECT_EQ(FormateLigne(faux), QByteArray("2026-12-13 23:59:59;01;IMAGE;FAUX;4.2;;\n"));

    for (const LigneRegistre &l : {lecture, depart, faux})
        ASSERT_TRUE(AjouteAuRegistre(FichierRegistre(session.DossierDocuments), FormateLigne(l)));
    const LectureRegistre r = LitRegistre(FichierRegistre(session.DossierDocuments));
    // Reading back must give equal lines, including depart, boite, echeance, position and theme.
    EXPECT_EQ(r.lignes, (std::vector<LigneRegistre>{lecture, depart, faux}));
    EXPECT_EQ(r.abimees, 0);
    EXPECT_FALSE(r.finCoupee);
    EXPECT_TRUE(MessageRegistre(r).isEmpty());
}

TEST_F(Registre, DamagedAndTornLinesAreSkippedWithAMessage)
{
    const QByteArray bonne = "2026-12-13 10:00:00;05;IMAGE;JUSTE;3.0;;\n";
    const QByteArray contenu = bonne +
                               "2026-12-13 10:00:00;23;IMAGE;JUSTE;3.0;;\n"  // no such card
                               "2026-12-13 25:00:00;05;IMAGE;JUSTE;3.0;;\n"  // no such hour
                               "2026-02-30 10:00:00;05;IMAGE;JUSTE;3.0;;\n"  // no such day
                               "2026-12-13 10:00:00;05;IMAGE;PEUT-ETRE;3.0;;\n"
                               "2026-12-13 10:00:00;05;LECTURE;JUSTE;3.0;5;TRA\n"   // no such position
                               "2026-12-13 10:00:00;05;LECTURE;JUSTE;3.0;2;XYZ\n"   // no such theme
                               "2026-12-13 10:00:00;05;MOTS;DEPART;6;2026-12-20\n"  // no such box
                               "2026-12-13 10:00:00;05;IMAGE;JUSTE;3.0;;;\n"        // one field too many
                               "\xe9t\xe9\n"
                               "\n" +
                               bonne + "2026-12-13 10:00:05;06;IMA";  // cut short by a crash
    ASSERT_TRUE(EcritOctets(FichierRegistre(session.DossierDocuments), contenu));
    const LectureRegistre r = LitRegistre(FichierRegistre(session.DossierDocuments));
    EXPECT_EQ(r.lignes.size(), 2u);
    // Nine bad lines: card, hour, day, verdict, position, theme, box, extra field and stray bytes.
    // The empty line is not counted, and the torn last line only sets finCoupee.
    EXPECT_EQ(r.abimees, 9);
    EXPECT_TRUE(r.finCoupee);
    EXPECT_TRUE(MessageRegistre(r).contains(QStringLiteral("9 lignes")));
    EXPECT_TRUE(MessageRegistre(r).contains(QStringLiteral("coupée")));

    // An answer appended after the torn line starts a line of its own.
    ASSERT_TRUE(AjouteAuRegistre(FichierRegistre(session.DossierDocuments), bonne));
    const LectureRegistre apres = LitRegistre(FichierRegistre(session.DossierDocuments));
    EXPECT_EQ(apres.lignes.size(), 3u);
    // The torn line is now followed by a newline, so it counts as a tenth damaged line rather than
    // a cut-off end.
    EXPECT_EQ(apres.abimees, 10);
    EXPECT_FALSE(apres.finCoupee);
}

TEST_F(Registre, TwoWritersLoseNothing)
{
    constexpr int kParEcrivain = 400;
    const QString registre = FichierRegistre(session.DossierDocuments);
    const auto ecrit = [&registre](qint16 carte) {
        for (int i = 0; i < kParEcrivain; ++i)
            EXPECT_TRUE(AjouteAuRegistre(registre, FormateLigne(Reponse(carte, Sorte::Image, kJour, true, i))));
    };
    // Two threads append 400 lines each to the same file. Reading back 800 whole lines with none
    // damaged shows that appends never interleave.
    std::thread a(ecrit, qint16(1)), b(ecrit, qint16(2));
    a.join();
    b.join();
    const LectureRegistre r = LitRegistre(FichierRegistre(session.DossierDocuments));
    EXPECT_EQ(r.abimees, 0);
    EXPECT_EQ(r.lignes.size(), 2u * kParEcrivain);
}

TEST_F(Registre, StateRebuiltFromTheLog)
{
    Progres fichier;
    fichier[{1, Sorte::Image}] = EtapeDeBoite(3, kJour);  // never logged: stays as it is
    fichier[{2, Sorte::Image}] = EtapeDeBoite(4, kJour);  // logged from its box on
    fichier[{3, Sorte::Image}] = EtapeDeBoite(5, kJour);  // ENTRAINE.FIC written from the log: the log holds
    std::vector<LigneRegistre> lignes;
    LigneRegistre depart = Reponse(2, Sorte::Image, kJour, false);
    depart.depart = true;
    depart.boite = 4;
    depart.echeance = kJour;
    // Answers of two instances, appended out of order.
    lignes = {Reponse(3, Sorte::Image, kJour.addDays(3), true), depart, Reponse(2, Sorte::Image, kJour, true, 40000),
              Reponse(3, Sorte::Image, kJour, true)};
    // Card 1 has no logged answer and keeps its file state. Card 2 starts from its logged
    // departure. For card 3 the log holds its whole history, so its box-5 file state is dropped
    // and replay starts from nothing.
    const Progres p = Reconstruit(fichier, lignes);
    EXPECT_EQ(p.at({1, Sorte::Image}), fichier.at({1, Sorte::Image}));
    Etape deux = ApresReponse(EtapeDeBoite(4, kJour), true, kJour);
    deux.dansRegistre = true;
    EXPECT_EQ(p.at({2, Sorte::Image}), deux);
    // The answer three days later is listed first but must be applied last, so lines are replayed
    // in time order, not in list order.
    Etape trois = ApresReponse(ApresReponse(std::nullopt, true, kJour), true, kJour.addDays(3));
    trois.dansRegistre = true;
    EXPECT_EQ(p.at({3, Sorte::Image}), trois);
    EXPECT_EQ(p.size(), 3u);
}

// Two instances answer at the same time; the progress file each brings up
// to date holds the answers of both.
TEST_F(Registre, ProgressFileFollowsTheLogOfBothInstances)
{
    Progres fichier;
    fichier[{1, Sorte::Image}] = EtapeDeBoite(2, kJour);
    // The extra line is not progress data and must survive being rewritten, as etrangeres shows.
    ASSERT_TRUE(EcritEntrainement(FichierEntrainement(session.DossierDocuments), fichier, {"ligne d'un autre"}));
    ASSERT_TRUE(AjouteAuRegistre(FichierRegistre(session.DossierDocuments),
                                 FormateLigne(Reponse(5, Sorte::MotsCles, kJour, true))));
    // Run after each append, as two instances would, so the second update must keep the first
    // answer and add the new one.
    ASSERT_TRUE(MetAJourFichier(FichierEntrainement(session.DossierDocuments),
                                FichierRegistre(session.DossierDocuments), kRetentionParDefaut));
    ASSERT_TRUE(AjouteAuRegistre(FichierRegistre(session.DossierDocuments),
                                 FormateLigne(Reponse(6, Sorte::Lecture, kJour, false))));
    ASSERT_TRUE(MetAJourFichier(FichierEntrainement(session.DossierDocuments),
                                FichierRegistre(session.DossierDocuments), kRetentionParDefaut));
    const LectureEntrainement l = LitEntrainement(FichierEntrainement(session.DossierDocuments));
    EXPECT_EQ(l.progres.size(), 3u);
    EXPECT_EQ(l.progres.at({5, Sorte::MotsCles}).echeance, kJour.addDays(3));
    EXPECT_EQ(l.progres.at({6, Sorte::Lecture}).echeance, kJour.addDays(1));
    EXPECT_EQ(l.etrangeres, QList<QByteArray>{"ligne d'un autre"});
}

TEST_F(Registre, SettingsKeepTheirRange)
{
    // With no settings file, the defaults are read.
    EXPECT_EQ(LitReglages(FichierReglages(session.DossierDocuments)), ReglagesEntrainement{});
    ASSERT_TRUE(EcritReglages(FichierReglages(session.DossierDocuments), {0.85, 4}));
    EXPECT_EQ(LitReglages(FichierReglages(session.DossierDocuments)), (ReglagesEntrainement{0.85, 4}));
    ASSERT_TRUE(EcritOctets(FichierReglages(session.DossierDocuments), "retention=0.5\nnouveaux=-3\ninconnu=1\n"));
    // A retention below range is raised to kRetentionMin, a negative count of new cards becomes 0,
    // and unknown keys are ignored.
    EXPECT_EQ(LitReglages(FichierReglages(session.DossierDocuments)), (ReglagesEntrainement{kRetentionMin, 0}));
    ASSERT_TRUE(EcritOctets(FichierReglages(session.DossierDocuments), "retention=nan\nnouveaux=beaucoup\n"));
    // Values that do not parse fall back to the defaults.
    EXPECT_EQ(LitReglages(FichierReglages(session.DossierDocuments)), ReglagesEntrainement{});
}

}  // namespace
