#pragma once

#include "app/snapshots/snapshot.h"
#include "app/snapshots/snapshot_store.h"

#include <QFrame>
#include <QPointer>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;

namespace zv::app {

// What a snapshot holds, for tooltips and lists: "Spectrum · Transfer
// function · Sound level (2 meters)", or "Settings only".
QString snapshotSummary(const Snapshot& snapshot);

// Takes snapshots, chooses the one the live screens compare with and how, and
// manages the kept ones. The bar itself shows only while comparing; the
// "Snapshots" button lives in `buttonArea`, which the main window places.
class SnapshotBar : public QFrame {
    Q_OBJECT
public:
    SnapshotBar(SnapshotStore* store, QWidget* parent = nullptr);
    ~SnapshotBar() override;

    QWidget* buttonArea() const { return buttonArea_; }

    // Carries the comparison over the window's rebuild after a restore: kept
    // in the settings just before, picked up once by the new bar.
    void keepComparison();
    void restoreComparison();

    // The snapshot compared with (empty id: none), for the window and tests.
    const Snapshot& current() const { return current_; }
    CompareMode mode() const { return mode_; }
    bool showsB() const { return showB_; }

signals:
    // At every refresh. `snapshot` is the bar's own copy, at one address for
    // the bar's life, or null without a comparison; showB only in AB.
    void compareChanged(const zv::app::Snapshot* snapshot, zv::app::CompareMode mode, bool showB);
    void takeRequested();
    // May delete the bar (the window rebuilds itself): nothing of it is
    // touched after the emission.
    void restoreRequested(zv::app::Snapshot snapshot);

public slots:
    void showMenu();
    void manageSnapshots();
    void compareWith(const QString& id);
    void setMode(int id);
    void endComparison();

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void retranslate();
    void storeChanged();

    SnapshotStore* store_;
    Snapshot current_;
    CompareMode mode_ = CompareMode::Overlay;
    bool showB_ = false;

    QPointer<QWidget> buttonArea_;
    QPushButton* snapshotsButton_ = nullptr;
    QLabel* label_ = nullptr;
    QButtonGroup* modeGroup_ = nullptr;
    QAbstractButton* modeButtons_[3] = {};
    QWidget* abWidget_ = nullptr;
    QAbstractButton* aButton_ = nullptr;
    QAbstractButton* bButton_ = nullptr;
    QPushButton* restoreButton_ = nullptr;
    QPushButton* endButton_ = nullptr;
};

} // namespace zv::app
