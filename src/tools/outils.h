// What Velutil decides without its window: the mode, the program folder, the
// uninstall program, the window's place, and the launcher of Velarcane.
#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

inline constexpr qint16 kModeRaccourci = 1;
inline constexpr qint16 kModeQuitteAuChargement = 8;
inline constexpr qint16 kModeSansTestAdministrateur = 14;
inline constexpr qint16 kModeAdministrateurExige = 15;

// The number at the head of the command line, brought into 16 bits; 0 when
// the command line does not begin with a number.
qint16 ModeDeLancement(const QString &ligneCommande);

// What each mode does, for the user who started Velutil without one.
struct ModeOutils {
    qint16 numero;
    const char *effet;
};
inline constexpr ModeOutils kModesOutils[] = {
    {kModeRaccourci, "ajoute le menu « Raccourci », qui met Velarcane dans le menu des applications"},
    {kModeQuitteAuChargement, "quitte dès le chargement"},
    {kModeSansTestAdministrateur, "saute le test de l'administrateur"},
    {kModeAdministrateurExige, "refuse un utilisateur qui n'est pas administrateur"},
};

// Whether the command line begins with a mode number.
bool AUnMode(const QString &ligneCommande);
// The refusal of a command line that begins with a number no mode has, or
// with an option Velutil does not know; empty when the line is usable.
QString RefusLigneOutils(const QString &ligneCommande);
// One line for the window opened without a mode: what Velutil is for and
// which modes exist.
QString PresentationOutils();
// The usage that "--help" prints.
QString UsageOutils();

struct DossierOutils {
    QString dossier;                   // ends with "/"
    bool depuisLigneCommande = false;  // the current folder must move there
};

// The installation's program folder: the folder the command line names, else
// the tools program's own folder less its last folder "Outils".
DossierOutils DossierProgrammeOutils(const QString &dossierExecutable, const QString &ligneCommande);

inline const QString kCleDesinstallation =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velarcane_is1");
inline const QString kValeurDesinstallation = QStringLiteral("UninstallString");
inline const QString kFichierDesinstallation = QStringLiteral("unins000");

// The uninstall program: the one the installation registered, else
// "unins000" in the program folder when it is there; empty when there is none.
QString ProgrammeDesinstallation(const QString &dossierProgramme);
// Starts it: a program runs, any other file opens with its associated
// program. False when neither happened.
bool DemarreDesinstallation(const QString &programme);

// The window's outer rectangle on the screen, in twips, and the inner area
// that the title bar and borders leave to it.
struct GeometrieOutils {
    QRectF fenetre;
    QSizeF interieur;
};

inline constexpr double kLargeurOutils = 4785;
inline constexpr double kHauteurConceptionOutils = 5325;
inline constexpr double kHauteurOutils = 4000;
inline constexpr double kHauteurOutilsAvecMenu = 4200;
// Title bar and borders of a window of fixed size, in twips, that the outer
// size includes.
inline constexpr double kCadreLargeur = 90;
inline constexpr double kCadreHauteur = 375;

// Centred across the screen, its top at 35 % of the room the design height
// leaves; never above or left of the screen's edge.
GeometrieOutils PlaceFenetreOutils(double largeurEcran, double hauteurEcran, qint16 mode);

// The icons of the program folder's "icones", smallest first.
QStringList IconesDuProgramme(const QString &dossierProgramme);

// The launcher of Velarcane for the desktop's application menu
// (freedesktop.org desktop entry), and writing it.
inline const QString kFichierRaccourci = QStringLiteral("velarcane.desktop");
// With `commande` (the package's "velarcane"), the launcher starts that
// command and the menus hide it once the command is gone (TryExec).
QString TexteRaccourci(const QString &dossierProgramme, const QString &icone, const QString &commande = {});

// The package's command: a link to the Velarcane it installed.
inline const QString kCommandePaquet = QStringLiteral("/usr/bin/velarcane");

enum class Raccourci { Cree, ProgrammeAbsent, EcritureImpossible };
// Writes kFichierRaccourci into `dossierApplications` (created when
// missing), replacing an earlier one only once the new one is complete.
// When `commandePaquet` leads to this folder's Velarcane, the launcher
// starts the package's command: it stands for the package's own menu entry
// and does not outlive the package as a dead entry.
Raccourci CreeRaccourci(const QString &dossierProgramme, const QString &dossierApplications,
                        const QString &commandePaquet = kCommandePaquet);

// The uninstallers' windows, which Velutil shows when started as
// "Velutil --question|--information|--erreur TITRE TEXTE": an uninstaller
// started from the desktop has no terminal to ask or to answer in.
enum class GenreMessageOutils { Question, Information, Erreur };
struct MessageOutils {
    GenreMessageOutils genre;
    QString titre;
    QString texte;
};
// The message the arguments (after the program's name) ask for; nothing when
// they ask for the tools window.
std::optional<MessageOutils> MessageDeLigne(const QStringList &arguments);
// Shows it through the dialogs; the exit status: 0 for "Oui" or "OK", 1 for
// "Non" or a closed question.
int MontreMessage(const MessageOutils &message);
