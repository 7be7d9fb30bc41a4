#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zv::app {

class TraceLibrary;
struct StoredTrace;

// The list of stored traces in the side area: colour, name, Show, Export…
// and Delete per trace, Import… and Average / difference… above. It edits the
// library and draws nothing; every edit and rebuild runs outside the signal
// that asked for it, so no row is deleted while it emits.
class TracesPanel : public QWidget {
    Q_OBJECT

public:
    TracesPanel(TraceLibrary* library, QWidget* parent = nullptr);

    // The file dialogs, replaceable (tests): (parent, title, folder or proposed
    // path, filter list, selected filter in and out) -> the chosen path or empty.
    using FileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&, QString*)>;
    FileChooser chooseOpenFile;
    FileChooser chooseSaveFile;

    // The rows shown, newest trace first; each carries its trace id in the property "traceId".
    const QList<QWidget*>& rowWidgets() const { return rows; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void queueRebuild();
    // The next rows of a long list, in a later turn of the event loop.
    void queueMoreRows();
    // Every row made anew (the language changed).
    void rebuildRows();
    // The rows brought to the library: a row per trace kept and updated in
    // place, so one changed trace costs one row, not all of them. Makes a
    // few new rows per event-loop turn, within a few milliseconds.
    void syncRows();
    QWidget* makeRow(int index);
    void updateRow(QWidget* row, const StoredTrace& trace);
    void setRowTip(QWidget* row, const StoredTrace& trace);
    void updateTexts();
    void importTrace();
    void exportTrace(const QString& id);
    void combineTraces();
    void warnIfFailed(bool ok, const QString& title, const QString& text, const QString& error);

    TraceLibrary* library;
    QVBoxLayout* rowsBox = nullptr;
    QLabel* emptyLabel = nullptr;
    QPushButton* importButton = nullptr;
    QPushButton* combineButton = nullptr;
    QList<QWidget*> rows;
    bool rebuildQueued = false;
    // What the last new row took to make and show, in milliseconds.
    double rowCostMs = 0;
};

} // namespace zv::app
