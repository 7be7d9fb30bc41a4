// The sound level screen's life: made by its layout (spl_panel_layout.cpp),
// its worker finished before the state goes.

#include "app/soundlevel/spl_panel.h"

#include "app/graphs/help_button.h"
#include "app/shell/theme.h"
#include "app/soundlevel/meter_tile.h"
#include "app/soundlevel/spl_log_writer.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zv::app {

SplPanel::SplPanel(QWidget* parent)
    : QWidget(parent)
    , writer(std::make_unique<SplLogWriter>())
{
    buildScreen(); // spl_panel_layout.cpp
}

SplPanel::~SplPanel()
{
    // The worker finishes what it was given before the panel's state goes.
    writer.reset();
}

void SplPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace zv::app
