// A lesson loaded into the rich-text box as the main window shows it: the
// file read, the text put in, and the box painted. Lessons of 4 kB (the
// shipped ones), 40 kB and 400 kB: only what the box shows is laid out.
//   build/bench/richtext/bench_boite
#include "banc.h"
#include "boiterichtexte.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>

#include <benchmark/benchmark.h>

namespace {

// About `ko` kB of lesson: a header, titles and justified paragraphs.
QByteArray Lecon(qsizetype ko)
{
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
                   "{\\colortbl ;\\red0\\green0\\blue128;}\r\n\\viewkind4\\uc1\\pard\\lang1036\\f0\\fs20\r\n";
    for (int section = 0; r.size() < ko * 1024; ++section) {
        r += "\\pard\\sb240\\sa120\\cf1\\b\\fs24 Rubrique " + QByteArray::number(section) + "\\b0\\cf0\\fs20\\par\r\n";
        for (int p = 0; p < 3; ++p)
            r += "\\pard\\sa120\\qj La lame parle d'\\i intelligence active\\i0 , de parole et de projets qui "
                 "prennent forme\\~; elle tient l'\\'e9cu et le sceptre, et son regard va au-del\\'e0 de ce qui "
                 "est d\\'e9j\\'e0 acquis. Une d\\'e9cision m\\'fbrie vaut mieux qu'une h\\'e2te.\\par\r\n";
    }
    return r + "\\pard\\lang1033\\f0\\par}\r\n";
}

void ChargeLecon(benchmark::State &etat)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("Temp.RTF"));
    const QByteArray lecon = Lecon(etat.range(0));
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(lecon);
    f.close();
    BoiteRichTexte boite;
    boite.setReadOnly(true);
    // The size of the main window's box.
    boite.resize(353, 369);
    boite.show();
    QCoreApplication::processEvents();
    for (auto _ : etat) {
        boite.ChargeFichier(chemin);
        boite.viewport()->repaint();
    }
    const QTextBlock dernier = boite.document()->lastBlock();
    etat.counters["fin_mise_en_page"] = dernier.layout() && dernier.layout()->lineCount() > 0 ? 1 : 0;
    etat.SetComplexityN(lecon.size());
}
BENCHMARK(ChargeLecon)->RangeMultiplier(10)->Range(4, 400)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

int main(int argc, char **argv)
{
    return LanceBancs(argc, argv);
}
