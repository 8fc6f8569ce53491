/*
 * Holds the logic behind Velutil's window and messages. It reads the mode and the program folder
 * from the command line, refuses unknown modes and writes the texts that list the modes. It also
 * finds and starts the uninstall program, places the window in twips, finds the program's icons
 * and writes Velarcane's desktop entry, and handles the message-only run used by uninstall
 * programs. FrmOutils::Charge reads the mode, the refusal and the folder in that order. main tries
 * MessageDeLigne before any window is made.
 */
#include "outils.h"

#include "dialogues.h"
#include "dossiers.h"
#include "nombres.h"
#include "plateforme.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QString kDossierOutils = QStringLiteral("Outils");
const QString kProgrammePrincipal = QStringLiteral("Velarcane");

// Only a regular file that the user may execute counts; a folder, or a script without that
// permission, does not.
bool EstUnProgramme(const QString &chemin)
{
    const QFileInfo f(chemin);
    return f.isFile() && f.isExecutable();
}

// A value of type string in a desktop entry: its escapes.
QString ValeurEchappee(const QString &texte)
{
    // Example: "a\b" becomes "a\\b", so each backslash of the input ends up doubled.
    QString r;
    r.reserve(texte.size());
    for (const QChar c : texte) {
        switch (c.unicode()) {
        case '\\': r += QLatin1String("\\\\"); break;
        case '\n': r += QLatin1String("\\n"); break;
        case '\t': r += QLatin1String("\\t"); break;
        case '\r': r += QLatin1String("\\r"); break;
        default: r += c;
        }
    }
    return r;
}

// One argument of the Exec key, always quoted so that blanks and reserved
// characters stay part of it; "%" would start a field code.
QString ArgumentExec(const QString &argument)
{
    // Example: /opt/50% Vel becomes "/opt/50%% Vel" with the quotes, and a$b becomes "a\$b".
    // TexteRaccourci then passes the result through ValeurEchappee, which doubles that backslash
    // again.
    QString r = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            r += QLatin1Char('\\');
        r += c;
        if (c == QLatin1Char('%'))
            r += c;
    }
    return r + QLatin1Char('"');
}

}  // namespace

qint16 ModeDeLancement(const QString &ligneCommande)
{
    return VersEntier16(NombreEnTete(ligneCommande));
}

namespace {

QString PremierMot(const QString &ligneCommande)
{
    // Only spaces separate words, and a run of spaces counts as one; an empty or blank line gives
    // an empty word.
    return ligneCommande.trimmed().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
}

QString NumerosDesModes()
{
    QStringList numeros;
    for (const ModeOutils &m : kModesOutils)
        numeros << QString::number(m.numero);
    // Numbers 3, 5 and 9 would give "3, 5 et 9": all but the last are joined by commas, then the
    // last follows "et".
    return numeros.mid(0, numeros.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ") + numeros.last();
}

}  // namespace

bool AUnMode(const QString &ligneCommande)
{
    const QString mot = PremierMot(ligneCommande);
    // One leading sign is skipped before the digit test, so "+5" and "-5" are modes while "-h" and
    // "--erreur" are not.
    const qsizetype chiffre = mot.startsWith(QLatin1Char('+')) || mot.startsWith(QLatin1Char('-')) ? 1 : 0;
    return mot.size() > chiffre && mot[chiffre].isDigit();
}

QString RefusLigneOutils(const QString &ligneCommande)
{
    const QString mot = PremierMot(ligneCommande);
    // A numeric first word is accepted only when kModesOutils lists its number. A first word that
    // does not start with '-', such as a folder or an empty line, is always accepted. Everything
    // else is refused, and the first word appears in the message.
    if (AUnMode(ligneCommande)) {
        const qint16 mode = ModeDeLancement(ligneCommande);
        if (std::ranges::any_of(kModesOutils, [mode](const ModeOutils &m) { return m.numero == mode; }))
            return {};
    } else if (!mot.startsWith(QLatin1Char('-'))) {
        return {};
    }
    return QStringLiteral("Velutil ne connaît pas le mode « %1 » : ses modes sont %2 (« velutil --help » les "
                          "décrit).")
        .arg(mot, NumerosDesModes());
}

QString PresentationOutils()
{
    QStringList modes;
    for (const ModeOutils &m : kModesOutils)
        modes << QString::number(m.numero) + QLatin1Char(' ') + QString::fromUtf8(m.effet);
    return QStringLiteral("Velutil désinstalle Velarcane. Modes : ") + modes.join(QStringLiteral(" ; ")) +
           QLatin1Char('.');
}

QString UsageOutils()
{
    QString r = QStringLiteral("Usage : velutil [MODE] [DOSSIER]\n"
                               "        velutil --question|--information|--erreur TITRE TEXTE\n"
                               "Ouvre la fenêtre « Solvane Outils » : désinstaller Velarcane, ou quitter.\n"
                               "MODE :\n");
    for (const ModeOutils &m : kModesOutils)
        r += QStringLiteral("  %1  %2\n").arg(m.numero, -2).arg(QString::fromUtf8(m.effet));
    r += QStringLiteral("DOSSIER : le dossier du programme (chemin absolu), à la place du dossier parent "
                        "d'« Outils ».\n"
                        "--question, --information, --erreur : une fenêtre de question ou de message, pour les "
                        "programmes de désinstallation.\n"
                        "-h, --help : affiche cette aide et quitte ; -V, --version : affiche la version et quitte.\n");
    return r;
}

DossierOutils DossierProgrammeOutils(const QString &dossierExecutable, const QString &ligneCommande)
{
    // A folder named on the command line wins, and the true flag tells Charge to make it the
    // current folder.
    if (const QString nomme = DossierDeLaLigneCommande(ligneCommande); !nomme.isEmpty())
        return {AjouteBarre(nomme), true};
    QString dossier = dossierExecutable.trimmed();
    while (dossier.size() > 1 && dossier.endsWith(QLatin1Char('/')))
        dossier.chop(1);
    // Only a last folder named exactly so: "/opt/MesOutils" is no subfolder.
    if (dossier == kDossierOutils || dossier.endsWith(QLatin1Char('/') + kDossierOutils))
        dossier.chop(kDossierOutils.size());
    return {AjouteBarre(dossier), false};
}

QString ProgrammeDesinstallation(const QString &dossierProgramme)
{
    // The registered entry wins over a file in the program folder. Anything after a NUL is
    // dropped, then the blanks and one pair of enclosing quotes.
    QString inscrit = plateforme().LitValeurRegistre({}, kCleDesinstallation, kValeurDesinstallation);
    if (const auto nul = inscrit.indexOf(QChar(0)); nul >= 0)
        inscrit.truncate(nul);
    inscrit = inscrit.trimmed();
    // The installer may quote the path, as uninstall entries usually are.
    if (inscrit.size() >= 2 && inscrit.startsWith(QLatin1Char('"')) && inscrit.endsWith(QLatin1Char('"')))
        inscrit = inscrit.mid(1, inscrit.size() - 2).trimmed();
    if (!inscrit.isEmpty())
        return inscrit;
    const QString local = dossierProgramme + kFichierDesinstallation;
    // An empty result means there is no uninstall program, and FrmOutils then keeps its button
    // hidden.
    return QFileInfo(local).isFile() ? local : QString();
}

bool DemarreDesinstallation(const QString &programme)
{
    if (programme.isEmpty())
        return false;
    // Opening a script with its associated program would show it in an
    // editor, not run it.
    if (EstUnProgramme(programme))
        return plateforme().LanceProgramme(QLatin1Char('"') + programme + QLatin1Char('"'));
    return plateforme().OuvreDocument(programme, {}) > 32;
}

GeometrieOutils PlaceFenetreOutils(double largeurEcran, double hauteurEcran, qint16 mode)
{
    // The window is centred across; its top is 0.35 of the spare height measured against
    // kHauteurConceptionOutils, not against the height chosen here. Example: a screen 2000 twips
    // taller puts the top at 700. A smaller screen pins the window to 0.
    const double hauteur = mode == kModeRaccourci ? kHauteurOutilsAvecMenu : kHauteurOutils;
    const QRectF fenetre(std::max(0.0, (largeurEcran - kLargeurOutils) / 2),
                         std::max(0.0, 0.35 * (hauteurEcran - kHauteurConceptionOutils)), kLargeurOutils, hauteur);
    // The interior is the window less the frame's width and height.
    return {fenetre, fenetre.size() - QSizeF(kCadreLargeur, kCadreHauteur)};
}

QStringList IconesDuProgramme(const QString &dossierProgramme)
{
    const QDir dossier(dossierProgramme + QStringLiteral("icones"));
    std::vector<std::pair<int, QString>> trouvees;
    const auto fichiers = dossier.entryInfoList({QStringLiteral("velarcane*.png")}, QDir::Files, QDir::Name);
    for (const QFileInfo &f : fichiers) {
        // Files whose size cannot be read give no positive width and are left out.
        const int largeur = QImageReader(f.filePath()).size().width();
        if (largeur > 0)
            trouvees.emplace_back(largeur, f.filePath());
    }
    // The stable sort keeps name order among equal widths, and the widest icon comes last, where
    // CreeRaccourci takes it.
    std::stable_sort(trouvees.begin(), trouvees.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList r;
    for (const auto &t : trouvees)
        r << t.second;
    return r;
}

QString TexteRaccourci(const QString &dossierProgramme, const QString &icone, const QString &commande)
{
    QString t = QStringLiteral("[Desktop Entry]\n"
                               "Type=Application\n"
                               "Version=1.0\n"
                               "Name=Velarcane\n"
                               "GenericName=Tarot des arcanes majeurs\n"
                               "Comment=Apprendre et pratiquer le tarot avec les 22 arcanes majeurs\n");
    // Without a package command, Exec holds the full path, quoted and escaped; with one, TryExec
    // and Exec hold only its file name.
    if (commande.isEmpty()) {
        t += QStringLiteral("Exec=") + ValeurEchappee(ArgumentExec(dossierProgramme + kProgrammePrincipal)) +
             QLatin1Char('\n');
    } else {
        // The command's name is found on PATH, like the package's entry.
        const QString nom = ValeurEchappee(QFileInfo(commande).fileName());
        t += QStringLiteral("TryExec=") + nom + QStringLiteral("\nExec=") + nom + QLatin1Char('\n');
    }
    // Path is the folder the program starts in.
    t += QStringLiteral("Path=") + ValeurEchappee(dossierProgramme) + QLatin1Char('\n');
    if (!icone.isEmpty())
        t += QStringLiteral("Icon=") + ValeurEchappee(icone) + QLatin1Char('\n');
    t += QStringLiteral("Terminal=false\n"
                        "Categories=Education;\n"
                        "StartupNotify=true\n");
    return t;
}

Raccourci CreeRaccourci(const QString &dossierProgramme, const QString &dossierApplications,
                        const QString &commandePaquet)
{
    // These checks come before the file is opened, so a missing program or folder leaves any
    // existing entry as it was.
    if (!EstUnProgramme(dossierProgramme + kProgrammePrincipal))
        return Raccourci::ProgrammeAbsent;
    if (dossierApplications.isEmpty() || !QDir().mkpath(dossierApplications))
        return Raccourci::EcritureImpossible;
    const QStringList icones = IconesDuProgramme(dossierProgramme);
    // QSaveFile writes to a temporary file and replaces the entry only at commit, so a failed
    // write leaves an earlier entry intact.
    QSaveFile fichier(QDir(dossierApplications).filePath(kFichierRaccourci));
    if (!fichier.open(QIODevice::WriteOnly))
        return Raccourci::EcritureImpossible;
    // canonicalFilePath is empty for a missing file, so an empty or absent command never counts. A
    // command that resolves through links to this folder's Velarcane does count.
    const QString cible = QFileInfo(commandePaquet).canonicalFilePath();
    const bool duPaquet =
        !cible.isEmpty() && cible == QFileInfo(dossierProgramme + kProgrammePrincipal).canonicalFilePath();
    const QByteArray texte = TexteRaccourci(dossierProgramme, icones.isEmpty() ? QString() : icones.last(),
                                            duPaquet ? commandePaquet : QString())
                                 .toUtf8();
    if (fichier.write(texte) != texte.size() || !fichier.commit())
        return Raccourci::EcritureImpossible;
    return Raccourci::Cree;
}

std::optional<MessageOutils> MessageDeLigne(const QStringList &arguments)
{
    // Exactly an option, a title and a text are expected; any other count lets the normal window
    // start.
    if (arguments.size() != 3)
        return std::nullopt;
    const QString &option = arguments[0];
    GenreMessageOutils genre;
    if (option == QLatin1String("--question"))
        genre = GenreMessageOutils::Question;
    else if (option == QLatin1String("--information"))
        genre = GenreMessageOutils::Information;
    else if (option == QLatin1String("--erreur"))
        genre = GenreMessageOutils::Erreur;
    else
        return std::nullopt;
    return MessageOutils{genre, arguments[1], arguments[2]};
}

int MontreMessage(const MessageOutils &message)
{
    // The value returned becomes the process's exit code: 0 for yes, 1 for no. Information and
    // error end with 0.
    switch (message.genre) {
    case GenreMessageOutils::Question:
        // What is asked is to remove something (the program): Enter answers
        // no, as the terminal's [o/N] does.
        return dialogues().Message(message.texte, Boutons::OuiNon, Icone::Question, message.titre, Reponse::Non) ==
                       Reponse::Oui
                   ? 0
                   : 1;
    case GenreMessageOutils::Information:
        dialogues().Message(message.texte, Boutons::Ok, Icone::Information, message.titre);
        return 0;
    case GenreMessageOutils::Erreur:
        dialogues().Message(message.texte, Boutons::Ok, Icone::Critique, message.titre);
        return 0;
    }
    return 1;
}
