#pragma once

#include "app/graphs/graph_window.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QSplitter;
class QWidget;

namespace zv::app {

// Keeps the order (and optionally the sizes) of the graphs a screen
// stacks in a vertical splitter, and offers the order dialog.
class GraphArranger : public QObject {
    Q_OBJECT
public:
    GraphArranger(QSplitter* splitter, const QString& prefix, QList<GraphEntry> graphs,
                  std::function<QString(const QString&)> title, bool keepSizes, QObject* parent = nullptr);

    void restore();
    void applyOrder(const QStringList& ids);
    QStringList currentOrder() const;
    void saveSizes();
    void editOrder(QWidget* parent);

    // The order dialog, built but not run; accepting it applies the order.
    QDialog* buildDialog(QWidget* parent);

signals:
    void orderChanged();

private:
    void accept(const QStringList& ids);

    QPointer<QSplitter> splitter_;
    QString prefix_;
    QList<GraphEntry> graphs_;
    std::function<QString(const QString&)> title_;
    bool keepSizes_;
};

} // namespace zv::app
