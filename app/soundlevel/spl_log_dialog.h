#pragma once

// The "Sound level logs" window: the stored logs on the left; the chosen one
// on the right with its summary, whole-log table, graph and every interval.
// Reading, exporting and printing run in a worker thread with a progress box,
// so the main window keeps draining its input while a long log is handled.

#include "app/soundlevel/spl_log_file.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>

#include <functional>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class QTableWidget;

namespace zv::app {

class LogGraph;

// Every interval of a log, formatted when the view asks; no copy of the log.
class LogRowModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const StoredSplLog* log = nullptr; // not owned
    int weighting = 1;
    void reset(const StoredSplLog* log, int weighting);
};

class SplLogDialog : public QDialog {
    Q_OBJECT

public:
    explicit SplLogDialog(const QString& idToSelect, QWidget* parent = nullptr);
    ~SplLogDialog() override;

    void retranslateUi();
    void reloadList(const QString& idToSelect);
    void loadLog(int row);
    void showSummary();
    void deleteLog();
    void exportCsv();
    void exportPdf();
    int currentWeighting() const;

    QList<SplLogListEntry> entries;
    StoredSplLog log;
    bool loaded = false;

private:
    // Runs work in a worker thread; a progress box shows when it takes longer.
    bool runInWorker(const QString& label, const std::function<bool(const SplLogProgress&)>& work);
    QString saveTarget(const QString& prefix, const QString& suffix, const QString& title, const QString& filter);

    std::vector<zv::analysis::SplLogSummary> summaries; // of `log`, made with it in the worker
    bool busy = false;

    QLabel* logsCaption = nullptr;
    QListWidget* list = nullptr;
    QPushButton* deleteButton = nullptr;
    QFrame* rightCard = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* infoLabel = nullptr;
    QLabel* weightingLabel = nullptr;
    QComboBox* weightingCombo = nullptr;
    QLabel* wholeCaption = nullptr;
    QTableWidget* wholeTable = nullptr;
    QLabel* graphCaption = nullptr;
    LogGraph* graph = nullptr;
    QLabel* rowsCaption = nullptr;
    QTableView* rowTable = nullptr;
    LogRowModel* rowModel = nullptr;
    QLabel* emptyLabel = nullptr;
    QPushButton* csvButton = nullptr;
    QPushButton* pdfButton = nullptr;
    QPushButton* closeButton = nullptr;
};

} // namespace zv::app
