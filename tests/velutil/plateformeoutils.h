// The test platform of Velutil's tests: registry values by key and name, and
// a record of what was started or opened.
#pragma once

#include "plateformefactice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

class PlateformeOutils : public PlateformeFactice {
public:
    QMap<QString, QString> valeurs;  // "KEY|NAME" (upper case) -> text
    mutable int testsAdministrateur = 0;
    QStringList lances;
    QStringList ouverts;
    bool lancementAccepte = true;
    int reponseOuverture = 42;

    void Inscrit(const QString &cle, const QString &nom, const QString &texte)
    {
        valeurs.insert(cle.toUpper() + QLatin1Char('|') + nom.toUpper(), texte);
    }

    QString LitValeurRegistre(const QString &racine, const QString &cle, const QString &valeur) const override
    {
        if (!racine.isEmpty() && racine != QLatin1String("HKEY_LOCAL_MACHINE"))
            return {};
        return valeurs.value(cle.toUpper() + QLatin1Char('|') + valeur.toUpper());
    }
    bool EstAdministrateur() const override
    {
        ++testsAdministrateur;
        return administrateur;
    }
    int OuvreDocument(const QString &chemin, const QString &) override
    {
        ouverts << chemin;
        return reponseOuverture;
    }
    bool LanceProgramme(const QString &ligne) override
    {
        lances << ligne;
        return lancementAccepte;
    }
};

// Installs a PlateformeOutils for the life of the object.
class AvecPlateformeOutils {
public:
    AvecPlateformeOutils()
    {
        auto p = std::make_unique<PlateformeOutils>();
        plateforme_ = p.get();
        ancienne_ = DefinitPlateforme(std::move(p));
    }
    ~AvecPlateformeOutils() { DefinitPlateforme(std::move(ancienne_)); }
    AvecPlateformeOutils(const AvecPlateformeOutils &) = delete;
    AvecPlateformeOutils &operator=(const AvecPlateformeOutils &) = delete;

    PlateformeOutils *operator->() const { return plateforme_; }
    PlateformeOutils &operator*() const { return *plateforme_; }

private:
    PlateformeOutils *plateforme_;
    std::unique_ptr<Plateforme> ancienne_;
};

// A file with the given text; executable when asked.
inline bool EcritFichier(const QString &chemin, const QByteArray &texte, bool executable = false)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(texte) != texte.size())
        return false;
    f.close();
    auto droits = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (executable)
        droits |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    return f.setPermissions(droits);
}

inline const QByteArray kScript = QByteArrayLiteral("#!/bin/sh\nexit 0\n");
