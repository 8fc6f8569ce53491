#include "fichierentraine.h"

#include "dossierentrainement.h"

#include <QFileInfo>

#include <unistd.h>

namespace {

class FichierEntraine : public DossierEntrainement {};

TEST_F(FichierEntraine, RoundTripKeepsEveryItem)
{
    Progres p;
    p[{1, Sorte::Image}] = EtapeDeBoite(1, QDate(2026, 12, 14));
    p[{22, Sorte::Lecture}] = EtapeDeBoite(5, QDate(2027, 1, 2));
    p[{7, Sorte::MotsCles}] = EtapeDeBoite(3, QDate(2026, 12, 20));
    ASSERT_TRUE(EcritEntrainement(FichierEntrainement(session.DossierDocuments), p));

    EXPECT_EQ(LitOctets(FichierEntrainement(session.DossierDocuments)),
              QByteArray("01;IMAGE;1;2026-12-14\r\n07;MOTS;3;2026-12-20\r\n22;LECTURE;5;2027-01-02\r\n"));
    const LectureEntrainement l = LitEntrainement(FichierEntrainement(session.DossierDocuments));
    EXPECT_EQ(l.progres, p);
    EXPECT_TRUE(l.etrangeres.isEmpty());
    EXPECT_FALSE(l.illisible);
}

TEST_F(FichierEntraine, DamagedOrForeignLinesAreSetAsideAndKept)
{
    const QByteArray contenu = "03;IMAGE;2;2026-12-15\r\n"
                               "\r\n"
                               "23;IMAGE;2;2026-12-15\r\n"   // no such card
                               "04;DESSIN;2;2026-12-15\r\n"  // no such kind
                               "05;MOTS;6;2026-12-15\r\n"    // no such box
                               "05;MOTS;0;2026-12-15\r\n"
                               "06;MOTS;2;2026-02-30\r\n"   // no such day
                               "07;LECTURE;2\r\n"           // cut short
                               "03;IMAGE;4;2027-01-01\r\n"  // the item a second time
                               "\xe9t\xe9 \xe0 la plage\n"  // someone else's text, LF only
                               "08;LECTURE;1;2026-12-14";   // no line end
    ASSERT_TRUE(EcritOctets(FichierEntrainement(session.DossierDocuments), contenu));

    const LectureEntrainement l = LitEntrainement(FichierEntrainement(session.DossierDocuments));
    Progres attendu;
    attendu[{3, Sorte::Image}] = EtapeDeBoite(2, QDate(2026, 12, 15));
    attendu[{8, Sorte::Lecture}] = EtapeDeBoite(1, QDate(2026, 12, 14));
    EXPECT_EQ(l.progres, attendu);
    EXPECT_EQ(l.etrangeres.size(), 8);
    EXPECT_EQ(l.etrangeres.last(), QByteArray("\xe9t\xe9 \xe0 la plage"));
    EXPECT_TRUE(MessageLignesEtrangeres(8).startsWith(QStringLiteral("8 lignes du fichier des progrès")));
    EXPECT_TRUE(MessageLignesEtrangeres(0).isEmpty());

    // Written back: the items first, then the lines set aside, byte for byte.
    ASSERT_TRUE(EcritEntrainement(FichierEntrainement(session.DossierDocuments), l.progres, l.etrangeres));
    const QByteArray relu = LitOctets(FichierEntrainement(session.DossierDocuments));
    EXPECT_TRUE(relu.startsWith("03;IMAGE;2;2026-12-15\r\n08;LECTURE;1;2026-12-14\r\n23;IMAGE;"));
    EXPECT_TRUE(relu.endsWith("03;IMAGE;4;2027-01-01\r\n\xe9t\xe9 \xe0 la plage\r\n"));
    EXPECT_EQ(LitEntrainement(FichierEntrainement(session.DossierDocuments)).etrangeres, l.etrangeres);
}

TEST_F(FichierEntraine, MissingFileIsAnEmptyProgress)
{
    const LectureEntrainement l = LitEntrainement(FichierEntrainement(session.DossierDocuments));
    EXPECT_TRUE(l.progres.empty());
    EXPECT_TRUE(l.etrangeres.isEmpty());
    EXPECT_FALSE(l.illisible);
}

TEST_F(FichierEntraine, UnwritableFolderFailsAndLeavesTheOldFile)
{
    Progres p;
    p[{2, Sorte::Image}] = EtapeDeBoite(2, QDate(2026, 12, 15));
    // A file where the folder should be: nothing can be written in it,
    // whoever runs the test.
    const QString pasUnDossier = temp.filePath(QStringLiteral("pas-un-dossier"));
    ASSERT_TRUE(EcritOctets(pasUnDossier, "x"));
    EXPECT_FALSE(EcritEntrainement(pasUnDossier + QStringLiteral("/ENTRAINE.FIC"), p));
    // Nor a path relative to wherever the process stands.
    EXPECT_FALSE(EcritEntrainement(QStringLiteral("ENTRAINE.FIC"), p));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("ENTRAINE.FIC")));

    // A folder that is one: the old file stays whole when the new one
    // cannot replace it.
    ASSERT_TRUE(EcritEntrainement(FichierEntrainement(session.DossierDocuments), p));
    const QString dossier = session.DossierDocuments;
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    Progres autre = p;
    autre[{3, Sorte::Image}] = EtapeDeBoite(1, QDate(2026, 12, 14));
    const bool ecrit = static_cast<bool>(EcritEntrainement(FichierEntrainement(session.DossierDocuments), autre));
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (::geteuid() != 0) {  // root writes anywhere
        EXPECT_FALSE(ecrit);
    }
    EXPECT_EQ(LitEntrainement(FichierEntrainement(session.DossierDocuments)).progres, ecrit ? autre : p);
}

}  // namespace
