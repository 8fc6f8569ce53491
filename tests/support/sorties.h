// What the tests read back from disk: a file's bytes, what a command prints,
// the pages of a PDF as poppler's tools read them.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

inline QByteArray ContenuDe(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QString SortieDe(const QString &programme, const QStringList &arguments)
{
    QProcess p;
    p.start(programme, arguments);
    return p.waitForFinished(120000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// The text of a PDF, page by page; with `miseEnPage` the lines keep their
// places (pdftotext -layout).
inline QStringList PagesPdf(const QString &pdf, bool miseEnPage = true)
{
    QStringList arguments = {pdf, QStringLiteral("-")};
    if (miseEnPage)
        arguments.prepend(QStringLiteral("-layout"));
    QStringList pages = SortieDe(QStringLiteral("pdftotext"), arguments).split(QChar(u'\f'));
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The document's title, which a print job takes from its name.
inline QString TitrePdf(const QString &pdf)
{
    const auto m =
        QRegularExpression(QStringLiteral("(?m)^Title:\\s+(.*)$")).match(SortieDe(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

inline int NombrePagesPdf(const QString &pdf)
{
    const auto m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(SortieDe(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
