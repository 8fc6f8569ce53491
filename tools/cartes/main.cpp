// velarcane-cartes: draws the card pictures, their contact sheets and the
// program's icon at build time.
//
//   velarcane-cartes carte MODELE CARTE SORTIE.Bmp
//   velarcane-cartes apercu MODELE CARTE SORTIE.png ECHELLE   (a card enlarged: the double-size
//                                                             twins, and a close look while drawing)
//   velarcane-cartes planche SORTIE.png LARGEUR HAUTEUR PAR_RANGEE IMAGE...
//   velarcane-cartes icone ICONE.svg DOSSIER TAILLE...
#include "assemblage.h"
#include "rendu.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

// There is no desktop session at build time: Qt's notice about the missing
// runtime folder is noise there. Everything else goes through.
void FiltreMessages(QtMsgType type, const QMessageLogContext &contexte, const QString &texte)
{
    if (texte.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, contexte, texte)));
}

int Echec(const QString &texte)
{
    std::fprintf(stderr, "velarcane-cartes : %s\n", qPrintable(texte));
    return 1;
}

bool Lit(const QString &chemin, QByteArray &contenu, QString *erreur)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        *erreur = chemin + QStringLiteral(" : ") + fichier.errorString();
        return false;
    }
    contenu = fichier.readAll();
    return true;
}

bool LitEntier(const QString &texte, int minimum, int &valeur)
{
    bool ok = false;
    valeur = texte.toInt(&ok);
    return ok && valeur >= minimum && valeur <= 4096;
}

int Carte(const QStringList &args, bool apercu)
{
    int echelle = 1;
    if (apercu ? args.size() != 4 || !LitEntier(args[3], 1, echelle) || echelle > 8 : args.size() != 3)
        return Echec(apercu ? QStringLiteral("apercu MODELE CARTE SORTIE.png ECHELLE")
                            : QStringLiteral("carte MODELE CARTE SORTIE.Bmp"));
    QByteArray modele, carte;
    QString erreur;
    if (!Lit(args[0], modele, &erreur) || !Lit(args[1], carte, &erreur))
        return Echec(erreur);
    const CarteAssemblee assemblee = AssembleCarte(modele, carte);
    if (!assemblee.erreur.isEmpty())
        return Echec(args[1] + QStringLiteral(" : ") + assemblee.erreur);
    const QImage image = RendSvg(assemblee.svg, TailleCarte * echelle, QImage::Format_RGB32, &erreur);
    if (image.isNull())
        return Echec(args[1] + QStringLiteral(" : ") + erreur);
    if (!(apercu ? EcritPng(image, args[2], &erreur) : EcritBmp24(image, args[2], &erreur)))
        return Echec(erreur);
    return 0;
}

int PlancheContact(const QStringList &args)
{
    int largeur = 0, hauteur = 0, parRangee = 0;
    if (args.size() < 5 || !LitEntier(args[1], 8, largeur) || !LitEntier(args[2], 8, hauteur) ||
        !LitEntier(args[3], 1, parRangee))
        return Echec(QStringLiteral("planche SORTIE.png LARGEUR HAUTEUR PAR_RANGEE IMAGE..."));
    QList<QImage> cartes;
    for (const QString &chemin : args.mid(4)) {
        QImage image(chemin);
        if (image.isNull())
            return Echec(chemin + QStringLiteral(" : image illisible"));
        // Qt takes "@2x" in a file name as a device pixel ratio; the sheet
        // places pictures by their pixels.
        image.setDevicePixelRatio(1);
        cartes << image;
    }
    QString erreur;
    if (!EcritPng(Planche(cartes, QSize(largeur, hauteur), parRangee), args[0], &erreur))
        return Echec(erreur);
    return 0;
}

int Icone(const QStringList &args)
{
    if (args.size() < 3)
        return Echec(QStringLiteral("icone ICONE.svg DOSSIER TAILLE..."));
    QByteArray svg;
    QString erreur;
    if (!Lit(args[0], svg, &erreur))
        return Echec(erreur);
    const QDir dossier(args[1]);
    if (!dossier.mkpath(QStringLiteral(".")))
        return Echec(args[1] + QStringLiteral(" : dossier impossible à créer"));
    for (const QString &texte : args.mid(2)) {
        int taille = 0;
        if (!LitEntier(texte, 8, taille))
            return Echec(texte + QStringLiteral(" : taille invalide"));
        const QImage image = RendSvg(svg, QSize(taille, taille), QImage::Format_ARGB32_Premultiplied, &erreur);
        if (image.isNull())
            return Echec(args[0] + QStringLiteral(" : ") + erreur);
        if (!EcritPng(image, dossier.filePath(QStringLiteral("velarcane-%1.png").arg(taille)), &erreur))
            return Echec(erreur);
    }
    // The drawing itself, for windows that scale the icon freely.
    const QString copie = dossier.filePath(QStringLiteral("velarcane.svg"));
    QFile::remove(copie);
    if (!QFile::copy(args[0], copie))
        return Echec(copie + QStringLiteral(" : copie impossible"));
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    // Drawn at build time, with no screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(&FiltreMessages);
    QGuiApplication application(argc, argv);
    QStringList args = application.arguments().mid(1);
    const QString commande = args.isEmpty() ? QString() : args.takeFirst();
    if (commande == QLatin1String("carte"))
        return Carte(args, false);
    if (commande == QLatin1String("apercu"))
        return Carte(args, true);
    if (commande == QLatin1String("planche"))
        return PlancheContact(args);
    if (commande == QLatin1String("icone"))
        return Icone(args);
    return Echec(QStringLiteral("commande carte, planche ou icone attendue"));
}
