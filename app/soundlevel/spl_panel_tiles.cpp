// The sound level screen's tiles: one per meter, in meter order, and the
// readings that reach them after every closed 100 ms block.

#include "app/soundlevel/spl_panel.h"

#include "app/soundlevel/label_slot.h"
#include "app/soundlevel/level_bar.h"
#include "app/soundlevel/meter_tile.h"
#include "app/shell/names.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace zv::app {

namespace {

// Builds the tiles, keeps them matched to the meters and writes the levels into them. prepareTiles
// can make and fill spare tiles ahead in small portions; rebuildTiles takes those first and
// refills one only if its key no longer fits. tiles[i] shows meters[i], and the readings use the
// same index. mirrorTiles hands that order to the model and raises a generation number. refresh
// uses the number to refuse mailbox readings taken for an earlier set of tiles.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void setTextIfChanged(QLabel* label, const QString& text)
{
    setLabelText(label, text);
}

} // namespace

// Searches by input number, not by slot or position, and gives null when the input is not among
// the measurement inputs. The pointer leads into meterInputs and holds only until that list
// changes.
const SplPanel::MeterInput* SplPanel::meterInputFor(int input) const
{
    for (const MeterInput& m : meterInputs)
        if (m.info.input == input)
            return &m;
    return nullptr;
}

// The tile is a child of tilesWidget but not yet in tiles; the caller puts it there or among the
// spares.
MeterTile* SplPanel::makeTile()
{
    auto* tile = new MeterTile(tilesWidget);
    tile->editButton->setText(tr("Edit"));
    connect(tile->editButton, &QPushButton::clicked, this, [this, tile] {
        // Looked up at the click, because the tile's position can change after it is made. A tile
        // not in the list gives -1 and the click is ignored.
        const int k = int(tiles.indexOf(tile));
        if (k >= 0)
            showTileMenu(k);
    });
    // Entry i is the value that button i sets, so both arrays must follow the order of the tile's
    // buttons.
    static constexpr int kWeightings[3] = {1, 2, 0};
    static constexpr int kQuantities[3] = {0, 1, 3};
    for (int i = 0; i < 3; ++i) {
        const int w = kWeightings[i], q = kQuantities[i];
        connect(tile->weightingButtons[i], &QPushButton::clicked, this, [this, tile, w] { setTileWeighting(tile, w); });
        connect(tile->quantityButtons[i], &QPushButton::clicked, this, [this, tile, q] { setTileQuantity(tile, q); });
    }
    tile->retranslate();
    return tile;
}

void SplPanel::fillTile(MeterTile* t, const Meter& meter, const QString& name, const QColor& color)
{
    const bool open = detailsButton->isChecked();
    t->openPart->setVisible(open);
    t->compactLabel->setVisible(!open);
    // The open width is a minimum only while the details show; 0 lets a folded tile shrink.
    t->setMinimumWidth(open ? t->openWidth : 0);
    // setMeter makes the compact line, once all it shows is set.
    t->setMeter(meter, name, color);
}

// Holds what the look of a filled tile depends on. Whatever else fillTile comes to use must be
// added here, or rebuildTiles would keep a tile that shows something outdated. The translated
// "Edit" stands in for the language.
QString SplPanel::tileKey(const MeterTile* t, const Meter& meter, const QString& name, const QColor& color) const
{
    // The language and the font among it.
    return meterToString(meter) + QLatin1Char('|') + name + QLatin1Char('|') + color.name(QColor::HexArgb)
           + QLatin1Char('|') + QString::number(detailsButton->isChecked()) + QLatin1Char('|') + tr("Edit")
           + QLatin1Char('|') + t->font().toString();
}

// Returns true once the spares are made and filled, and false when it stopped at a limit; calling
// it again continues from there. Making a tile and filling one count as a step each. The limits
// are tested before a step, so the last one can overrun the time budget.
bool SplPanel::prepareTiles(const QList<ChannelInfo>& list, int most, std::chrono::milliseconds budget)
{
    // The meters setChannels will show: the stored ones, or with none stored
    // the defaults for the list's microphones; each on the tile it will take.
    QList<int> mics;
    // These point into list and are used only during this call.
    QList<const ChannelInfo*> infos;
    for (const ChannelInfo& c : list)
        if (c.role == RoleMeasurementMic) {
            mics.append(c.input);
            infos.append(&c);
        }
    const bool stored = QSettings().contains(QStringLiteral("spl/meters"));
    const QList<Meter> shown = stored || mics.isEmpty() ? meters : defaultMetersFor(mics);
    const auto end = std::chrono::steady_clock::now() + budget;
    int done = 0;
    auto spent = [&] { return done >= most || std::chrono::steady_clock::now() >= end; };
    while (tiles.size() + spareTiles.size() < shown.size()) {
        if (spent())
            return false;
        spareTiles.append(makeTile());
        ++done;
    }
    // rebuildTiles takes spares from the front, so spare j will become tile tiles.size() + j and
    // is filled for that meter. With 2 tiles and 5 meters, spare 0 is filled for shown[2].
    for (qsizetype j = 0; j < spareTiles.size() && tiles.size() + j < shown.size(); ++j) {
        MeterTile* t = spareTiles[j];
        // Filled by an earlier call, so it costs no step. Whether it still fits is tested later,
        // in rebuildTiles.
        if (!t->filledFor.isEmpty())
            continue;
        if (spent())
            return false;
        const Meter& meter = shown[tiles.size() + j];
        const ChannelInfo* in = nullptr;
        for (const ChannelInfo* c : infos)
            if (c->input == meter.input)
                in = c;
        const QString name = in ? in->name : tr("Input %1").arg(meter.input + 1);
        const QColor color = in ? in->color() : QColor(Qt::white);
        fillTile(t, meter, name, color);
        t->filledFor = tileKey(t, meter, name, color);
        ++done;
    }
    return true;
}

// Adds or removes tiles at the end until there is one per meter, then fills each for the meter now
// at its index. Existing tiles are not moved when meters change order; they are filled anew.
void SplPanel::rebuildTiles()
{
    while (tiles.size() > meters.size())
        delete tiles.takeLast();
    while (tiles.size() < meters.size()) {
        if (spareTiles.isEmpty()) {
            tiles.append(makeTile());
            continue;
        }
        // Made ahead, maybe in another language.
        MeterTile* tile = spareTiles.takeFirst();
        tile->editButton->setText(tr("Edit"));
        tile->retranslate();
        tiles.append(tile);
    }
    const bool open = detailsButton->isChecked();
    for (int i = 0; i < meters.size(); ++i) {
        MeterTile* t = tiles[i];
        const MeterInput* in = meterInputFor(meters[i].input);
        const QString name = in ? in->info.name : tr("Input %1").arg(meters[i].input + 1);
        const QColor color = in ? in->info.color() : QColor(Qt::white);
        // A tile made ahead and filled in for just this is left as it is.
        const QString ahead = std::exchange(t->filledFor, QString());
        if (ahead.isEmpty() || ahead != tileKey(t, meters[i], name, color))
            fillTile(t, meters[i], name, color);
    }
    emptyMetersLabel->setVisible(meters.isEmpty() || meterInputs.isEmpty());
    // 0 means the tiles have no valid layout. refresh does not compare column counts while it
    // stands.
    tileColumns = 0;
    // Folded tiles are laid out by the details' own pass: once, not twice
    // (each pass asks every tile its size).
    if (open)
        layoutTiles();
    else
        applyDetails(true);
}

// Writes into the model, so the caller must hold its lock, as refresh does.
void SplPanel::mirrorTiles(SplModel& m) const
{
    // The two lists can differ in length while meters has changed and rebuildTiles has not run
    // yet.
    m.tileQueries.resize(std::size_t(std::min(tiles.size(), meters.size())));
    for (std::size_t i = 0; i < m.tileQueries.size(); ++i) {
        const MeterInput* in = meterInputFor(meters[qsizetype(i)].input);
        // A meter without an input keeps its entry, with slot -1, so that readings and tiles stay
        // aligned.
        m.tileQueries[i] = {in ? in->slot : -1, meters[qsizetype(i)].query};
    }
    m.inputSlots.resize(std::size_t(meterInputs.size()));
    for (qsizetype k = 0; k < meterInputs.size(); ++k)
        m.inputSlots[std::size_t(k)] = meterInputs[k].slot;
    // Raised on every call, even if nothing changed, so readings marked with an earlier number no
    // longer match.
    ++m.tilesGeneration;
}

void SplPanel::refresh(bool fromMailbox)
{
    // On a tick, what the analysis left after its last chunk, if it was read
    // for the tiles as they are now; else the meter's own, under its lock
    // (the tiles or the meters changed, which also tells the analysis what
    // the tiles now read). The labels are set after the lock.
    bool taken = false;
    if (fromMailbox) {
        auto box = mailbox.lock();
        // The sizes are tested besides the generation because the lists may have changed since the
        // last mirrorTiles, and the loops below index the readings by tile and by input.
        if (box->hasReadings && box->readingsGeneration == tilesGeneration
            && box->readings.tiles.size() == std::size_t(std::min(tiles.size(), meters.size()))
            && box->readings.overloadSinceReset.size() == std::size_t(meterInputs.size())) {
            std::swap(tileReadings, box->readings); // the old ones go back to be filled again
            box->hasReadings = false;
            taken = true;
        }
    }
    if (!taken) {
        auto m = model.lock();
        mirrorTiles(*m);
        // Copied under the same lock as the readings, so that both belong to the same set of
        // tiles.
        tilesGeneration = m->tilesGeneration;
        m->readTiles(tileReadings);
    }
    const std::size_t blocksSinceReset = tileReadings.blocksSinceReset, blockCount = tileReadings.blockCount;
    const std::vector<char>& overloadSinceReset = tileReadings.overloadSinceReset;
    const std::vector<SplReadings::Tile>& readings = tileReadings.tiles;

    setTextIfChanged(measuringLabel, meterInputs.isEmpty() ? QString()
                                                          : tr("Measuring for %1").arg(hmsText(double(blocksSinceReset) * 0.1)));
    QStringList overloaded;
    // overloadSinceReset follows the order of inputSlots, which mirrorTiles fills from
    // meterInputs, so k fits both.
    for (qsizetype k = 0; k < meterInputs.size(); ++k)
        if (const MeterInput& m = meterInputs[k]; overloadSinceReset[std::size_t(k)])
            overloaded.append(names::elided(m.info.name, overloadLabel->fontMetrics(), names::kMaxLineWidth));
    setTextIfChanged(overloadLabel, overloaded.isEmpty() ? QString() : tr("Overload during this measurement: %1").arg(overloaded.join(QStringLiteral(", "))));

    // Each tile's compact line is made once, from all its labels, at the end
    // of its turn: a line made after each label would be laid out each time.
    const QString muted = QStringLiteral("#ffffff");
    for (int i = 0; i < tiles.size() && i < meters.size(); ++i) {
        MeterTile* t = tiles[i];
        const Meter& meter = meters[i];
        const MeterInput* in = meterInputFor(meter.input);
        auto showStates = [t](const QString& caption, const QString& alert) {
            setTextIfChanged(t->captionLabel, caption);
            setTextIfChanged(t->alertLabel, alert);
            // The caption stays visible beside an alert even when it has no text of its own.
            t->captionLabel->setVisible(!caption.isEmpty() || !alert.isEmpty());
            t->alertLabel->setVisible(!alert.isEmpty());
        };
        if (!in) {
            setTextIfChanged(t->valueLabel, QStringLiteral("—"));
            setTextIfChanged(t->unitLabel, QString());
            showStates(tr("Not a measurement mic now"), QString());
            // Range and color are passed back as they were, so only the level is cleared.
            t->levelBar->setLevel(kNaN, t->levelBar->low, t->levelBar->high, t->levelBar->color);
            setTextIfChanged(t->maxLabel, QString());
            setTextIfChanged(t->compareLabel, QString());
            t->compareLabel->hide();
            t->updateCompactLine();
            continue;
        }
        // The readings come without the SPL offset. It is added to this copy by the same rule as
        // in meterReading, and to the maximum further down.
        double v = readings[std::size_t(i)].value;
        const double offset = in->info.splOffset;
        const bool calibrated = std::isfinite(offset);
        const QString unit = calibrated ? QStringLiteral("dB SPL") : QStringLiteral("dBFS");
        if (calibrated && std::isfinite(v))
            v += offset;
        // The bar spans 100 dB either way, but an uncalibrated level is at home below 0 dBFS, so
        // the range moves with the unit.
        const double low = calibrated ? 30.0 : -100.0;
        const double high = calibrated ? 130.0 : 0.0;

        const SplReading* reading = nullptr;
        if (compareSnapshot) {
            const QString key = readingKey(in->info.name, meter.query);
            for (const SplReading& r : compareSnapshot->spl)
                if (r.key == key)
                    reading = &r; // the last one counts
        }
        // Side B replaces the live value by the stored one, so the caption names the snapshot and
        // no live overload or maximum is shown. A reading missing from the snapshot gives a dash.
        if (compareSnapshot && compareMode == CompareMode::AB && compareShowB) {
            setTextIfChanged(t->valueLabel, reading ? levelText(reading->value) : QStringLiteral("—"));
            setTextIfChanged(t->unitLabel, reading ? reading->unit : unit);
            showStates(tr("Snapshot: %1").arg(compareSnapshot->name), QString());
            t->levelBar->setLevel(reading ? reading->value : kNaN, low, high, t->color);
            setTextIfChanged(t->maxLabel, QString());
            if (!t->compareLabel->text().isEmpty())
                setTextIfChanged(t->compareLabel, QString());
            t->compareLabel->hide();
            t->updateCompactLine();
            continue;
        }

        QString caption = calibrated ? QString() : tr("SPL not calibrated");
        if (meter.query.quantity == zv::analysis::Leq && meter.query.leqSeconds > 0) {
            const double T = meter.query.leqSeconds;
            // A window fills from blockCount, not from the blocks since the reset. With a 60 s
            // window, 250 blocks give 25 s and "Filling: 0:00:25 of 1 min".
            const double elapsed = std::min(double(blockCount) * 0.1, T);
            // Half a block of slack keeps a rounding error from showing a full window as still
            // filling. At 60 s, 599 blocks still count as filling and 600 do not.
            if (T > elapsed + 0.05) {
                const QString filling = tr("Filling: %1 of %2").arg(hmsText(elapsed), durationText(meter.query.leqSeconds));
                caption = caption.isEmpty() ? filling : caption + QStringLiteral(" · ") + filling;
            }
        }
        const QString alert = readings[std::size_t(i)].overload ? tr("Overload") : QString();
        setTextIfChanged(t->valueLabel, levelText(v));
        setTextIfChanged(t->unitLabel, unit);
        showStates(caption, alert);

        QString line;
        if (compareSnapshot && compareMode != CompareMode::AB) {
            if (reading && std::isfinite(reading->value)) {
                // A difference makes sense only between equal units. If the input was calibrated
                // after the snapshot, dB SPL would meet dBFS, so the stored value is shown with
                // its own unit instead.
                if (compareMode == CompareMode::Difference && std::isfinite(v) && unit == reading->unit) {
                    // 72.4 now against 70.0 stored gives "+2.4 dB". Only the plus has to be added,
                    // as QString::number writes the minus itself.
                    const double d = v - reading->value;
                    line = QStringLiteral("<span style=\"color:%1\">%2</span> <b>%3%4 dB</b>")
                               .arg(muted, tr("Difference from the snapshot").toHtmlEscaped(), d >= 0 ? QStringLiteral("+") : QString(),
                                    QString::number(d, 'f', 1));
                } else {
                    line = QStringLiteral("<span style=\"color:%1\">%2</span> <b>%3</b> <span style=\"color:%1\">%4</span>")
                               .arg(muted, tr("Snapshot").toHtmlEscaped(), levelText(reading->value), reading->unit.toHtmlEscaped());
                }
            } else {
                line = QStringLiteral("<span style=\"color:%1\">%2</span>").arg(muted, tr("Not in the snapshot").toHtmlEscaped());
            }
        }
        setTextIfChanged(t->compareLabel, line);
        t->compareLabel->setVisible(!line.isEmpty());

        QString maxText;
        const int q = meter.query.quantity;
        // Peak, Max and Min meters get no such line; the empty text clears what an earlier
        // quantity left.
        if (q == zv::analysis::Fast || q == zv::analysis::Slow || q == zv::analysis::Leq) {
            double mx = readings[std::size_t(i)].max;
            if (calibrated && std::isfinite(mx))
                mx += offset;
            maxText = tr("Max %1").arg(levelText(mx));
        }
        t->levelBar->setLevel(v, low, high, t->color);
        setTextIfChanged(t->maxLabel, maxText);
        t->updateCompactLine();
    }
    // Cells are as wide as the widest compact line: one that grew may need fewer columns.
    bool grew = false;
    // Runs through all tiles even after one has grown, because every flag must be cleared for the
    // next turn.
    for (MeterTile* t : tiles) {
        grew = grew || t->compactGrew;
        t->compactGrew = false;
    }
    // Laying out asks every tile its size, so it is done only when the number of columns really
    // changes.
    if (grew && tilesArea && tileColumns != 0 && columnCount() != tileColumns)
        layoutTiles();
}

} // namespace zv::app
