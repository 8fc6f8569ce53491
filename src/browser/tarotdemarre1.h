// The splash window shown during start-up.
#pragma once

#include <QDialog>

#include <optional>

class QFrame;
class QLabel;
class QTimer;

class TarotDemarre1 : public QDialog {
    Q_OBJECT
public:
    explicit TarotDemarre1(QWidget *parent = nullptr);

    QTimer *Timer1;
    QFrame *Frame1;
    QLabel *ImageLogo;
    QLabel *lblCompanyProduct;
    QLabel *lblProductName;
    QLabel *lblVersion;

    // Tests and measurements set the time the splash stays up (ms);
    // nothing means the interval the caller asks for.
    static std::optional<int> IntervalleImpose;
    // Called once the splash is on screen (measurements).
    static void (*QuandAffiche)();

    // Puts the labels back on their design boxes after their texts changed.
    void PlaceLesTextes();

protected:
    void keyPressEvent(QKeyEvent *evenement) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void showEvent(QShowEvent *evenement) override;
};

// Fills the splash and shows it modally; returns once it has closed.
void AfficheEcranAccueil(const QString &intervalle, const QString &cheminImage, const QString &texteSociete,
                         const QString &texteProduit, const QString &prefixeVersion);
