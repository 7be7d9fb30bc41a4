/*
 * Builds the column of input cards and draws the level meter on each of them. setChannels and
 * setAverageCard delete old cards and build new ones through makeCard, then retranslate fills in
 * the words that makeCard leaves blank. Choices made on a card go out as signals carrying the
 * input number, while levels come in by the card's position in the list. HMeter turns each linear
 * peak into dB and works out the bar's fall, the held peak and the clip time as levels arrive;
 * painting just reads that state.
 */
#include "app/graphs/channel_panel.h"

#include "app/graphs/color_button.h"
#include "app/graphs/elided_label.h"
#include "app/graphs/help_button.h"
#include "app/shell/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zv::app {

namespace {

// The bottom of the scale. The same -60 stands as a literal in the header's starting level_ and
// peak_, in xOf and in the first colour segment, so a new floor has to be set in all of them
// together.
constexpr float floorDb = -60.0f;
constexpr double fallDbPerSecond = 26.0;
constexpr qint64 holdMs = 1500;
constexpr qint64 clipMs = 2000;
constexpr int showHelpKey = 49;

const QColor fieldColor(0x25, 0x29, 0x35);
const QColor borderColor(0x30, 0x35, 0x45);
const QColor clipColor(0xFF, 0x5C, 0x6C);

// The input's colour when it cannot be chosen on the card.
class Dot : public QWidget {
public:
    Dot(const QColor& color, QWidget* parent) : QWidget(parent), color_(color)
    {
        setObjectName(QStringLiteral("colorDot"));
        setFixedSize(14, 14);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color_);
        // Pulled in by a pixel on each side, which leaves a 12 px circle whose smoothed edge is
        // not cut by the widget's border.
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    QColor color_;
};

// Uses and notes can carry device and microphone names: never mark-up. They
// wrap within the card; a word longer than the card (an absurd name) is cut
// at its edge instead of widening the card past its Show button.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    QSizePolicy policy = label->sizePolicy();
    // Ignored takes the text's own width out of the layout's sums, so the label gets whatever
    // width the card has left.
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    label->setSizePolicy(policy);
    return label;
}

} // namespace

HMeter::HMeter(QWidget* parent) : QWidget(parent)
{
    clock_.start();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize HMeter::sizeHint() const
{
    return QSize(220, 22);
}

QSize HMeter::minimumSizeHint() const
{
    return QSize(140, 22);
}

// The fall is worked out here from the time since the last call, not by a timer, so level_ stands
// still between calls.
void HMeter::setLevel(float peak, bool clipped)
{
    const qint64 t = now();
    // Zero stands for no earlier update, so the first call lets nothing fall.
    const double dt = lastUpdateMs_ != 0 ? double(t - lastUpdateMs_) / 1000.0 : 0.0;
    lastUpdateMs_ = t;

    // The test keeps zero away from log10, which would give minus infinity. A peak of 0.5 gives
    // about -6.0 dB; one above 1.0 gives a positive value, which is kept for the number though the
    // bar ends at 0.
    float value = peak > 1e-9f ? 20.0f * std::log10(peak) : -200.0f;
    value = std::max(value, floorDb);

    // With the bar at -10 dB and 100 ms gone, the fallen level is -12.6 dB: a new value of -20
    // leaves it there, a new value of -5 lifts it at once. As value is never below the floor,
    // level_ isn't either.
    level_ = std::max(float(level_ - fallDbPerSecond * dt), value);
    // An equal or higher value starts the hold again. Once the hold has run out the mark drops
    // straight to the current value instead of sliding down.
    if (value >= peak_ || t > holdUntilMs_) {
        peak_ = value;
        holdUntilMs_ = t + holdMs;
    }
    if (clipped)
        clipUntilMs_ = t + clipMs;
    update();
}

// lastUpdateMs_ is kept. The next call may then count a long pause as falling time, which does no
// harm because the level starts from the floor and is held there.
void HMeter::reset()
{
    level_ = floorDb;
    peak_ = floorDb;
    clipUntilMs_ = 0;
    holdUntilMs_ = 0;
    update();
}

void HMeter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    // The number's box (64 px) holds "−60.0 dBFS"; the track ends 18 px before it.
    const QRectF track(0, (h - 10) / 2, w - 82, 10);
    // Maps dB to x in a straight line. At the hinted width of 220 the track is 138 px, so -30 dB
    // lies at 69. The clamp keeps levels over full scale at the right end.
    auto xOf = [&track](double db) {
        return track.left() + track.width() * (std::clamp(db, -60.0, 0.0) + 60.0) / 60.0;
    };

    QPainterPath path;
    path.addRoundedRect(track, 5, 5);
    p.fillPath(path, fieldColor);

    p.save();
    // The fills below are square; the clip gives them the track's round ends. It has to be lifted
    // again by restore(), or the clip dot and the number outside the track would not appear.
    p.setClipPath(path);
    p.fillRect(QRectF(xOf(-20), track.top(), xOf(-6) - xOf(-20), track.height()), borderColor);

    struct Segment {
        double low, high;
        QColor color;
    };
    // The segments adjoin and each is filled up to the level. At -6 dB the first is full, the
    // second runs from -12 to -6 and the third is skipped.
    const Segment segments[] = {
        {-60, -12, QColor(0x2E, 0xD3, 0xBF)},
        {-12, -3, QColor(0xFF, 0xC1, 0x5E)},
        {-3, 0, clipColor},
    };
    for (const Segment& s : segments) {
        const double top = std::min<double>(s.high, level_);
        if (top > s.low)
            p.fillRect(QRectF(xOf(s.low), track.top(), xOf(top) - xOf(s.low), track.height()), s.color);
    }
    // Ticks are drawn in the track's colour and just where the bar is lit, so they look like gaps
    // cut into it.
    p.setPen(QPen(fieldColor, 1.5));
    for (double tick : {-48.0, -36.0, -24.0, -12.0}) {
        if (tick < level_)
            p.drawLine(QPointF(xOf(tick), track.top()), QPointF(xOf(tick), track.bottom()));
    }
    if (peak_ > floorDb) {
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(xOf(peak_), track.top()), QPointF(xOf(peak_), track.bottom()));
    }
    p.restore();

    p.setPen(Qt::NoPen);
    p.setBrush(now() < clipUntilMs_ ? clipColor : fieldColor);
    // The dot spans 6 to 14 px after the track, which leaves 4 px before the number's box.
    p.drawEllipse(QRectF(track.right() + 6, h / 2.0 - 4, 8, 8));

    QFont small = font();
    // A font sized in pixels reports a point size of -1, which must not be scaled and set back.
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.88);
    p.setFont(small);
    p.setPen(Qt::white);
    p.drawText(QRect(w - 64, 0, 64, h), Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, valueText());
}

// A held peak at the floor reads as minus infinity, since anything quieter has been raised to that
// same value.
QString HMeter::valueText() const
{
    // dBFS: the warnings and the transfer screen give levels in the same unit,
    // though as RMS, which the card's "Peak" caption tells apart.
    const QString number = peak_ > floorDb ? QString::number(peak_, 'f', 1) : QString::fromUtf8("−∞");
    return number + QStringLiteral(" dBFS");
}

// Cards get a layout of their own inside the outer one, so positions in column_ count cards alone
// and the empty text stays below them.
ChannelPanel::ChannelPanel(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(8);
    column_ = new QVBoxLayout;
    column_->setSpacing(8);
    outer->addLayout(column_);
    emptyLabel_ = new QLabel(this);
    emptyLabel_->setObjectName(QStringLiteral("emptyText"));
    emptyLabel_->setTextFormat(Qt::PlainText);
    emptyLabel_->setWordWrap(true);
    theme::setCaption(emptyLabel_);
    emptyLabel_->hide();
    outer->addWidget(emptyLabel_);
    outer->addStretch(1);
}

// Returns a card that is not yet in a layout, has no signals connected and lacks its button and
// caption texts; the callers see to these. Parts that were not asked for stay null, so test them
// before use. All widgets are children of the frame, and deleting it frees the whole card.
ChannelPanel::Card ChannelPanel::makeCard(const QString& name, const QString& detail, const QString& note,
                                          const QColor& color, QWidget* colorWidget, bool hasToggle,
                                          bool toggleState, bool hasMeter)
{
    Card card;
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("channelCard"));
    frame->setAttribute(Qt::WA_StyledBackground);
    // The selector names the frame, which keeps the background and the round corners off the
    // widgets inside it.
    frame->setStyleSheet(QStringLiteral("#channelCard { background: %1; border-radius: 12px; }")
                             .arg(fieldColor.name(QColor::HexRgb)));
    card.frame = frame;

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // A colour widget passed in moves to the frame and from then on is deleted with the card.
    if (colorWidget)
        colorWidget->setParent(frame);
    else
        colorWidget = new Dot(color, frame);
    row->addWidget(colorWidget, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    // The name on one line, cut to the card with the whole name in its tip.
    auto* title = new ElidedLabel(name, frame);
    title->setObjectName(QStringLiteral("channelName"));
    QFont bold = title->font();
    bold.setWeight(QFont::Bold);
    title->setFont(bold);
    texts->addWidget(title);
    if (!detail.isEmpty()) {
        QLabel* label = plainLabel(detail, frame);
        label->setObjectName(QStringLiteral("channelDetail"));
        theme::setCaption(label);
        texts->addWidget(label);
    }
    if (!note.isEmpty()) {
        QLabel* label = plainLabel(note, frame);
        label->setObjectName(QStringLiteral("channelNote"));
        theme::setCaption(label);
        theme::setAlert(label);
        texts->addWidget(label);
    }
    row->addLayout(texts, 1);

    if (hasToggle) {
        auto* toggle = new QPushButton(frame);
        toggle->setObjectName(QStringLiteral("showToggle"));
        theme::setPillRole(toggle);
        // Set before the callers connect toggled, so building a card does not announce a change of
        // visibility.
        toggle->setChecked(toggleState);
        toggle->setFocusPolicy(Qt::TabFocus);
        row->addWidget(toggle, 0, Qt::AlignVCenter);
        row->addWidget(new HelpButton(showHelpKey, frame), 0, Qt::AlignVCenter);
        card.showButton = toggle;
    }
    layout->addLayout(row);

    if (hasMeter) {
        auto* meterRow = new QHBoxLayout;
        meterRow->setSpacing(8);
        card.meterCaption = new QLabel(frame);
        card.meterCaption->setObjectName(QStringLiteral("meterCaption"));
        card.meterCaption->setTextFormat(Qt::PlainText);
        theme::setCaption(card.meterCaption);
        meterRow->addWidget(card.meterCaption, 0, Qt::AlignVCenter);
        card.meter = new HMeter(frame);
        meterRow->addWidget(card.meter, 1);
        layout->addLayout(meterRow);
    }
    return card;
}

// Replaces all channel cards, so pointers taken earlier from cards() are no longer valid after
// this call.
void ChannelPanel::setChannels(const QList<Channel>& channels)
{
    for (const Card& card : std::as_const(cards_))
        delete card.frame;
    cards_.clear();

    for (const Channel& ch : channels) {
        QWidget* colorWidget = nullptr;
        if (ch.colorChoosable) {
            auto* button = new ColorButton(ch.color, ch.colorAutomatic, true, this);
            const int input = ch.input;
            // The receiver rebuilds the cards, which deletes the button:
            // let the button's own signal return first.
            connect(button, &ColorButton::colorChosen, this, [this, input](QColor color) {
                // With the panel as context, the delayed call is dropped if the panel is gone by
                // then.
                QTimer::singleShot(0, this, [this, input, color] { emit colorChosen(input, color); });
            });
            colorWidget = button;
        }
        Card card = makeCard(ch.name, ch.detail, ch.note, ch.color, colorWidget, ch.showToggle, ch.shown, true);
        if (card.showButton) {
            const int input = ch.input;
            connect(card.showButton, &QPushButton::toggled, this,
                    [this, input](bool checked) { emit visibilityChanged(input, checked); });
        }
        // The channel cards stay above the average card.
        const int at = average_.frame ? column_->indexOf(average_.frame) : column_->count();
        // Inserting at the average card's place pushes it down by one: with it at 0, the first
        // channel takes 0 and the next takes 1, which keeps the list's order.
        column_->insertWidget(at, card.frame);
        cards_.append(card);
    }
    updateEmptyText();
    retranslate();
}

void ChannelPanel::setAverageCard(bool present, bool shown, const QColor& color)
{
    delete average_.frame;
    // Cleared even when no new card follows, since retranslate and setChannels go by these
    // pointers.
    average_ = Card();
    if (present) {
        average_ = makeCard(tr("Mic average"), tr("Average of all measurement mics"), QString(), color, nullptr,
                            true, shown, false);
        connect(average_.showButton, &QPushButton::toggled, this, &ChannelPanel::averageVisibilityChanged);
        column_->addWidget(average_.frame);
    }
    retranslate();
}

void ChannelPanel::setEmptyText(const QString& text)
{
    emptyLabel_->setText(text);
    updateEmptyText();
}

void ChannelPanel::updateEmptyText()
{
    // The average card does not count here: with no channels the text shows even beside it.
    emptyLabel_->setVisible(cards_.isEmpty() && !emptyLabel_->text().isEmpty());
}

void ChannelPanel::setLevel(int index, float peak, float /*rms*/, bool clipped)
{
    // With three cards, index 3 is ignored, so levels for a longer list than the one on show do
    // nothing.
    if (index < 0 || index >= cards_.size() || !cards_[index].meter)
        return;
    cards_[index].meter->setLevel(peak, clipped);
}

void ChannelPanel::resetLevels()
{
    for (const Card& card : std::as_const(cards_)) {
        if (card.meter)
            card.meter->reset();
    }
}

void ChannelPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ChannelPanel::retranslate()
{
    QList<Card> all = cards_;
    // The copies hold the same widget pointers, so the texts reach the real cards. An absent
    // average card has null pointers and is passed over.
    all.append(average_);
    for (const Card& card : std::as_const(all)) {
        if (card.meterCaption) {
            card.meterCaption->setText(tr("Peak"));
            card.meter->setToolTip(tr("The highest sample level of this input in dBFS. The warnings and the transfer "
                                      "screen give the RMS level, which is lower for the same sound."));
        }
        if (!card.showButton)
            continue;
        card.showButton->setText(tr("Show"));
        card.showButton->setToolTip(tr("Show this input in the graphs."));
    }
    // The average card's own texts follow the language too.
    if (average_.frame) {
        // The labels are found by the object names given in makeCard, so the names must match in
        // both places. Channel names and details come from the caller and are not touched here.
        if (auto* name = dynamic_cast<ElidedLabel*>(average_.frame->findChild<QLabel*>(QStringLiteral("channelName"))))
            name->setFullText(tr("Mic average"));
        if (auto* detail = average_.frame->findChild<QLabel*>(QStringLiteral("channelDetail")))
            detail->setText(tr("Average of all measurement mics"));
    }
}

} // namespace zv::app
