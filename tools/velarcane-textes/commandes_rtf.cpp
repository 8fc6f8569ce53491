// Subcommands on RTF files: the text the reader extracts, a copy through the
// writer, and a print to PDF through the page renderer.
#include "commandes.h"

#include "ecrivainrtf.h"
#include "lecteurrtf.h"
#include "rendupage.h"
#include "windows1252.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <iostream>

namespace {

constexpr int kResolutionPdf = 1200;
// Margins of every print of the program, twips from the paper's edges.
constexpr int kMargeGauche = 2000;
constexpr int kMargeHaut = 2000;
constexpr int kMargeDroite = 1000;
constexpr int kMargeBas = 1440;
constexpr int kHauteurEntete = 500;

void AssureApplication()
{
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nom[] = "velarcane-textes";
    static char *argv[] = {nom, nullptr};
    // Lives until the process ends: destroyed among the static objects, it
    // would outlive parts of Qt it needs.
    new QGuiApplication(argc, argv);
}

int Usage(const char *texte)
{
    std::cerr << "usage : velarcane-textes " << texte << '\n';
    return 64;
}

QString Chemin(const std::string &chemin)
{
    return QString::fromLocal8Bit(chemin.data(), static_cast<qsizetype>(chemin.size()));
}

// The bytes of a file, or nothing (the user has been told).
std::optional<QByteArray> Lit(const std::string &chemin)
{
    QFile f(Chemin(chemin));
    if (!f.open(QIODevice::ReadOnly)) {
        std::cerr << "Fichier " << chemin << " absent !\n";
        return std::nullopt;
    }
    return f.readAll();
}

bool LitDocumentRtf(const std::string &chemin, QTextDocument &document, int &code)
{
    const auto octets = Lit(chemin);
    if (!octets) {
        code = 2;
        return false;
    }
    if (!LitRtf(*octets, document)) {
        std::cerr << chemin << " : ce n'est pas un fichier RTF\n";
        code = 1;
        return false;
    }
    return true;
}

int Texte(const Arguments &args)
{
    if (args.size() != 1)
        return Usage("texte FICHIER.rtf");
    AssureApplication();
    QTextDocument document;
    int code = 0;
    if (!LitDocumentRtf(args[0], document, code))
        return code;
    const QByteArray utf8 = TexteDocument(document).toUtf8();
    std::cout.write(utf8.constData(), utf8.size());
    std::cout.flush();
    return std::cout ? 0 : 1;
}

int Rtf(const Arguments &args)
{
    if (args.size() != 2)
        return Usage("rtf ENTREE SORTIE");
    AssureApplication();
    QTextDocument document;
    int code = 0;
    if (!LitDocumentRtf(args[0], document, code))
        return code;
    QSaveFile sortie(Chemin(args[1]));
    const QByteArray rtf = EcritRtf(document);
    if (!sortie.open(QIODevice::WriteOnly) || sortie.write(rtf) != rtf.size() || !sortie.commit()) {
        std::cerr << args[1] << " : écriture impossible\n";
        return 1;
    }
    return 0;
}

// A4 at 1200 dpi, the body within the program's margins, and the header
// line of the page printer when a title is given: the title at the left
// margin, "Page N" ending at the right one, 5 % of the page from the top.
int Pdf(const Arguments &args)
{
    const char *usage = "pdf ENTREE SORTIE.pdf [--titre T] [--numeros]";
    if (args.size() < 2)
        return Usage(usage);
    QString titre;
    bool numeros = false;
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--numeros")
            numeros = true;
        else if (args[i] == "--titre" && i + 1 < args.size())
            titre = QString::fromLocal8Bit(args[++i].c_str());
        else
            return Usage(usage);
    }
    AssureApplication();
    const auto octets = Lit(args[0]);
    if (!octets)
        return 2;
    QTextDocument document;
    if (!LitRtf(*octets, document)) {
        // Like the rich-text box: a file that is not RTF prints as plain text.
        QString brut =
            QString::fromStdString(cp1252::VersUtf8({octets->constData(), static_cast<std::size_t>(octets->size())}));
        brut.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        document.setPlainText(brut);
    }

    QPdfWriter pdf(Chemin(args[1]));
    pdf.setResolution(kResolutionPdf);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(titre);
    pdf.setCreator(QStringLiteral("velarcane-textes"));
    QPainter peintre;
    if (!peintre.begin(&pdf)) {
        std::cerr << args[1] << " : écriture impossible\n";
        return 1;
    }
    const double parTwip = kResolutionPdf / 1440.0;
    const double largeur = pdf.width() / parTwip;  // twips
    const double hauteur = pdf.height() / parTwip;
    const double entete = titre.isEmpty() ? 0 : kHauteurEntete;
    const QRectF corps(kMargeGauche * parTwip, (kMargeHaut + entete) * parTwip,
                       (largeur - kMargeDroite - kMargeGauche) * parTwip,
                       (hauteur - kMargeBas - kMargeHaut - entete) * parTwip);
    QFont police(QStringLiteral("Times New Roman"));
    police.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    police.setPointSizeF(10);
    const QFontMetricsF mesures(police, &pdf);

    const int longueur = LongueurTexte(document);
    int premier = 0;
    for (int page = 1;; ++page) {
        const int suivant = RendPage(document, peintre, corps, premier);
        if (!titre.isEmpty()) {
            peintre.setFont(police);
            peintre.setPen(Qt::black);
            const double ligne = 0.05 * hauteur * parTwip + mesures.ascent();
            peintre.drawText(QPointF(corps.left(), ligne), titre);
            if (numeros) {
                const QString numero = QStringLiteral("Page %1").arg(page);
                peintre.drawText(QPointF(corps.right() - mesures.horizontalAdvance(numero), ligne), numero);
            }
        }
        if (suivant >= longueur || suivant <= premier)
            break;
        premier = suivant;
        pdf.newPage();
    }
    if (!peintre.end()) {
        std::cerr << args[1] << " : écriture impossible\n";
        return 1;
    }
    return 0;
}

}  // namespace

std::optional<int> ExecuteCommandeRtf(const std::string &nom, const Arguments &args)
{
    if (nom == "texte")
        return Texte(args);
    if (nom == "rtf")
        return Rtf(args);
    if (nom == "pdf")
        return Pdf(args);
    return std::nullopt;
}

std::string AideCommandesRtf()
{
    return "  texte FICHIER.rtf                              texte lu, un paragraphe par ligne (UTF-8)\n"
           "  rtf ENTREE SORTIE                              relit puis réécrit un fichier RTF\n"
           "  pdf ENTREE SORTIE.pdf [--titre T] [--numeros]  imprime en PDF (A4, marges du programme)\n";
}
