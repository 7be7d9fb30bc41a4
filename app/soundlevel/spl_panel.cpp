// The sound level screen's structure: the tool rows, the tiles area and the
// texts. The graphs join below the tiles.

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
    // Until the band graph sets it up: 1 s exponential average of 16384-point Hann frames.
    zv::analysis::SpectrumSettings band;
    band.sampleRate = 48000.0;
    band.fftSize = 16384;
    band.hop = 960;
    band.window = zv::analysis::Hann;
    band.averaging = zv::analysis::Exponential;
    band.averagingValue = 1.0;
    bandSpectrum.configure(band, {}, 0);

    mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(8);

    auto* meterRow = new QHBoxLayout;
    meterRow->setSpacing(8);
    addMeterButton = new QPushButton(this);
    theme::setSecondaryRole(addMeterButton);
    addMeterButton->setProperty("accent", true);
    resetButton = new QPushButton(this);
    theme::setSecondaryRole(resetButton);
    measuringLabel = new QLabel(this);
    overloadLabel = new QLabel(this);
    theme::setAlert(overloadLabel);
    detailsButton = new QPushButton(this);
    theme::setPillRole(detailsButton);
    detailsButton->setCheckable(true);
    meterRow->addWidget(addMeterButton);
    meterRow->addWidget(new HelpButton(32, this), 0, Qt::AlignVCenter);
    meterRow->addWidget(resetButton);
    meterRow->addWidget(new HelpButton(33, this), 0, Qt::AlignVCenter);
    meterRow->addWidget(measuringLabel);
    meterRow->addWidget(overloadLabel);
    meterRow->addStretch(1);
    meterRow->addWidget(detailsButton);
    meterRow->addWidget(new HelpButton(194, this), 0, Qt::AlignVCenter);
    mainLayout->addLayout(meterRow);

    auto* logRow = new QHBoxLayout;
    logRow->setSpacing(8);
    logIntervalLabel = new QLabel(this);
    logIntervalCombo = new QComboBox(this);
    logButton = new QPushButton(this);
    theme::setPillRole(logButton);
    logButton->setCheckable(true);
    logStatusLabel = new QLabel(this);
    theme::setCaption(logStatusLabel);
    logAlertLabel = new QLabel(this);
    theme::setAlert(logAlertLabel);
    logAlertLabel->setTextFormat(Qt::PlainText);
    logAlertLabel->hide();
    logsButton = new QPushButton(this);
    theme::setSecondaryRole(logsButton);
    logRow->addWidget(helpRow(this, logIntervalLabel, new HelpButton(127, this)));
    logRow->addWidget(logIntervalCombo);
    logRow->addWidget(logButton);
    logRow->addWidget(new HelpButton(126, this), 0, Qt::AlignVCenter);
    logRow->addWidget(logStatusLabel);
    logRow->addWidget(logAlertLabel);
    logRow->addStretch(1);
    logRow->addWidget(logsButton);
    logRow->addWidget(new HelpButton(128, this), 0, Qt::AlignVCenter);
    mainLayout->addLayout(logRow);

    tilesArea = new QScrollArea(this);
    tilesArea->setWidgetResizable(true);
    tilesArea->setFrameShape(QFrame::NoFrame);
    tilesArea->setMinimumHeight(48);
    tilesWidget = new QWidget(tilesArea);
    auto* tv = new QVBoxLayout(tilesWidget);
    tv->setContentsMargins(0, 0, 4, 0);
    tilesGrid = new QGridLayout;
    tilesGrid->setSpacing(10);
    emptyMetersLabel = new QLabel(tilesWidget);
    emptyMetersLabel->setWordWrap(true);
    emptyMetersLabel->setAlignment(Qt::AlignCenter);
    tv->addLayout(tilesGrid);
    tv->addWidget(emptyMetersLabel);
    tv->addStretch(1);
    tilesArea->setWidget(tilesWidget);
    mainLayout->addWidget(tilesArea, 1);

    fillLogIntervals();
    connect(addMeterButton, &QPushButton::clicked, this, [this] { addMeter(); });
    connect(resetButton, &QPushButton::clicked, this, [this] { reset(); });
    connect(logButton, &QPushButton::clicked, this, [this](bool on) { toggleLog(on); });
    connect(logsButton, &QPushButton::clicked, this, [this] { openLogs(); });
    connect(logIntervalCombo, &QComboBox::currentIndexChanged, this, [this] { saveLogInterval(); });
    connect(detailsButton, &QPushButton::toggled, this, [this] { applyDetails(true); });

    loadMeters();
    retranslate();
}

SplPanel::~SplPanel()
{
    // The worker finishes what it was given before the panel's state goes.
    writer.reset();
}

void SplPanel::retranslate()
{
    addMeterButton->setText(tr("＋  Add a meter"));
    resetButton->setText(tr("Reset"));
    logIntervalLabel->setText(tr("Log every"));
    logsButton->setText(tr("Logs…"));
    theme::fitButtonWidth(logsButton, 40);
    emptyMetersLabel->setText(meterInputs.isEmpty()
                                  ? tr("Start the measurement (▶ Measure) with at least one input set to \"Measurement mic\" to see its levels.")
                                  : tr("No meters. Press \"＋  Add a meter\" to add one."));
    {
        const QSignalBlocker block(logIntervalCombo);
        static const char* const kTexts[] = {QT_TR_NOOP("1 s"), QT_TR_NOOP("10 s"), QT_TR_NOOP("1 min"),
                                             QT_TR_NOOP("5 min"), QT_TR_NOOP("15 min")};
        for (int i = 0; i < logIntervalCombo->count() && i < 5; ++i)
            logIntervalCombo->setItemText(i, tr(kTexts[i]));
    }
    theme::fitComboWidth(logIntervalCombo);
    for (MeterTile* t : tiles)
        t->retranslate();
    applyDetails(false);
    updateLogButton();
    rebuildTiles();
    refresh();
    redrawGraphs();
}

void SplPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void SplPanel::layoutTiles()
{
    // Two columns until the screen's layout fits them to its width.
    const int columns = 2;
    tileColumns = columns;
    for (MeterTile* t : tiles)
        tilesGrid->removeWidget(t);
    int row = 0, column = 0;
    for (int k = 0; k < tiles.size(); ++k) {
        const int span = k < meters.size() && meters[k].large && columns >= 2 ? 2 : 1;
        if (column + span > columns) {
            ++row;
            column = 0;
        }
        tilesGrid->addWidget(tiles[k], row, column, 1, span);
        tiles[k]->setMinimumWidth(span == 2 ? 440 : 210);
        column += span;
    }
    for (int c = 0; c < 8; ++c)
        tilesGrid->setColumnStretch(c, c < columns ? 1 : 0);
}

void SplPanel::applyDetails(bool)
{
    const bool open = detailsButton->isChecked();
    detailsButton->setText(open ? tr("▴ Details") : tr("▾ Details"));
    theme::fitButtonWidth(detailsButton, 32);
    for (MeterTile* t : tiles) {
        t->openPart->setVisible(open);
        t->compactLabel->setVisible(!open);
        t->setMinimumWidth(open ? t->openWidth : 0);
        t->updateCompactLine();
    }
    tileColumns = 0;
    layoutTiles();
}

void SplPanel::redrawGraphs()
{
    // The level and band graphs draw here once they are on the screen.
}

} // namespace zv::app
