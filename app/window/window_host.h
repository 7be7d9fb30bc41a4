#pragma once

#include <QByteArray>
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
    MainWindow* window() const { return window_.get(); }
    // Deletes the window; what the end of the program does.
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

    Language* language_;
    std::unique_ptr<MainWindow> window_;
    bool rebuildPending_ = false;
    // Asked for inside a modal loop: the rebuild waits until the event loop
    // is back below that loop's level (a hidden dialog still returns from exec).
    int rebuildBelowLevel_ = 0;
};

} // namespace zv::app
