// velarcane-manuel: writes the user manual as a PDF file at build time.
//
//   velarcane-manuel SOURCE.html FEUILLE.css SORTIE.pdf DOSSIER_IMAGES
//
// Runs without a screen: the offscreen platform is taken when none is set.
#include "miseenpagemanuel.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

int Echec(const QString &texte)
{
    std::fprintf(stderr, "velarcane-manuel : %s\n", qPrintable(texte));
    return 1;
}

bool Lit(const QString &chemin, QString &contenu, QString *erreur)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        *erreur = chemin + QStringLiteral(" : ") + fichier.errorString();
        return false;
    }
    contenu = QString::fromUtf8(fichier.readAll());
    return true;
}

}  // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments().mid(1);
    if (args.size() != 4)
        return Echec(QStringLiteral("usage : velarcane-manuel SOURCE.html FEUILLE.css SORTIE.pdf DOSSIER_IMAGES"));

    QString source, feuille, erreur;
    if (!Lit(args[0], source, &erreur) || !Lit(args[1], feuille, &erreur))
        return Echec(erreur);

    // Written beside the target and renamed at the end, so that a failed run
    // never leaves half a manual in the program folder.
    const QString provisoire = args[2] + QStringLiteral(".part");
    const ManuelProduit produit = EcritManuel(source, feuille, QStringLiteral("Velarcane - Manuel d’utilisation"),
                                              QStringLiteral("Velarcane - Manuel d’utilisation"), provisoire, args[3]);
    if (!produit.erreur.isEmpty()) {
        QFile::remove(provisoire);
        return Echec(args[0] + QStringLiteral(" : ") + produit.erreur);
    }
    QFile::remove(args[2]);
    if (!QFile::rename(provisoire, args[2])) {
        QFile::remove(provisoire);
        return Echec(QStringLiteral("impossible d'écrire ") + args[2]);
    }
    std::printf("%s : %d pages, %d entrées de table des matières\n", qPrintable(args[2]), produit.pages,
                produit.titres);
    return 0;
}
