/*
 * Runs the comparison with a kept snapshot: the bar's label and buttons, the menu that picks a
 * snapshot, and the signals that tell the screens. current_ holds a copy of the compared snapshot,
 * and an empty id in it means no comparison. compareWith, storeChanged, endComparison and
 * restoreComparison change that copy, setMode and the A/B buttons change how it is shown, and all
 * of them finish in refresh, which updates the bar and emits compareChanged. Around a rebuild of
 * the window, keepComparison runs on the old bar and restoreComparison on the new one.
 */
#include "app/snapshots/snapshot_bar.h"

#include "app/graphs/help_button.h"
#include "app/shell/language.h"
#include "app/shell/theme.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QWidgetAction>

#include <algorithm>

namespace zv::app {

namespace {

// Written by keepComparison and removed again by restoreComparison, so both functions must use the
// same two keys.
const QString keepIdKey = QStringLiteral("snapshot/keepId");
const QString keepModeKey = QStringLiteral("snapshot/keepMode");

// The time is stored in UTC, so it is turned into local time before the locale formats it.
QString takenText(const Snapshot& s)
{
    return Language::locale().toString(s.taken.toLocalTime(), QLocale::ShortFormat);
}

QPushButton* makeButton(QWidget* parent, bool pill)
{
    auto* b = new QPushButton(parent);
    if (pill)
        theme::setPillRole(b);
    else
        theme::setSecondaryRole(b);
    return b;
}

} // namespace

// Joins the parts that have data. A spectrum and two readings give "Spectrum · Sound level (2
// meters)"; a transfer function counts by its magnitude curves alone.
QString snapshotSummary(const Snapshot& s)
{
    QStringList parts;
    if (!s.spectrumTraces.isEmpty() || !s.spectrumReference.isEmpty())
        parts << QCoreApplication::translate("zv::app::SnapshotBar", "Spectrum");
    if (!s.transferMagnitude.isEmpty())
        parts << QCoreApplication::translate("zv::app::SnapshotBar", "Transfer function");
    if (!s.spl.isEmpty())
        // Without a catalogue (English) the text comes back with its "(s)".
        parts << QCoreApplication::translate("zv::app::SnapshotBar", "Sound level (%n meter(s))", nullptr, int(s.spl.size()))
                     .replace(QLatin1String("(s)"), s.spl.size() == 1 ? QString() : QStringLiteral("s"));
    return parts.isEmpty() ? QCoreApplication::translate("zv::app::SnapshotBar", "Settings only")
                           : parts.join(QStringLiteral(" · "));
}

SnapshotBar::SnapshotBar(SnapshotStore* store, QWidget* parent)
    : QFrame(parent)
    , store_(store)
{
    theme::setCard(this);

    // A child of the bar's parent, not of the bar: the button must stay visible while the bar is
    // hidden. That is why the destructor has to remove it.
    buttonArea_ = new QWidget(parent);
    auto* area = new QHBoxLayout(buttonArea_);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(4);
    snapshotsButton_ = makeButton(buttonArea_, false);
    snapshotsButton_->setObjectName(QStringLiteral("snapshotsButton"));
    area->addWidget(snapshotsButton_);
    area->addWidget(new HelpButton(204, buttonArea_));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 8, 6);
    row->setSpacing(8);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("compareLabel"));
    label_->setTextFormat(Qt::RichText);
    row->addWidget(label_);
    row->addSpacing(8);
    modeGroup_ = new QButtonGroup(this);
    modeGroup_->setExclusive(true);
    // The group id is the number setMode casts to CompareMode, so the buttons must stand in the
    // order of that enum's values.
    for (int i = 0; i < 3; ++i) {
        auto* b = makeButton(this, true);
        modeButtons_[i] = b;
        modeGroup_->addButton(b, i);
        row->addWidget(b);
    }
    modeButtons_[0]->setChecked(true);
    row->addWidget(new HelpButton(205, this));

    abWidget_ = new QWidget(this);
    abWidget_->setObjectName(QStringLiteral("abWidget"));
    auto* ab = new QHBoxLayout(abWidget_);
    ab->setContentsMargins(8, 0, 0, 0);
    ab->setSpacing(4);
    aButton_ = makeButton(abWidget_, true);
    bButton_ = makeButton(abWidget_, true);
    auto* abGroup = new QButtonGroup(this);
    abGroup->setExclusive(true);
    abGroup->addButton(aButton_, 0);
    abGroup->addButton(bButton_, 1);
    aButton_->setChecked(true);
    ab->addWidget(aButton_);
    ab->addWidget(bButton_);
    ab->addWidget(new HelpButton(206, abWidget_));
    abWidget_->hide();
    row->addWidget(abWidget_);
    row->addStretch(1);
    restoreButton_ = makeButton(this, false);
    row->addWidget(restoreButton_);
    row->addWidget(new HelpButton(207, this));
    endButton_ = makeButton(this, false);
    row->addWidget(endButton_);
    row->addWidget(new HelpButton(208, this));

    connect(snapshotsButton_, &QPushButton::clicked, this, &SnapshotBar::showMenu);
    connect(modeGroup_, &QButtonGroup::idClicked, this, &SnapshotBar::setMode);
    // B alone is enough to watch: the group is exclusive, so choosing A unchecks B and this runs
    // once for either click.
    connect(bButton_, &QAbstractButton::toggled, this, [this](bool on) {
        showB_ = on;
        refresh();
    });
    connect(restoreButton_, &QPushButton::clicked, this, [this] {
        if (!current_.id.isEmpty())
            emit restoreRequested(current_); // last: the receiver may delete the bar
    });
    connect(endButton_, &QPushButton::clicked, this, &SnapshotBar::endComparison);
    // The store may be null; the bar then works without snapshots, and storeChanged, which uses
    // store_ unchecked, is never connected.
    if (store_)
        connect(store_, &SnapshotStore::changed, this, &SnapshotBar::storeChanged);

    // Ends in refresh, so compareChanged is emitted here too, before anyone outside can be
    // connected to the new bar.
    retranslate();
    hide();
}

SnapshotBar::~SnapshotBar()
{
    // The button area sits in the window's row, not in the bar; it goes with
    // the bar. Later, since its button may be in the middle of its click.
    if (buttonArea_) {
        // buttonArea_ is a QPointer and reads null if the parent has already deleted the area, so
        // it is not deleted twice.
        buttonArea_->hide();
        buttonArea_->deleteLater();
    }
}

// The one place that emits compareChanged. Change current_, mode_ and showB_ first, since
// receivers are called with whatever they hold now.
void SnapshotBar::refresh()
{
    abWidget_->setVisible(mode_ == CompareMode::AB);
    const bool comparing = !current_.id.isEmpty();
    // Without a comparison the old text stays, as the bar is hidden then. The label is rich text,
    // so the name is escaped: a "<" in it shows as typed.
    if (comparing)
        label_->setText(tr("Comparing with <b>%1</b>  <span style=\"color:%2\">%3</span>")
                            .arg(current_.name.toHtmlEscaped(), QColor(theme::color::muted).name(),
                                 takenText(current_).toHtmlEscaped()));
    emit compareChanged(comparing ? &current_ : nullptr, mode_, mode_ == CompareMode::AB && showB_);
}

// Button widths are fitted after the texts are set, because they depend on them. The closing
// refresh rebuilds the label, whose words and date also follow the language.
void SnapshotBar::retranslate()
{
    snapshotsButton_->setText(tr("Snapshots"));
    modeButtons_[0]->setText(tr("Overlay"));
    modeButtons_[1]->setText(tr("Difference"));
    modeButtons_[2]->setText(tr("A/B"));
    aButton_->setText(tr("A: live"));
    bButton_->setText(tr("B: snapshot"));
    restoreButton_->setText(tr("Restore its settings…"));
    endButton_->setText(tr("End comparison"));
    theme::fitButtonWidth(snapshotsButton_, 40);
    for (QAbstractButton* b : {modeButtons_[0], modeButtons_[1], modeButtons_[2], aButton_, bButton_,
                               static_cast<QAbstractButton*>(restoreButton_), static_cast<QAbstractButton*>(endButton_)})
        theme::fitButtonWidth(b, 24);
    refresh();
}

void SnapshotBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

void SnapshotBar::setMode(int id)
{
    // Numbers outside the enum are pulled to its ends: 7 becomes 2, -1 becomes 0.
    mode_ = CompareMode(std::clamp(id, 0, 2));
    if (mode_ != CompareMode::AB && showB_) {
        // Leaving A/B shows A again, without a second emission from B.
        const bool blocked = bButton_->blockSignals(true);
        // Checking A unchecks B, whose toggled handler would set showB_ and refresh. With B's
        // signals blocked it does not run, so showB_ is cleared by hand below.
        aButton_->setChecked(true);
        bButton_->blockSignals(blocked);
        showB_ = false;
    }
    refresh();
}

// An unknown id or a missing store leaves a running comparison as it was. The mode also carries
// over from the one before.
void SnapshotBar::compareWith(const QString& id)
{
    const Snapshot* s = store_ ? store_->find(id) : nullptr;
    if (!s)
        return;
    // A copy, so the comparison does not depend on the store's own object staying in place.
    current_ = *s;
    show();
    refresh();
}

// A default Snapshot has an empty id, which makes refresh emit null and the screens drop their
// comparison. The mode stays for the next one.
void SnapshotBar::endComparison()
{
    current_ = Snapshot();
    hide();
    refresh();
}

// Takes a fresh copy, so a new name reaches the label, or ends the comparison when the store no
// longer has the snapshot.
void SnapshotBar::storeChanged()
{
    if (current_.id.isEmpty())
        return;
    const Snapshot* s = store_->find(current_.id);
    if (!s) {
        endComparison();
        return;
    }
    current_ = *s;
    refresh();
}

// The menu's handlers only note the choice in pick and pickedId; the switch acts on it once the
// menu has been destroyed.
void SnapshotBar::showMenu()
{
    enum class Pick { None, Take, Compare, End, Manage };
    Pick pick = Pick::None;
    QString pickedId;
    {
        QMenu menu(snapshotsButton_);
        menu.setObjectName(QStringLiteral("snapshotMenu"));
        connect(menu.addAction(tr("＋ Take a snapshot now")), &QAction::triggered, &menu,
                [&] { pick = Pick::Take; });
        menu.addSeparator();
        // The conditional yields a temporary list, which this reference keeps alive to the end of
        // the block.
        const QList<Snapshot>& list = store_ ? store_->snapshots() : QList<Snapshot>();
        if (!list.isEmpty()) {
            // A section whose title shows: the style sheet draws plain
            // sections as a bare line.
            auto* section = new QWidgetAction(&menu);
            section->setText(tr("Compare with"));
            auto* title = new QLabel(section->text(), &menu);
            title->setContentsMargins(34, 6, 20, 2); // aligned with the entries
            theme::setCaption(title);
            section->setDefaultWidget(title);
            section->setEnabled(false);
            menu.addAction(section);
            // Backwards, so the last snapshot in the store's list comes first, as in the manage
            // dialog.
            for (auto it = list.crbegin(); it != list.crend(); ++it) {
                // A "&" in a name is a letter, not a shortcut.
                QString text = it->name;
                // "R&B" becomes "R&&B", which the menu draws as "R&B".
                text.replace(QLatin1Char('&'), QStringLiteral("&&"));
                QAction* a = menu.addAction(text + QStringLiteral("   ") + takenText(*it));
                a->setCheckable(true);
                a->setChecked(!current_.id.isEmpty() && it->id == current_.id);
                a->setToolTip(snapshotSummary(*it));
                a->setData(it->id);
                const QString id = it->id;
                connect(a, &QAction::triggered, &menu, [&pick, &pickedId, id] {
                    pick = Pick::Compare;
                    pickedId = id;
                });
            }
            // QMenu does not show the tooltips of its actions unless told to; without this the
            // summaries would never appear.
            menu.setToolTipsVisible(true);
        } else {
            menu.addAction(tr("No snapshots yet"))->setEnabled(false);
        }
        menu.addSeparator();
        QAction* end = menu.addAction(tr("End comparison"));
        end->setEnabled(!current_.id.isEmpty());
        connect(end, &QAction::triggered, &menu, [&] { pick = Pick::End; });
        connect(menu.addAction(tr("Manage snapshots…")), &QAction::triggered, &menu, [&] { pick = Pick::Manage; });
        // Blocks until the menu closes. Closing it without a choice leaves pick at None and
        // nothing happens.
        menu.exec(snapshotsButton_->mapToGlobal(snapshotsButton_->rect().bottomLeft()));
    }
    // The menu is gone before anything it chose runs (a restore may delete the bar).
    switch (pick) {
    case Pick::Take:
        emit takeRequested();
        return;
    case Pick::Compare:
        compareWith(pickedId);
        return;
    case Pick::End:
        endComparison();
        return;
    case Pick::Manage:
        manageSnapshots();
        return;
    case Pick::None:
        return;
    }
}

// Without a comparison an empty id is written, which restoreComparison takes as nothing to
// restore. showB_ is not kept, so a comparison in A/B comes back showing A.
void SnapshotBar::keepComparison()
{
    QSettings settings;
    settings.setValue(keepIdKey, current_.id);
    settings.setValue(keepModeKey, int(mode_));
}

void SnapshotBar::restoreComparison()
{
    QSettings settings;
    const QString id = settings.value(keepIdKey).toString();
    const int kept = settings.value(keepModeKey, 0).toInt();
    // Read once: the kept comparison never acts on a later start.
    settings.remove(keepIdKey);
    settings.remove(keepModeKey);
    // The keys are already removed here, so a snapshot that is gone from the store is not looked
    // for again next time.
    const Snapshot* s = id.isEmpty() || !store_ ? nullptr : store_->find(id);
    if (!s)
        return;
    mode_ = CompareMode(std::clamp(kept, 0, 2));
    // setChecked does not emit idClicked, so setMode does not run; mode_ is set directly and
    // refresh is called below. Connect to compareChanged before calling this, or that emission is
    // missed.
    modeButtons_[int(mode_)]->setChecked(true);
    current_ = *s;
    show();
    refresh();
}

} // namespace zv::app
