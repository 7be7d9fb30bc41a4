// A screen's stored graph order and splitter sizes, restored into a splitter
// of three graphs as the screens do at start.
#include "fuzz/fuzz_support.h"

#include "app/graphs/graph_arranger.h"

#include <QSettings>
#include <QSplitter>
#include <QWidget>

#include <cstdlib>

using namespace zv::app;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    zv::fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The order's ids one a line up to the first NUL byte; the sizes after it.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    const QByteArray orderText = split < 0 ? bytes : bytes.left(split);
    const QByteArray sizes = split < 0 ? QByteArray() : bytes.mid(split + 1);
    {
        QSettings settings;
        settings.setValue(QStringLiteral("fuzz/order"), QString::fromUtf8(orderText).split(QLatin1Char('\n')));
        settings.setValue(QStringLiteral("fuzz/sizes"), sizes);
    }
    // The screens read what was stored, not an empty setting.
    if (QSettings().value(QStringLiteral("fuzz/sizes")).toByteArray() != sizes)
        std::abort();
    // One splitter for all inputs (widgets are slow to make), put back into
    // its first order and sizes before each.
    static QSplitter* splitter = nullptr;
    static QList<GraphEntry> graphs;
    static QList<QWidget*> widgets;
    if (!splitter) {
        splitter = new QSplitter(Qt::Vertical);
        splitter->resize(400, 600);
        for (const char* id : {graphid::rtaLevel, graphid::rtaReference, graphid::rtaSpectrogram}) {
            auto* graph = new QWidget;
            splitter->addWidget(graph);
            widgets.append(graph);
            graphs.append({QString::fromLatin1(id), new GraphWindow(graph, splitter)});
        }
    }
    for (int i = 0; i < widgets.size(); ++i)
        splitter->insertWidget(i, widgets[i]);
    splitter->setSizes({200, 200, 200});
    splitter->setHandleWidth(-1);
    GraphArranger arranger(splitter, QStringLiteral("fuzz"), graphs, [](const QString& id) { return id; }, true);
    arranger.restore();
    // Every graph is still in the splitter, once.
    if (splitter->count() != 3 || arranger.currentOrder().size() != 3)
        std::abort();
    return 0;
}
