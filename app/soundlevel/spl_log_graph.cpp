#include "app/soundlevel/spl_log_graph.h"

#include "app/shell/theme.h"
#include "app/graphs/column_path.h"
#include "app/graphs/graph_paint.h"

#include <QDateTime>
#include <QImage>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QThreadPool>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace zv::app {

namespace {

constexpr std::int64_t kSecondsLimit = 253402300799LL; // 9999-12-31: QDateTime's ISO range

double floorMod(double a, double b)
{
    return a - b * std::floor(a / b);
}

} // namespace

void paintSplLog(QPainter* p, const QRectF& rect, const StoredSplLog& stored, int weighting, bool print)
{
    const auto& log = stored.log;
    const int w = std::clamp(weighting, 0, 2);
    QPaintDevice* device = p->device();
    const double s = device ? device->logicalDpiX() / 96.0 : 1.0;
    const double pixelRatio = device ? std::max(1.0, device->devicePixelRatioF()) : 1.0;

    const QColor background = print ? QColor(Qt::white) : QColor(22, 25, 33);
    const QColor grid = print ? QColor(208, 212, 220) : QColor(48, 53, 69);
    const QColor text = print ? QColor(32, 36, 44) : QColor(Qt::white);
    auto channelColor = [&](std::size_t c) {
        const QColor base = theme::seriesColor(int(c % 8));
        return print ? base.darker(130) : base;
    };

    p->save();
    p->fillRect(rect, background);
    QFont font = p->font();
    font.setPointSizeF(8.5);
    p->setFont(font);
    const QFontMetricsF fm = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    const double h = fm.height();

    const QRectF plot = rect.adjusted(10 * s + fm.horizontalAdvance(QStringLiteral("-000")), 8 * s, -10 * s, -(h + 8 * s));
    if (plot.width() <= 0 || plot.height() <= 0) {
        p->restore();
        return;
    }

    // Level range over what is drawn.
    auto offsetOf = [&](std::size_t c) {
        const double o = log.channels[c].offsetDb;
        return std::isfinite(o) ? o : 0.0;
    };
    const std::size_t channels = log.channels.size();
    double lo = 1e9, hi = -1e9;
    for (const auto& r : log.rows) {
        const std::size_t n = std::min(channels, r.values.size());
        for (std::size_t c = 0; c < n; ++c) {
            const double off = offsetOf(c);
            for (double v : {r.values[c].leq[w], r.values[c].max[w], r.values[c].min[w]})
                if (std::isfinite(v)) {
                    lo = std::min(lo, v + off);
                    hi = std::max(hi, v + off);
                }
        }
    }
    if (lo > hi)
        lo = 0.0, hi = 100.0;
    // Damaged files may hold any number; the scale stays where doubles are exact in tens.
    lo = std::clamp(lo, -1e12, 1e12);
    hi = std::clamp(hi, -1e12, 1e12);
    double bottom = std::floor((lo - 3) / 10) * 10;
    const double top = std::ceil((hi + 3) / 10) * 10;
    if (top - bottom < 30)
        bottom = top - 30;
    auto yOf = [&](double v) {
        const double y = plot.bottom() - plot.height() * (v - bottom) / (top - bottom);
        return std::clamp(y, plot.top() - plot.height(), plot.bottom() + plot.height());
    };

    // Grid lines every 10 dB; a wider step when a damaged file spans more than 300 dB.
    double levelStep = 10.0;
    while ((top - bottom) / levelStep > 30)
        levelStep *= 10;
    // A short graph of a wide range: wider steps, so the labels stay apart.
    for (double factor : {2.0, 2.5, 2.0}) {
        if (plot.height() * levelStep / (top - bottom) >= 1.1 * h)
            break;
        levelStep *= factor;
    }
    QPen gridPen(grid, s, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    const int levelLines = int(std::floor((top + 0.01 - bottom) / levelStep)) + 1;
    for (int i = 0; i < levelLines; ++i) {
        const double y = yOf(bottom + i * levelStep);
        p->setPen(gridPen);
        p->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p->setPen(text);
        p->drawText(QRectF(rect.left(), y - h / 2, plot.left() - 6 * s - rect.left(), h), Qt::AlignRight | Qt::AlignVCenter,
                    QString::number(std::trunc(bottom + i * levelStep), 'f', 0));
    }

    // Time axis.
    const double t0 = double(log.startMs);
    const double t1 = t0 + std::max(log.duration(), 1.0) * 1000.0;
    auto xOf = [&](double t) {
        const double x = plot.left() + plot.width() * (t - t0) / (t1 - t0);
        return std::clamp(x, plot.left() - plot.width(), plot.right() + plot.width());
    };
    static constexpr int steps[] = {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200, 10800, 21600};
    const double span = (t1 - t0) / 1000.0;
    double step = 21600;
    for (int c : steps)
        if (span / c <= 8) {
            step = c;
            break;
        }
    // Whole days beyond about 250 days, so the tick loop stays short.
    if (span / step > 1000)
        step = std::ceil(span / 1000 / 86400) * 86400;
    const QString format = step < 60 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm");
    const std::int64_t startSeconds =
        std::clamp<std::int64_t>(log.startMs >= 0 ? log.startMs / 1000 : -((-log.startMs + 999) / 1000), 0, kSecondsLimit);
    const double offset = QDateTime::fromSecsSinceEpoch(startSeconds).offsetFromUtc();
    const double k = double(startSeconds) - 1 + offset + step;
    for (double tick = k - floorMod(k, step) - offset; tick * 1000 <= t1; tick += step) {
        const double x = xOf(tick * 1000);
        p->setPen(gridPen);
        p->drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const QString label =
            QDateTime::fromSecsSinceEpoch(std::clamp<std::int64_t>(std::int64_t(tick), 0, kSecondsLimit)).toString(format);
        const double tw = fm.horizontalAdvance(label);
        // Kept inside the graph and clear of the level labels at either end.
        const double left = std::clamp(x - tw / 2 - 2, plot.left() - 2 * s, rect.right() - tw - 4);
        p->setPen(text);
        p->drawText(QRectF(left, plot.bottom() + 4 * s, tw + 4, h), Qt::AlignCenter, label);
    }

    p->setClipRect(plot);
    // Intervals during which input audio was lost: shaded under the lines, at
    // least two pixels wide so a short one still shows on a day's graph.
    const QColor lostShade = print ? QColor(230, 80, 110, 90) : QColor(255, 107, 139, 110);
    // Neighbouring intervals make one band, so the shade stays even.
    double bandLeft = 0.0, bandRight = -1.0;
    auto shade = [&] {
        if (bandRight > bandLeft)
            p->fillRect(QRectF(QPointF(bandLeft, plot.top()), QPointF(bandRight, plot.bottom())), lostShade);
    };
    for (const auto& r : log.rows) {
        if (!r.lost.any())
            continue;
        const double x0 = xOf(double(r.start));
        const double x1 = std::max(xOf(double(r.start) + std::max(r.seconds, 0.1) * 1000.0), x0 + 2 * s);
        if (bandRight > bandLeft && x0 <= bandRight + 0.5) {
            bandRight = std::max(bandRight, x1);
            continue;
        }
        shade();
        bandLeft = x0;
        bandRight = x1;
    }
    shade();

    // Lines: all faint Fast maxima under all bold Leq lines.
    p->setBrush(Qt::NoBrush);
    const double columns = pixelRatio;
    // More than two rows per device pixel column (a day at 1 s): each column is
    // filled from its lowest to its highest point, joined to the column
    // before; one stroked path of 86400 points costs seconds, these columns
    // a few milliseconds, and they look the same.
    const int columnCount = int(std::ceil(plot.width() * columns)) + 1;
    const bool dense = double(log.rows.size()) > 2.0 * columnCount;
    // Dense: every row is visited once for all inputs and both lines, since the
    // rows' values lie apart in memory.
    struct Columns {
        std::vector<float> low, high;
        bool open = false;
        float lastY = 0;
        int lastColumn = -1;
    };
    std::vector<Columns> bands;
    if (dense) {
        bands.resize(2 * channels);
        for (auto& band : bands) {
            band.low.assign(std::size_t(columnCount), std::numeric_limits<float>::infinity());
            band.high.assign(std::size_t(columnCount), -std::numeric_limits<float>::infinity());
        }
        std::vector<double> offsets(channels);
        for (std::size_t c = 0; c < channels; ++c)
            offsets[c] = offsetOf(c);
        for (const auto& r : log.rows) {
            const double at = std::floor((xOf(double(r.start) + r.seconds * 500.0) - plot.left()) * columns);
            const bool inside = at >= 0 && at < columnCount;
            const int column = inside ? int(at) : -1;
            const std::size_t n = std::min(channels, r.values.size());
            for (std::size_t c = 0; c < n; ++c) {
                for (int pass = 0; pass < 2; ++pass) {
                    Columns& band = bands[std::size_t(pass) * channels + c];
                    const double v = pass == 0 ? r.values[c].max[w] : r.values[c].leq[w];
                    if (!inside || !std::isfinite(v)) {
                        band.open = false;
                        continue;
                    }
                    const float y = float(yOf(v + offsets[c]));
                    float& lo = band.low[std::size_t(column)];
                    float& hi = band.high[std::size_t(column)];
                    lo = std::min(lo, y);
                    hi = std::max(hi, y);
                    if (band.open && column != band.lastColumn) { // joined to the column before
                        lo = std::min(lo, band.lastY);
                        hi = std::max(hi, band.lastY);
                    }
                    band.open = true;
                    band.lastY = y;
                    band.lastColumn = column;
                }
            }
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t c = 0; c < channels; ++c) {
            QColor color = channelColor(c);
            if (pass == 0)
                color.setAlpha(90);
            const double width = (pass == 0 ? 1.0 : 1.8) * s;
            const double off = offsetOf(c);
            auto valueOf = [&](const zv::analysis::SplLogRow& r) { return pass == 0 ? r.values[c].max[w] : r.values[c].leq[w]; };
            if (dense) {
                const std::vector<float>& low = bands[std::size_t(pass) * channels + c].low;
                const std::vector<float>& high = bands[std::size_t(pass) * channels + c].high;
                // One outline per run of filled columns, filled once: the runs
                // never overlap, so a faint line keeps one shade.
                QPainterPath band;
                band.setFillRule(Qt::WindingFill);
                auto edge = [&](int i) { return plot.left() + i / columns; };
                for (int a = 0; a < columnCount;) {
                    if (!(low[std::size_t(a)] <= high[std::size_t(a)])) {
                        ++a;
                        continue;
                    }
                    int b = a;
                    while (b + 1 < columnCount && low[std::size_t(b + 1)] <= high[std::size_t(b + 1)])
                        ++b;
                    band.moveTo(edge(a), low[std::size_t(a)] - width / 2);
                    for (int i = a; i <= b; ++i) {
                        band.lineTo(edge(i), low[std::size_t(i)] - width / 2);
                        band.lineTo(edge(i + 1), low[std::size_t(i)] - width / 2);
                    }
                    for (int i = b; i >= a; --i) {
                        band.lineTo(edge(i + 1), high[std::size_t(i)] + width / 2);
                        band.lineTo(edge(i), high[std::size_t(i)] + width / 2);
                    }
                    band.closeSubpath();
                    a = b + 1;
                }
                // Columns are whole device pixels wide: without antialiasing
                // the fill costs a fraction and looks the same.
                const bool smooth = p->testRenderHint(QPainter::Antialiasing);
                p->setRenderHint(QPainter::Antialiasing, false);
                p->setPen(Qt::NoPen);
                p->fillPath(band, color);
                p->setRenderHint(QPainter::Antialiasing, smooth);
                continue;
            }
            p->setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath path;
            ColumnPath line(&path, columns);
            for (const auto& r : log.rows) {
                if (c >= r.values.size())
                    continue;
                const double v = valueOf(r);
                if (!std::isfinite(v)) {
                    line.gap();
                    continue;
                }
                line.add(xOf(double(r.start) + r.seconds * 500.0), yOf(v + off));
            }
            line.flush();
            p->drawPath(path);
        }
    }
    p->setClipping(false);

    // Legend, right to left, so the first input ends up leftmost. Inputs that
    // do not fit the plot's width go on further legend lines below.
    std::vector<std::size_t> lineStarts{0};
    double used = 0;
    for (std::size_t i = 0; i < channels; ++i) {
        const double width = fm.horizontalAdvance(QString::fromStdString(log.channels[i].name)) + 22 * s;
        if (i > lineStarts.back() && used + width > plot.width() - 12 * s) {
            lineStarts.push_back(i);
            used = 0;
        }
        used += width;
    }
    lineStarts.push_back(channels);
    for (std::size_t line = 0; line + 1 < lineStarts.size(); ++line) {
        double x = plot.right() - 6 * s;
        const double dy = double(line) * h;
        for (std::size_t i = lineStarts[line + 1]; i-- > lineStarts[line];) {
            const QString name = QString::fromStdString(log.channels[i].name);
            x -= fm.horizontalAdvance(name);
            p->setPen(text);
            p->drawText(QPointF(x, plot.top() + fm.ascent() + 4 * s + dy), name);
            p->setPen(Qt::NoPen);
            p->setBrush(channelColor(i));
            p->drawEllipse(QPointF(x - 8 * s, plot.top() + fm.ascent() / 2 + 5 * s + dy), 3.5 * s, 3.5 * s);
            x -= 22 * s;
        }
    }
    p->restore();
}

// The drawing thread posts the picture only while the graph lives; the
// graph closes the inbox under the same lock once the thread is done with the log.
struct LogGraph::Inbox {
    QMutex lock;
    LogGraph* graph = nullptr;
    QSemaphore drawn; // released once the log is no longer read
};

LogGraph::LogGraph(QWidget* parent)
    : QWidget(parent)
{
    setMinimumHeight(160);
}

LogGraph::~LogGraph()
{
    letGo();
}

void LogGraph::letGo()
{
    if (!inbox)
        return;
    inbox->drawn.acquire();
    {
        QMutexLocker locked(&inbox->lock);
        inbox->graph = nullptr;
    }
    inbox.reset();
}

LogGraph::Key LogGraph::keyNow() const
{
    return Key{log, log->log.startMs, log->log.rows.size(), log->log.channels.size(), log->log.duration(),
               weighting, size(), devicePixelRatioF(), styleGeneration};
}

void LogGraph::changeEvent(QEvent* event)
{
    if (changesLook(event)) {
        ++styleGeneration;
        update();
    }
    QWidget::changeEvent(event);
}

void LogGraph::drawAside(const Key& key)
{
    inbox = std::make_shared<Inbox>();
    inbox->graph = this;
    const StoredSplLog* drawn = log;
    const QSize pixels = size() * devicePixelRatioF();
    const qreal ratio = devicePixelRatioF();
    const QRectF area(rect());
    const QFont font = this->font();
    const int w = weighting;
    std::shared_ptr<Inbox> to = inbox;
    QThreadPool::globalInstance()->start([drawn, pixels, ratio, area, font, w, to, key] {
        QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
            QPainter into(&picture);
            into.setRenderHint(QPainter::Antialiasing);
            into.setFont(font);
            paintSplLog(&into, area, *drawn, w, false);
        }
        to->drawn.release();
        QMutexLocker locked(&to->lock);
        if (!to->graph)
            return;
        LogGraph* graph = to->graph;
        QMetaObject::invokeMethod(
            graph,
            [graph, to, picture, key] {
                if (graph->inbox != to)
                    return;
                graph->inbox.reset();
                graph->cached = QPixmap::fromImage(picture);
                graph->cachedKey = key;
                graph->update();
            },
            Qt::QueuedConnection);
    });
}

void LogGraph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!log) {
        p.fillRect(rect(), QColor(22, 25, 33));
        return;
    }
    const Key key = keyNow();
    if (key == cachedKey && !cached.isNull()) {
        p.drawPixmap(0, 0, cached);
        return;
    }
    if (key.rows * key.channels > kDrawnAside) {
        // One picture at a time, so that letGo waits for no more than one:
        // when an older one arrives, the next paint asks for this one.
        if (!inbox)
            drawAside(key);
        p.fillRect(rect(), QColor(22, 25, 33));
        p.setPen(QColor(QLatin1String(theme::color::muted)));
        p.drawText(rect(), Qt::AlignCenter, tr("Drawing the log…"));
        return;
    }
    cached = QPixmap(size() * devicePixelRatioF());
    cached.setDevicePixelRatio(devicePixelRatioF());
    {
        QPainter into(&cached);
        into.setRenderHint(QPainter::Antialiasing);
        into.setFont(font());
        paintSplLog(&into, QRectF(rect()), *log, weighting, false);
    }
    cachedKey = key;
    p.drawPixmap(0, 0, cached);
}

} // namespace zv::app
