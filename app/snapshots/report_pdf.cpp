// The report as an A4 PDF: one top-to-bottom flow that breaks its own pages.
#include "app/shell/pdf_output.h"
#include "app/snapshots/assessment_text.h"
#include "app/snapshots/report.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace zv::app {

// The layout state of one writePdf call; pages are only ever appended.
class ReportPage {
public:
    // L is computed from H and u, and members are initialised in the order they are declared, so
    // both must stay declared above L. The 16 screen pixels kept for the footer are 50 device
    // pixels.
    ReportPage(QPdfWriter* writer, QPainter* painter)
        : pdf(writer), p(painter), W(writer->width()), H(writer->height()), L(H - 16 * u)
    {
        p->setRenderHint(QPainter::Antialiasing);
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        p->setPen(text);
    }

    // Both factors hold for a writer set to 300 dots per inch; at another resolution every margin
    // and gap would be off.
    const double u = 300.0 / 96.0;  // one screen pixel in device pixels
    const double m = 300.0 / 25.4;  // one millimetre in device pixels
    const QColor text{32, 36, 44};
    const QColor rule{192, 196, 204};
    const QColor band{232, 235, 240};
    QPdfWriter* pdf;
    QPainter* p;
    const double W;
    const double H;
    const double L; // below it only the footer
    // The top of the next thing drawn. 0 means a fresh page: the checks for room test `y > 0` as
    // well, so that something taller than a page does not leave a blank one before it.
    double y = 0;
    int page = 1;

    QFont font(double points, bool bold) const
    {
        QFont f = QGuiApplication::font();
        f.setPointSizeF(points);
        f.setWeight(bold ? QFont::Bold : QFont::Normal);
        return f;
    }

    // Measured for the PDF device; metrics for the screen would give sizes at another resolution
    // and the text would not fit its boxes.
    QFontMetricsF metrics(const QFont& f) const { return QFontMetricsF(f, pdf); }

    // Leaves its own font and pen set on the painter, so whatever draws after a page break must
    // set them again.
    void footer()
    {
        const QFont f = font(8, false);
        const double h = metrics(f).height();
        p->setFont(f);
        p->setPen(text);
        p->drawText(QRectF(0, H - h, W, h), Qt::AlignRight | Qt::AlignVCenter, Report::tr("Orvane · %1").arg(page));
    }

    void newPage()
    {
        // The footer has to come first: once the writer has moved on, the finished page can no
        // longer be drawn on.
        footer();
        pdf->newPage();
        ++page;
        y = 0;
    }

    // Text wrapped in `width` with the device's metrics; long words break too,
    // so nothing runs past the right margin.
    std::unique_ptr<QTextLayout> layOut(QString s, const QFont& f, double width, double* height) const
    {
        // QTextLayout breaks a line at the Unicode line separator, not at a newline character.
        s.replace(QLatin1Char('\n'), QChar::LineSeparator);
        auto layout = std::make_unique<QTextLayout>(s, f, pdf);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        double h = 0;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            // Lines are stacked from 0 as if on one endless page; flow() moves them to their place
            // on the real pages.
            line.setPosition(QPointF(0, h));
            h += line.height();
        }
        layout->endLayout();
        *height = h;
        return layout;
    }

    // Draws the laid-out text from y, line by line: a text taller than what is
    // left goes on over the next pages instead of over the footer. `piece`
    // hears of each part drawn on one page (top and bottom), for a bar beside it.
    void flow(QTextLayout& layout, double x, const std::function<void(double, double)>& piece = {})
    {
        double top = y;
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            // Decided per line, so the text splits between lines, never through one.
            if (y + line.height() > L && y > 0) {
                // Reported before the page changes, since the bar must be painted on the page that
                // holds this part. When the very first line moves on there is no part yet, and
                // nothing is reported.
                if (piece && y > top)
                    piece(top, y);
                newPage();
                top = y;
            }
            p->setPen(text);
            line.draw(p, QPointF(x, y - line.y()));
            y += line.height();
        }
        if (piece && y > top)
            piece(top, y);
    }

    void paragraph(const QString& s, double points, bool bold, double spacing)
    {
        const QFont f = font(points, bold);
        double h = 0;
        const auto layout = layOut(s, f, W, &h);
        // A text that fits on one page is kept whole by moving it to the next; a longer one starts
        // on a fresh page and flow() splits it.
        if (y + h > L && y > 0)
            newPage();
        flow(*layout, 0);
        y += spacing * metrics(f).height();
    }

    // One line, cut with "…" where it is wider than the page.
    void line(const QString& s, const QFont& f, double x, double width)
    {
        // `y` stays where it is; the callers add the height of the line themselves.
        const QFontMetricsF fm = metrics(f);
        p->setFont(f);
        p->setPen(text);
        // Drawing at a point places the baseline there, so the ascent is added to make `y` the top
        // of the text.
        p->drawText(QPointF(x, y + fm.ascent()), fm.elidedText(s, Qt::ElideRight, width));
    }

    void findings(const QList<Finding>& list)
    {
        const QFont headFont = font(10.5, true);
        const double hh = metrics(headFont).height();
        // Room for about four heading lines, so the heading does not stand alone at the foot of a
        // page.
        if (y + 4 * hh > L && y > 0)
            newPage();
        line(AssessmentText::heading(), headFont, 0, W);
        y += 1.3 * hh;
        for (const auto& f : list) {
            const bool heading = f.kind == FindingKind::Heading;
            const QFont ff = font(9, heading);
            const double h = metrics(ff).height();
            // value(0) gives an empty text instead of failing should no line come back.
            const QString s = heading ? f.shown() : AssessmentText::toPlainLines({f}).value(0);
            // Judged findings start 4 mm in, beside their bar, so both widths end 3 mm before the
            // right margin.
            const double width = heading ? W - 3 * m : W - 7 * m;
            double b = 0;
            const auto layout = layOut(s, ff, width, &b);
            if (y + b + 0.3 * h > L && y > 0)
                newPage();
            if (heading) {
                flow(*layout, 0);
                y += 0.15 * h;
                continue;
            }
            const QColor mark = markColor(f.kind);
            // flow() calls this once per page the finding touches, so a split finding gets a bar
            // on each. The bar is 0.15 of a line shorter at both ends, which separates it from its
            // neighbours; the maximum keeps a very short part from a negative height.
            flow(*layout, 4 * m, [&](double top, double bottom) {
                p->fillRect(QRectF(0, top + 0.15 * h, 1.2 * m, std::max(0.0, bottom - top - 0.3 * h)), mark);
            });
            y += 0.35 * h;
        }
        paragraph(AssessmentText::disclaimer(), 8, false, 0.25);
        y += 3 * m;
    }

    static QColor markColor(FindingKind kind)
    {
        switch (kind) {
        case FindingKind::Good: return QColor(26, 158, 140);
        case FindingKind::Check: return QColor(217, 138, 0);
        case FindingKind::Problem: return QColor(214, 51, 72);
        // In effect the colour for Info, as findings() draws headings without a bar.
        default: return QColor(58, 123, 213);
        }
    }

    void picture(const ReportPicture& pic)
    {
        if (pic.image.isNull())
            return;
        const double full = pic.image.height() * W / std::max(1, pic.image.width());
        double width = W, height = full;
        // Pictures fill the page width unless that makes them taller than 42 % of the page; then
        // both sides shrink alike. With W 2000 and H 3000, a square image would be 2000 high, so
        // it is drawn 1260 by 1260.
        if (full > 0.42 * H) {
            height = 0.42 * H;
            width = W * 0.42 * H / full;
        }
        const QFont tf = font(9.5, true);
        const double titleHeight = pic.title.isEmpty() ? 0 : 1.3 * metrics(tf).height();
        // Title and picture are measured together so that a page break cannot part them.
        if (y + titleHeight + height > L && y > 0)
            newPage();
        if (!pic.title.isEmpty()) {
            line(pic.title, tf, 0, W);
            y += titleHeight;
        }
        p->drawImage(QRectF(0, y, width, height), pic.image);
        y += height + 4 * m;
    }

    // One cell on the row's baseline, its width measured once by the table;
    // drawing at a point skips the layout a rectangle would need per call.
    void cell(const QString& s, double width, const QRectF& r, bool right, const QFontMetricsF& fm)
    {
        if (s.isEmpty())
            return;
        // Centres ascent plus descent in the row: with a height of 40, an ascent of 20 and a
        // descent of 6 the baseline is 27 down, leaving 7 above and 7 below.
        const double baseline = r.top() + (r.height() + fm.ascent() - fm.descent()) / 2;
        if (width > r.width()) {
            const QString shown = fm.elidedText(s, Qt::ElideRight, r.width());
            // The cut text is narrower than the cell, so it is measured again to end at the right
            // edge.
            p->drawText(QPointF(right ? r.right() - fm.horizontalAdvance(shown) : r.left(), baseline), shown);
            return;
        }
        p->drawText(QPointF(right ? r.right() - width : r.left(), baseline), s);
    }

    // A table too wide for the page is split into blocks of columns, one below the other, each
    // repeating the first column and the header row.
    void table(const ReportTable& t)
    {
        const qsizetype n = t.rows.size();
        if (n == 0)
            return;
        const QFont bodyFont = font(8, false), headFont = font(8, true);
        const QFontMetricsF body = metrics(bodyFont), head = metrics(headFont);
        const double c = 2 * m;
        double first = 0, widest = 0;
        qsizetype k = 0;
        // Every cell is measured once: the blocks and repeated headers reuse it.
        std::vector<std::vector<float>> widths(static_cast<size_t>(n));
        for (qsizetype i = 0; i < n; ++i) {
            const QStringList& row = t.rows[i];
            const QFontMetricsF& fm = i == 0 ? head : body;
            k = std::max(k, row.size());
            auto& w = widths[size_t(i)];
            w.resize(size_t(row.size()));
            for (qsizetype j = 0; j < row.size(); ++j) {
                w[size_t(j)] = float(fm.horizontalAdvance(row[j]));
                double& most = j == 0 ? first : widest;
                most = std::max(most, double(w[size_t(j)]));
            }
        }
        // The cap leaves the value columns at least 55 % of the page; longer row names are cut by
        // cell().
        const double F = std::min(first + 2 * c, 0.45 * W);
        const double D = widest + 2 * c;
        const double r = 1.45 * body.height();
        // Value columns per block, at least one however wide they are. With W 2000, F 400 and D
        // 150 that is 10, so a table of 25 columns gives blocks of 10, 10 and 4.
        const qsizetype q = std::max<qsizetype>(1, qsizetype((W - F) / std::max(1.0, D)));
        const QFont titleFont = font(10, true);
        const double titleHeight = t.title.isEmpty() ? 0 : 1.3 * metrics(titleFont).height();

        bool firstBlock = true;
        // Column 0 is drawn in every block, so counting starts at 1. The lower bound of 2 gives a
        // table with only a first column its one pass.
        for (qsizetype s = 1; s < std::max<qsizetype>(2, k); s += q) {
            const qsizetype e = std::min(s + q, k);
            const qsizetype count = std::max<qsizetype>(0, e - s);
            // Narrow values are widened to 9 % of the page for legibility, but not beyond an equal
            // share of the space beside the first column.
            const double width = std::min(std::max(D, 0.09 * W), (W - F) / double(std::max<qsizetype>(1, count)));
            const double blockWidth = F + double(count) * width;
            const double B = double(n) * r + titleHeight;
            // A block that fits on one page is not split: it moves on if the rest of this page is
            // too short. A taller one will be split anyway and only asks for its title and six
            // rows.
            if (L < y + (B <= L ? B : 6 * r + titleHeight) && y > 0)
                newPage();
            if (!t.title.isEmpty()) {
                line(firstBlock ? t.title : t.title + QStringLiteral(" (\u2026)"), titleFont, 0, W);
                y += titleHeight;
            }
            const QPen rulePen(rule, 0.5 * u);
            // Sets font and pen for each row because a page break in between leaves those of the
            // footer.
            const auto drawRow = [&](qsizetype i) {
                const bool header = i == 0;
                const QStringList& row = t.rows[i];
                const std::vector<float>& w = widths[size_t(i)];
                if (header)
                    p->fillRect(QRectF(0, y, blockWidth, r), band);
                p->setFont(header ? headFont : bodyFont);
                p->setPen(text);
                const QFontMetricsF& fm = header ? head : body;
                if (!row.isEmpty())
                    cell(row[0], w[0], QRectF(c, y, F - 2 * c, r), false, fm);
                // A row shorter than the others leaves its last cells blank; the line below it
                // still spans the block.
                for (qsizetype col = s; col < e && col < row.size(); ++col)
                    cell(row[col], w[size_t(col)], QRectF(F + double(col - s) * width, y, width - c, r), true, fm);
                p->setPen(rulePen);
                p->drawLine(QPointF(0, y + r), QPointF(blockWidth, y + r));
                y += r;
            };
            drawRow(0);
            for (qsizetype i = 1; i < n; ++i) {
                // The header is drawn again on each new page so that the columns can still be told
                // apart.
                if (y + r > L) {
                    newPage();
                    drawRow(0);
                }
                drawRow(i);
            }
            p->setPen(text);
            y += 3 * m;
            firstBlock = false;
        }
        for (const auto& note : t.notes)
            paragraph(note, 8, false, 0.25);
        y += 2 * m;
    }

    void section(const ReportSection& s)
    {
        const QFont tf = font(13, true);
        const double h = metrics(tf).height();
        // Asks for 30 % of the page, so a section's title bar is followed by some of its content.
        if (y + 0.3 * H > L && y > 0)
            newPage();
        p->fillRect(QRectF(0, y, W, 1.5 * h), band);
        p->setFont(tf);
        p->setPen(text);
        p->drawText(QRectF(3 * m, y, W - 6 * m, 1.5 * h), Qt::AlignLeft | Qt::AlignVCenter,
                    metrics(tf).elidedText(s.title, Qt::ElideRight, W - 6 * m));
        y += 1.5 * h + 3 * m;
        for (const auto& l : s.lines)
            paragraph(l, 9, false, 0.15);
        if (!s.lines.isEmpty())
            y += 3 * m;
        if (!s.findings.isEmpty())
            findings(s.findings);
        for (const auto& pic : s.pictures)
            picture(pic);
        for (const auto& t : s.tables)
            table(t);
        for (const auto& note : s.notes)
            paragraph(note, 8, false, 0.25);
        y += 4 * m;
    }
};

bool Report::writePdf(const QString& path, const ReportDocument& document, QString* error)
{
    // Drawn into memory, then saved whole: QPdfWriter ignores short writes.
    PdfOutput output(document.title);
    QPainter painter;
    // Must succeed before the ReportPage is made, as that sets its render hints on the active
    // painter.
    if (!painter.begin(output.writer())) {
        if (error)
            *error = path;
        return false;
    }
    ReportPage page(output.writer(), &painter);
    page.paragraph(document.title, 17, true, 0.4);
    for (const auto& c : document.conditions)
        page.paragraph(c, 9, false, 0.15);
    page.y += 5 * page.m;
    for (const auto& s : document.sections)
        page.section(s);
    for (qsizetype i = 0; i < document.parts.size(); ++i) {
        const Report& part = document.parts[i];
        // The first part follows the document's title directly when there are no sections of its
        // own, which avoids a nearly empty first page. Every later part starts on a new page.
        if (page.y > 0 && !(i == 0 && document.sections.isEmpty()))
            page.newPage();
        page.paragraph(part.title, 15, true, 0.4);
        for (const auto& c : part.conditions)
            page.paragraph(c, 9, false, 0.15);
        page.y += 5 * page.m;
        for (const auto& s : part.sections)
            page.section(s);
    }
    // newPage() puts a footer on the pages it leaves; the last one is never left, so it gets its
    // footer here.
    page.footer();
    // Ending the painter completes the PDF in memory, so this has to come before saving.
    painter.end();
    return output.save(path, error);
}

} // namespace zv::app
