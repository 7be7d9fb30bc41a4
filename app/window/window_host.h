#pragma once

#include "app/spectrum/stored_trace.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <memory>

namespace zv::app {

class Language;
class MainWindow;

// Builds the one main window and rebuilds it whole when it asks (a session
// opened, a snapshot restored), so every screen reads its settings afresh.
class WindowHost : public QObject {
    Q_OBJECT

public:
    explicit WindowHost(Language* language, QObject* parent = nullptr);
    ~WindowHost() override;

    // Builds and shows a new window; an empty geometry keeps the window's own size rule.
    void buildWindow(const QByteArray& geometry);
    // Null while a rebuild is under way: the old window is gone, the new one not yet whole.
    MainWindow* window() const { return window_.get(); }
    bool isRebuilding() const { return stage_ != Stage::Idle; }
    // Deletes the window (also one being rebuilt); what the end of the program does.
    void closeWindow();

    // False keeps a built window from measuring (tests of the window itself).
    bool startAfterShow = true;

signals:
    // After a rebuild, with the new window in place.
    void rebuilt();

private:
    void showWindow(const QByteArray& geometry, bool startLater = false);
    void scheduleRebuild();
    void rebuild();
    // The rebuild's later turns: the new window's frame, then a part of it
    // per turn, shown once it is whole.
    void buildNextPart();
    void startShownWindow(MainWindow* shown);

    Language* language_;
    std::unique_ptr<MainWindow> window_;
    bool rebuildPending_ = false;
    // Asked for inside a modal loop: the rebuild waits until the event loop
    // is back below that loop's level (a hidden dialog still returns from exec).
    int rebuildBelowLevel_ = 0;

    // A rebuild spreads over turns of the event loop, so the program answers
    // between them: the old window goes in one, the new one is built in
    // parts in the next ones.
    enum class Stage { Idle, Building };
    Stage stage_ = Stage::Idle;
    std::unique_ptr<MainWindow> building_; // null until its frame is built
    QList<StoredTrace> handedTraces_;
    QByteArray geometry_;
    bool quitOnClose_ = true;
    // Counts rebuilds, so a turn asked for by one that was cut short does nothing.
    quint64 rebuilds_ = 0;
};

} // namespace zv::app
