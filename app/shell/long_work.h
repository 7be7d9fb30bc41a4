#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

namespace zv::app {

// What a piece of long work sees of its progress dialog. The work runs on its
// own thread and touches no widget; it reads plain data and reports back here.
class LongWork {
public:
    bool cancelled() const { return cancel.load(std::memory_order_relaxed); }
    void setMaximum(int steps) { maximum.store(steps, std::memory_order_relaxed); }
    void setProgress(int step) { value.store(step, std::memory_order_relaxed); }

private:
    friend bool runLongWork(QWidget*, const QString&, bool, const std::function<void(LongWork&)>&);
    std::atomic<bool> cancel{false};
    std::atomic<int> maximum{0}, value{0};
};

// Runs `work` on a thread of its own under a window-modal progress dialog and
// returns when it has ended. The event loop goes on meanwhile, so the window
// keeps measuring and drawing while its input waits for the dialog. With
// `cancellable` the dialog has a Cancel button; the work should then look at
// cancelled() between its steps and stop early, leaving nothing half done.
// Returns false when the work was cancelled.
bool runLongWork(QWidget* parent, const QString& label, bool cancellable,
                 const std::function<void(LongWork&)>& work);

} // namespace zv::app
