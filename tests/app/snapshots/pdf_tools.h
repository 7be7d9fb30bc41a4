/*
 * Reads a PDF back for the tests by running poppler's pdfinfo, pdftotext and pdftoppm and parsing
 * what they print or write. The text helpers go through runTool, which waits for the program and
 * returns its standard output; the page image goes through a temporary PNG file. Page numbers
 * count from 1.
 */
#pragma once
// Reading PDF files back with poppler's command-line tools.

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zv::test {

inline QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // Waits up to two minutes. A program that cannot be started leaves the output empty, so the
    // callers return an empty text, no words or zero pages.
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "Pages", "Title", "Creator", "Page size" ... as pdfinfo prints them.
inline QString pdfInfo(const QString& path, const QString& key)
{
    const QStringList lines = runTool(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n'));
    // The colon belongs to the match, so the key "Page" does not find the line "Page size:".
    for (const auto& l : lines)
        if (l.startsWith(key + QLatin1Char(':')))
            return l.mid(key.size() + 1).trimmed();
    return QString();
}

inline int pdfPages(const QString& path)
{
    return pdfInfo(path, QStringLiteral("Pages")).toInt();
}

// The text of one page (from 1), laid out as on the page.
inline QString pdfPageText(const QString& path, int page)
{
    // The first and the last page are the same number, which limits the output to one page; the
    // final "-" sends it to standard output.
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                    QString::number(page), path, QStringLiteral("-")});
}

// All text, pages separated by form feeds.
inline QString pdfText(const QString& path)
{
    return runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
}

// Every word with its box in points: page, yMin, yMax, xMin, xMax, text.
struct PdfWord {
    int page;
    double xMin, yMin, xMax, yMax;
    QString text;
};

inline std::vector<PdfWord> pdfWords(const QString& path)
{
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    std::vector<PdfWord> words;
    // Raised at each page tag, so words on the first page get 1.
    int page = 0;
    for (const QString& line : html.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("<page "))) {
            ++page;
            continue;
        }
        const qsizetype at = line.indexOf(QLatin1String("<word "));
        if (at < 0)
            continue;
        // Searches from the word tag on and reads up to the closing quote: xMin="72.5" gives 72.5.
        const auto attr = [&](const char* name) {
            const QString key = QString::fromLatin1(name) + QStringLiteral("=\"");
            const qsizetype s = line.indexOf(key, at) + key.size();
            return line.mid(s, line.indexOf(QLatin1Char('"'), s) - s).toDouble();
        };
        const qsizetype t0 = line.indexOf(QLatin1Char('>'), at) + 1;
        // The values follow the order of the struct's members. The text is taken as it stands in
        // the HTML, so "&" arrives as "&amp;".
        words.push_back({page, attr("xMin"), attr("yMin"), attr("xMax"), attr("yMax"),
                         line.mid(t0, line.indexOf(QLatin1String("</word>"), t0) - t0)});
    }
    return words;
}

// Page `page` rendered at `dpi`.
inline QImage pdfPageImage(const QString& path, int page, int dpi)
{
    // The folder is deleted on return; by then the image has been loaded into memory.
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess p;
    // With -singlefile the tool adds no page number to the name, so the result is exactly
    // page.png.
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), QStringLiteral("-singlefile"), path, base});
    p.waitForFinished(120000);
    return QImage(base + QStringLiteral(".png"));
}

} // namespace zv::test
