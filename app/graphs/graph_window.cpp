/*
 * Moves a graph widget between its splitter, a top-level window and a foreign layout, and paints
 * the icons of the tool buttons. detach() pairs with putBack() and borrow() with giveBack(), and
 * the first of each pair refuses to start while the graph is away. Both trips record the splitter
 * sizes, put a placeholder in the graph's slot and come home through returnToSplitter(). A
 * non-null window_ means detached and borrowed_ means lent out, so these must be set before
 * retranslate(), which derives the button's visibility from them. Icons take a separate path:
 * toolIcon() caches what paintToolIcon() draws on a 22 by 18 grid.
 */
#include "app/graphs/graph_window.h"

#include "app/shell/theme.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zv::app {

namespace {

QString windowTitleFor(const QString& title)
{
    return QString::fromUtf8("Orvane – ") + title;
}

// Puts the graph back into the splitter where the placeholder stands (or at
// the end, shown, when the placeholder is gone) and removes the placeholder.
void returnToSplitter(QSplitter* splitter, QWidget* graph, QWidget* placeholder, const QList<int>& sizes)
{
    // An index equal to the count appends, which is the fallback when no placeholder stands in the
    // splitter.
    int index = splitter->count();
    bool visible = true;
    if (placeholder && splitter->indexOf(placeholder) >= 0) {
        index = std::max(0, splitter->indexOf(placeholder));
        // isVisibleTo() tells whether the placeholder would show if the splitter did, so the
        // answer is right even while the whole screen is hidden.
        visible = placeholder->isVisibleTo(splitter);
    }
    // Inserting also reparents the graph, which takes it out of the window or host layout it was
    // in. The placeholder moves one slot to the right until it is removed below.
    splitter->insertWidget(index, graph);
    graph->setVisible(visible);
    if (placeholder) {
        // Clearing the parent takes the placeholder out of the splitter at once, so the widget
        // count matches the saved sizes again. The deletion itself must wait, because this can run
        // inside the click of a button that lives in the placeholder.
        placeholder->hide();
        placeholder->setParent(nullptr);
        placeholder->deleteLater();
    }
    if (!sizes.isEmpty())
        splitter->setSizes(sizes);
}

} // namespace

// The graph becomes the QObject parent, so this object is destroyed along with it. The graph and
// splitter are held as QPointer and read as null once they are gone, which the methods below test
// for.
GraphWindow::GraphWindow(QWidget* graph, QSplitter* splitter)
    : QObject(graph), graph_(graph), splitter_(splitter)
{
    detachButton_ = new QToolButton(graph);
    detachButton_->setObjectName(QStringLiteral("detachButton"));
    theme::setIconRole(detachButton_);
    detachButton_->setIcon(toolIcon(5));
    connect(detachButton_, &QToolButton::clicked, this, [this] {
        if (isDetached())
            putBack();
        else
            detach();
    });
    // The filter on the graph is how a language change reaches retranslate(); detach() installs
    // the same filter on the window to catch its closing.
    graph->installEventFilter(this);
    retranslate();
}

// Cleans up when the graph goes while it is away: its window or placeholder would otherwise stay
// behind empty. A pointer already cleared by the widget's own destruction is skipped.
GraphWindow::~GraphWindow()
{
    if (window_)
        window_->deleteLater();
    if (placeholder_)
        placeholder_->deleteLater();
    if (borrowPlaceholder_)
        borrowPlaceholder_->deleteLater();
}

// Swaps the graph for a placeholder with a label and a put-back button, then moves it into a new
// window. Nothing is changed if the graph is already away or is not a direct child of the
// splitter.
void GraphWindow::detach()
{
    if (isDetached() || borrowed_ || !graph_ || !splitter_)
        return;
    const int index = splitter_->indexOf(graph_);
    if (index < 0)
        return;
    // Sizes, visibility and graph size are read before anything moves, since inserting and
    // reparenting change all three.
    detachSizes_ = splitter_->sizes();
    const bool wasVisible = graph_->isVisibleTo(splitter_);
    const QSize graphSize = graph_->size();

    auto* placeholder = new QWidget;
    placeholder->setObjectName(QStringLiteral("detachPlaceholder"));
    auto* row = new QHBoxLayout(placeholder);
    row->setContentsMargins(12, 8, 12, 8);
    auto* label = new QLabel(placeholder);
    label->setTextFormat(Qt::PlainText);
    theme::setCaption(label);
    row->addWidget(label);
    auto* button = new QPushButton(placeholder);
    button->setObjectName(QStringLiteral("putBackButton"));
    theme::setSecondaryRole(button);
    connect(button, &QPushButton::clicked, this, &GraphWindow::putBack);
    row->addWidget(button);
    row->addStretch(1);
    placeholder->setVisible(wasVisible);
    // The placeholder takes the graph's index and pushes the graph one slot on. Once the window's
    // layout takes the graph, the splitter has as many widgets as before, so detachSizes_ still
    // fits slot by slot.
    splitter_->insertWidget(index, placeholder);
    // Reparenting hides a widget, so the visibility is applied again now that the splitter holds
    // the placeholder.
    placeholder->setVisible(wasVisible);
    placeholder_ = placeholder;
    placeholderLabel_ = label;
    putBackButton_ = button;

    // The splitter's top-level window is the parent and so owns this one; the Qt::Window flag
    // still makes it a window of its own instead of an embedded child.
    auto* window = new QWidget(splitter_->window(), Qt::Window);
    window->setObjectName(QStringLiteral("graphWindow"));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(graph_);
    // Needed because the move to a new parent hid the graph, and because a graph hidden in the
    // splitter should still show here.
    graph_->show();
    // At least 900 by 520, otherwise the old width and twice the old height: a 700 by 300 graph
    // gets a window of 900 by 600.
    window->resize(std::max(900, graphSize.width()), std::max(520, 2 * graphSize.height()));
    window->installEventFilter(this);
    // From here isDetached() is true, so the retranslate() below hides the detach button as well
    // as filling in the placeholder's texts.
    window_ = window;

    window->setWindowTitle(windowTitleFor(title_));
    retranslate();
    window->show();
    window->raise();
    // The signals come last, so that connected slots find the move complete.
    emit detachedChanged(true);
    emit placeChanged();
}

// Ends a detachment, whether asked for by the placeholder's button, the detach button or the
// closing of the window. Without a window it does nothing.
void GraphWindow::putBack()
{
    if (!window_)
        return;
    QWidget* window = window_;
    // Cleared first, so that a nested call returns at once and retranslate() below shows the
    // detach button again.
    window_ = nullptr;
    if (graph_ && splitter_)
        returnToSplitter(splitter_, graph_, placeholder_, detachSizes_);
    else if (placeholder_)
        placeholder_->deleteLater();
    placeholder_ = nullptr;
    detachSizes_.clear();
    // The graph has to be back in the splitter by now, or it would be destroyed with the window.
    // Deletion is deferred because the window's own close event may be what called this.
    window->removeEventFilter(this);
    window->hide();
    window->deleteLater();
    retranslate();
    emit detachedChanged(false);
    emit placeChanged();
}

// Lends the graph to the layout of another widget. It returns false, with nothing changed, if the
// graph is already away, the host has no layout or the graph is not in the splitter. Each true
// result needs a giveBack() to restore the splitter.
bool GraphWindow::borrow(QWidget* host)
{
    if (borrowed_ || isDetached() || !host || !host->layout() || !graph_ || !splitter_)
        return false;
    const int index = splitter_->indexOf(graph_);
    if (index < 0)
        return false;
    borrowSizes_ = splitter_->sizes();
    const bool wasVisible = graph_->isVisibleTo(splitter_);
    auto* placeholder = new QWidget;
    placeholder->setObjectName(QStringLiteral("borrowPlaceholder"));
    placeholder->setVisible(wasVisible);
    splitter_->insertWidget(index, placeholder);
    placeholder->setVisible(wasVisible);
    borrowPlaceholder_ = placeholder;

    host->layout()->addWidget(graph_);
    graph_->show();
    // A lent graph cannot be detached, so its button goes; giveBack() brings it back through
    // retranslate().
    detachButton_->hide();
    borrowed_ = true;
    emit placeChanged();
    return true;
}

// Clears borrowed_ before anything else, as retranslate() reads it. The host needs no call of its
// own, since the splitter's insertion takes the graph out of the host's layout.
void GraphWindow::giveBack()
{
    if (!borrowed_)
        return;
    borrowed_ = false;
    if (graph_ && splitter_)
        returnToSplitter(splitter_, graph_, borrowPlaceholder_, borrowSizes_);
    else if (borrowPlaceholder_)
        borrowPlaceholder_->deleteLater();
    borrowPlaceholder_ = nullptr;
    borrowSizes_.clear();
    retranslate();
    emit placeChanged();
}

// The title is kept even without a window, and detach() applies it to the next one.
void GraphWindow::setTitle(const QString& title)
{
    title_ = title;
    if (window_)
        window_->setWindowTitle(windowTitleFor(title_));
}

// While the graph is away the wish goes to the placeholder alone and the graph stays visible where
// it is. returnToSplitter() later copies the placeholder's state, so a graph hidden while detached
// comes back hidden.
void GraphWindow::setGraphVisible(bool visible)
{
    if (borrowed_) {
        if (borrowPlaceholder_)
            borrowPlaceholder_->setVisible(visible);
    } else if (isDetached()) {
        if (placeholder_)
            placeholder_->setVisible(visible);
    } else if (graph_) {
        graph_->setVisible(visible);
    }
}

// Either widget may be null, as makeToolRow() skips those. The detach button moves into the row
// but remains a descendant of the graph.
QWidget* GraphWindow::makeCornerWidget(QWidget* first, QWidget* second)
{
    return makeToolRow(graph_, {first, second, detachButton_});
}

void GraphWindow::retranslate()
{
    // This makes retranslate() more than a text update: each change of state relies on it to show
    // or hide the button.
    detachButton_->setVisible(!isDetached() && !borrowed_);
    detachButton_->setToolTip(tr("Shows the graph in a window of its own, to see it large or on another screen. "
                                 "Close that window to put the graph back."));
    if (putBackButton_)
        putBackButton_->setText(tr("Put it back here"));
    if (placeholderLabel_)
        placeholderLabel_->setText(tr("This graph is shown in a window of its own."));
}

bool GraphWindow::eventFilter(QObject* watched, QEvent* event)
{
    // putBack() does the hiding and deleting, so returning true keeps the close event from the
    // window's own handling.
    if (watched == window_ && event->type() == QEvent::Close) {
        putBack();
        event->accept();
        return true;
    }
    if (watched == graph_ && event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::eventFilter(watched, event);
}

QWidget* makeToolRow(QWidget* parent, const QList<QWidget*>& widgets)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    bool first = true;
    for (QWidget* w : widgets) {
        // Skipped before any spacing is added, so a null entry leaves no gap. The others are
        // reparented to the row, which then owns them.
        if (!w)
            continue;
        if (!first)
            layout->addSpacing(4);
        w->setParent(row);
        layout->addWidget(w, 0, Qt::AlignVCenter);
        first = false;
    }
    row->adjustSize();
    return row;
}

namespace {

void drawLoupe(QPainter& p, QPointF c, double r, int sign)
{
    p.drawEllipse(c, r, r);
    // 0.7071 is about the cosine of 45 degrees, so the handle starts on the rim at the lower
    // right. With centre (7, 7) and radius 5 it runs from about (10.5, 10.5) to (14.7, 14.7).
    const double d = 0.7071 * r;
    p.drawLine(QPointF(c.x() + d, c.y() + d), QPointF(c.x() + d + 4.2, c.y() + d + 4.2));
    if (sign != 0)
        p.drawLine(QPointF(c.x() - r / 2, c.y()), QPointF(c.x() + r / 2, c.y()));
    if (sign > 0)
        p.drawLine(QPointF(c.x(), c.y() - r / 2), QPointF(c.x(), c.y() + r / 2));
}

void drawDoubleArrow(QPainter& p, QPointF a, QPointF b)
{
    p.drawLine(a, b);
    // Draws two barbs from tip e, 2.6 back along the shaft and 2.2 to either side. For the arrow
    // from (14, 3) to (21, 3) the left barbs end at (16.6, 5.2) and (16.6, 0.8). Equal ends have
    // no direction and would divide by zero.
    auto head = [&p](QPointF e, QPointF other) {
        QPointF u = other - e;
        const double len = std::hypot(u.x(), u.y());
        if (len <= 0)
            return;
        u /= len;
        const QPointF n(-u.y(), u.x());
        p.drawLine(e, e + 2.6 * u + 2.2 * n);
        p.drawLine(e, e + 2.6 * u - 2.2 * n);
    };
    head(a, b);
    head(b, a);
}

void drawPolyline(QPainter& p, std::initializer_list<QPointF> points)
{
    const QList<QPointF> list(points);
    p.drawPolyline(list.data(), int(list.size()));
}

void drawPictogram(QPainter& p, int kind, const QColor& color)
{
    switch (kind) {
    case 0:
    case 1:
        drawLoupe(p, QPointF(7, 7), 5, kind == 0 ? 1 : -1);
        drawDoubleArrow(p, QPointF(14, 3), QPointF(21, 3));
        break;
    case 2:
    case 3:
        drawLoupe(p, QPointF(7, 7), 5, kind == 2 ? 1 : -1);
        drawDoubleArrow(p, QPointF(19, 2), QPointF(19, 11));
        break;
    case 4:
        drawLoupe(p, QPointF(10, 8), 3.6, 0);
        drawPolyline(p, {{2, 5}, {2, 1}, {6, 1}});
        drawPolyline(p, {{16, 1}, {20, 1}, {20, 5}});
        drawPolyline(p, {{2, 13}, {2, 17}, {6, 17}});
        drawPolyline(p, {{16, 17}, {20, 17}, {20, 13}});
        break;
    case 5:
        drawPolyline(p, {{11, 4}, {3, 4}, {3, 16}, {15, 16}, {15, 9}});
        p.drawLine(QPointF(9, 10), QPointF(19, 1.5));
        p.drawLine(QPointF(19, 1.5), QPointF(13.5, 1.5));
        p.drawLine(QPointF(19, 1.5), QPointF(19, 7));
        break;
    case 6: {
        p.drawLine(QPointF(2, 1.5), QPointF(20, 1.5));
        p.drawLine(QPointF(2, 16.5), QPointF(20, 16.5));
        QPainterPath wave(QPointF(3, 10));
        wave.cubicTo(QPointF(6, 4), QPointF(9, 4), QPointF(11, 9));
        wave.cubicTo(QPointF(13, 14), QPointF(16, 14), QPointF(19, 7));
        p.drawPath(wave);
        break;
    }
    case 7: {
        // Each corner: 5 px along the horizontal edge, the corner, 5 px
        // along the vertical edge, both towards the inside.
        const QPointF corners[] = {{3, 2}, {19, 2}, {3, 16}, {19, 16}};
        for (const QPointF& c : corners) {
            // The signs point towards the middle (11, 9) of the grid: corner (19, 2) gives -1 and
            // 1, hence the line (14, 2), (19, 2), (19, 7).
            const double sx = c.x() < 11 ? 1 : -1;
            const double sy = c.y() < 9 ? 1 : -1;
            drawPolyline(p, {{c.x() + 5 * sx, c.y()}, c, {c.x(), c.y() + 5 * sy}});
        }
        break;
    }
    case 8:
        // Without a pen the bars keep their exact width of 3.6; the triangle below keeps the pen,
        // which rounds its corners.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(6, 3, 3.6, 13), 1, 1);
        p.drawRoundedRect(QRectF(12.4, 3, 3.6, 13), 1, 1);
        break;
    case 9: {
        p.setBrush(color);
        const QPointF triangle[] = {{7, 3}, {17, 9.5}, {7, 16}};
        p.drawPolygon(triangle, 3);
        break;
    }
    default:
        break;
    }
}

} // namespace

QPixmap paintToolIcon(int kind, const QColor& color, double scale)
{
    // Fractions are cut off: scale 1.25 gives 27 by 22 pixels. With the ratio set before the
    // painter starts, drawing stays in 22 by 18 units at any scale.
    QPixmap pixmap(int(22 * scale), int(18 * scale));
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    drawPictogram(p, kind, color);
    p.end();
    return pixmap;
}

QIcon toolIcon(int kind)
{
    // Painted once per kind and shared: every graph's zoom bar asks for six
    // of them whenever it is built or retranslated, and painting the ten
    // pixmaps of each held a window's construction for tens of milliseconds.
    // Widgets only, so only the GUI thread comes here; the pixmaps go with
    // the application, not after it.
    static QHash<int, QIcon>* painted = nullptr;
    if (!painted) {
        painted = new QHash<int, QIcon>;
        qAddPostRoutine([] {
            delete painted;
            painted = nullptr;
        });
    }
    // An unknown kind is cached too, as a transparent icon.
    const auto known = painted->constFind(kind);
    if (known != painted->constEnd())
        return *known;
    QIcon icon;
    const QColor normal(Qt::white);
    const QColor disabled(91, 98, 117);
    for (double scale : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        icon.addPixmap(paintToolIcon(kind, normal, scale), QIcon::Normal, QIcon::Off);
        icon.addPixmap(paintToolIcon(kind, disabled, scale), QIcon::Disabled, QIcon::Off);
    }
    painted->insert(kind, icon);
    return icon;
}

} // namespace zv::app
