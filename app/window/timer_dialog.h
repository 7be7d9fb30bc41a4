#pragma once

#include "app/window/auto_timer.h"

#include <QDialog>
#include <QList>

#include <functional>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QWidget;

namespace zv::app {

// The "Timer" window: sets up a plan, hands it to the main window's start
// function, stops the timer and shows what it does. Remembers the choices.
class TimerDialog : public QDialog {
    Q_OBJECT

public:
    TimerDialog(AutoTimer* timer, std::function<bool(const TimerPlan&, QString*)> startFunction,
                QWidget* parent = nullptr);

    TimerTarget currentTarget() const;
    void onStartStop();
    void updateStatus();
    void updateCountSuffix();

    // Widgets, public so tests and pictures can drive them.
    QComboBox* targetBox = nullptr;
    QComboBox* intervalBox = nullptr;
    QSpinBox* countBox = nullptr;
    QDateTimeEdit* startEdit = nullptr;
    QDateTimeEdit* endEdit = nullptr;
    QLineEdit* folderEdit = nullptr;
    QPushButton* changeButton = nullptr;
    QPushButton* openButton = nullptr;
    QPushButton* startButton = nullptr;
    QPushButton* closeButton = nullptr;
    QLabel* description = nullptr;
    QLabel* statusChip = nullptr;
    QLabel* messageLabel = nullptr;
    QWidget* folderRow = nullptr;
    QStackedWidget* pages = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void fillCombos();
    void loadSettings();
    void saveSettings();
    void onTargetChanged();
    void chooseFolder();
    void openFolder();

    AutoTimer* timer;
    std::function<bool(const TimerPlan&, QString*)> startFunction;
    bool ready = false;
    QList<QWidget*> controls;
    QLabel* measurementLabel = nullptr;
    QLabel* intervalLabel = nullptr;
    QLabel* countLabel = nullptr;
    QLabel* startLabel = nullptr;
    QLabel* endLabel = nullptr;
    QLabel* folderLabel = nullptr;
    QLabel* nowLabel = nullptr;
};

} // namespace zv::app
