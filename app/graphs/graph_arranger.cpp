/*
 * Reorders the graphs inside a splitter and keeps their order, and if asked their sizes, in the
 * settings under a prefix. restore() brings both back, the order through applyOrder() and the
 * sizes after a check of the stored bytes. editOrder() runs the dialog from buildDialog();
 * accepting it leads to accept(), which moves the graphs, stores the result and emits
 * orderChanged(). Graphs are named by id throughout, while the splitter knows them by position, so
 * indexIn() links the two.
 */
#include "app/graphs/graph_arranger.h"

#include "app/graphs/help_button.h"

#include <QDataStream>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace zv::app {

GraphArranger::GraphArranger(QSplitter* splitter, const QString& prefix, QList<GraphEntry> graphs,
                             std::function<QString(const QString&)> title, bool keepSizes, QObject* parent)
    : QObject(parent)
    , splitter_(splitter)
    , prefix_(prefix)
    , graphs_(std::move(graphs))
    , title_(std::move(title))
    , keepSizes_(keepSizes)
{
    // Emitted when a handle is dragged, not by setSizes(), which is why accept() saves the sizes
    // itself.
    if (keepSizes_ && splitter)
        connect(splitter, &QSplitter::splitterMoved, this, &GraphArranger::saveSizes);
}

namespace {

// -1 stands for a missing window or graph as well as for a graph that is not in the splitter, so
// callers need one test.
int indexIn(QSplitter* splitter, const GraphEntry& g)
{
    if (!splitter || !g.window || !g.window->graph())
        return -1;
    return splitter->indexOf(g.window->graph());
}

// Qt restores a splitter's state unchecked: a stored size or handle width of
// INT_MAX later spins its layout for minutes, and a huge count reserves
// gigabytes. Only a state that fits this splitter on the screens is taken.
bool plausibleState(const QByteArray& state, const QSplitter& splitter)
{
    int extent = 0;
    for (const QScreen* screen : QGuiApplication::screens())
        extent = std::max({extent, screen->virtualGeometry().width(), screen->virtualGeometry().height()});
    if (extent <= 0)
        extent = 16384;
    constexpr int kMaxHandleWidth = 100;

    QDataStream in(state);
    in.setVersion(QDataStream::Qt_5_0);
    qint32 magic = 0, version = 0;
    in >> magic >> version;
    // QSplitter's own marker and the one layout version it writes.
    if (in.status() != QDataStream::Ok || magic != 0xff || version != 1)
        return false;
    quint32 count = 0;
    in >> count;
    // Checked before the loop, so a corrupt count cannot make it run long. Fewer sizes than
    // widgets are accepted, more are not.
    if (in.status() != QDataStream::Ok || count == 0 || count > quint32(splitter.count()))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        qint32 size = -1;
        in >> size;
        if (in.status() != QDataStream::Ok || size < 0 || size > extent)
            return false;
    }
    bool collapsible = false, opaque = false;
    qint32 handleWidth = -1, orientation = 0;
    in >> collapsible >> handleWidth >> opaque >> orientation;
    // -1 stands for the style's own width.
    if (in.status() != QDataStream::Ok || handleWidth < -1 || handleWidth > kMaxHandleWidth
        || orientation != qint32(splitter.orientation()))
        return false;
    return true;
}

} // namespace

void GraphArranger::restore()
{
    QSettings settings;
    const QStringList order = settings.value(prefix_ + QStringLiteral("/order")).toStringList();
    if (!order.isEmpty()) {
        // The order comes before the sizes: the stored sizes go by position and would otherwise
        // land on the wrong graphs.
        applyOrder(order);
        emit orderChanged();
    }
    if (keepSizes_ && splitter_) {
        const QByteArray sizes = settings.value(prefix_ + QStringLiteral("/sizes")).toByteArray();
        if (!sizes.isEmpty() && plausibleState(sizes, *splitter_))
            splitter_->restoreState(sizes);
    }
}

void GraphArranger::applyOrder(const QStringList& ids)
{
    if (!splitter_)
        return;
    // The places the graphs hold now, which are dealt out again below. If one graph is not in the
    // splitter, nothing is moved at all.
    QList<int> positions;
    for (const GraphEntry& g : graphs_) {
        const int index = indexIn(splitter_, g);
        if (index < 0)
            return;
        positions.append(index);
    }
    std::sort(positions.begin(), positions.end());
    // Graphs that `ids` does not name, such as one added since the order was stored, follow at the
    // end in their default order. Ids that match no graph are passed over below.
    QStringList order = ids;
    for (const GraphEntry& g : graphs_)
        if (!ids.contains(g.id, Qt::CaseSensitive))
            order.append(g.id);
    // insertWidget() moves a widget the splitter already holds. With A, B, C at 0, 1, 2 and the
    // order C, A, B, C goes to 0, A to 1 and B to 2. The bound on i keeps a repeated id from
    // running past the last place.
    int i = 0;
    for (const QString& id : order)
        for (const GraphEntry& g : graphs_)
            if (g.id == id && i < positions.size())
                splitter_->insertWidget(positions[i++], g.window->graph());
}

QStringList GraphArranger::currentOrder() const
{
    QList<std::pair<int, QString>> entries;
    for (const GraphEntry& g : graphs_)
        entries.append({indexIn(splitter_, g), g.id});
    // Graphs outside the splitter all have index -1, so they come first, sorted by id to keep the
    // result the same from call to call.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return QString::compare(a.second, b.second, Qt::CaseSensitive) < 0;
    });
    QStringList order;
    for (const auto& e : entries)
        order.append(e.second);
    return order;
}

void GraphArranger::saveSizes()
{
    if (!splitter_)
        return;
    QSettings settings;
    settings.setValue(prefix_ + QStringLiteral("/sizes"), splitter_->saveState());
}

// Moves in the dialog change just its list; the splitter and the settings stay as they are until
// it is accepted.
QDialog* GraphArranger::buildDialog(QWidget* parent)
{
    auto* dialog = new QDialog(parent);
    dialog->setWindowTitle(tr("Order of the graphs"));
    dialog->resize(460, 360);
    auto* layout = new QVBoxLayout(dialog);

    auto* top = new QHBoxLayout;
    auto* text = new QLabel(tr("The graphs of this screen from top to bottom. Choose one and move it up or down."
                               "<br>Sizes: drag the border between two graphs (Orvane keeps them). "
                               "Shown or not: the buttons above the graphs."),
                            dialog);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    top->addWidget(text, 1);
    top->addWidget(new HelpButton(216, dialog), 0, Qt::AlignTop);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* list = new QListWidget(dialog);
    list->setObjectName(QStringLiteral("orderList"));
    middle->addWidget(list, 1);
    auto* buttons = new QVBoxLayout;
    auto* up = new QPushButton(tr("▲ Up"), dialog);
    auto* down = new QPushButton(tr("▼ Down"), dialog);
    auto* defaults = new QPushButton(tr("Default order"), dialog);
    up->setObjectName(QStringLiteral("upButton"));
    down->setObjectName(QStringLiteral("downButton"));
    defaults->setObjectName(QStringLiteral("defaultButton"));
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addSpacing(12);
    buttons->addWidget(defaults);
    buttons->addStretch(1);
    middle->addLayout(buttons);
    layout->addLayout(middle, 1);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    box->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    box->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    auto fill = [this, list](const QStringList& ids) {
        list->clear();
        for (const QString& id : ids) {
            // Calling an empty std::function throws, so without a title function the id itself is
            // shown.
            auto* item = new QListWidgetItem(title_ ? title_(id) : id, list);
            // The id travels with the item, as the visible text may be a title; accepting reads
            // the ids back from here.
            item->setData(Qt::UserRole, id);
        }
        list->setCurrentRow(0);
    };
    fill(currentOrder());
    auto move = [list](int by) {
        const int row = list->currentRow();
        const int target = row + by;
        // Covers an empty list and both ends: Up on row 0 gives target -1.
        if (row < 0 || target < 0 || target >= list->count())
            return;
        // takeItem() hands the item over to the caller and insertItem() gives it back to the list,
        // with its id still in it.
        QListWidgetItem* item = list->takeItem(row);
        list->insertItem(target, item);
        list->setCurrentRow(target);
    };
    connect(up, &QPushButton::clicked, list, [move] { move(-1); });
    connect(down, &QPushButton::clicked, list, [move] { move(1); });
    connect(defaults, &QPushButton::clicked, list, [this, fill] {
        QStringList ids;
        for (const GraphEntry& g : graphs_)
            ids.append(g.id);
        // Refills the list in the order the graphs were handed to the constructor; nothing is
        // stored yet.
        fill(ids);
    });
    connect(dialog, &QDialog::accepted, this, [this, list] {
        QStringList ids;
        for (int i = 0; i < list->count(); ++i)
            ids.append(list->item(i)->data(Qt::UserRole).toString());
        accept(ids);
    });
    return dialog;
}

void GraphArranger::accept(const QStringList& ids)
{
    // The splitter keeps sizes by position, so each is noted by id before the move and put back at
    // the graph's new index. With A at 300 and B at 100, the order B, A ends as 100, 300 and each
    // graph keeps its height.
    QHash<QString, int> sizeOf;
    if (splitter_) {
        const QList<int> before = splitter_->sizes();
        for (const GraphEntry& g : graphs_) {
            const int index = indexIn(splitter_, g);
            if (index >= 0 && index < before.size())
                sizeOf.insert(g.id, before[index]);
        }
        applyOrder(ids);
        // Read again after the move, so that entries of other widgets in the splitter are passed
        // on as they now stand.
        QList<int> after = splitter_->sizes();
        for (const GraphEntry& g : graphs_) {
            const int index = indexIn(splitter_, g);
            if (index >= 0 && index < after.size() && sizeOf.contains(g.id))
                after[index] = sizeOf.value(g.id);
        }
        splitter_->setSizes(after);
    }
    {
        QSettings settings;
        // Stored even when the splitter is gone, so the next restore() can use the order.
        settings.setValue(prefix_ + QStringLiteral("/order"), ids);
    }
    if (keepSizes_)
        saveSizes();
    emit orderChanged();
}

void GraphArranger::editOrder(QWidget* parent)
{
    // Done before the dialog is built: applyOrder() gives up when a graph is not in the splitter,
    // and currentOrder() would list it first.
    for (const GraphEntry& g : graphs_)
        if (g.window && g.window->isDetached())
            g.window->putBack();
    QDialog* dialog = buildDialog(parent);
    // Blocks until the dialog closes; by then an accepted order has been applied, so the dialog
    // can be deleted at once.
    dialog->exec();
    delete dialog;
}

} // namespace zv::app
