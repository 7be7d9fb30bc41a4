#include "app/soundlevel/meter_tile.h"

#include "app/graphs/help_button.h"
#include "app/shell/names.h"
#include "app/shell/theme.h"
#include "app/soundlevel/label_slot.h"
#include "app/soundlevel/level_bar.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace zv::app {

namespace {

QPushButton* makePill(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    theme::setPillRole(b);
    b->setProperty("compact", true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

namespace {

// The same text but for digits in the same places.
bool onlyDigitsDiffer(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && !(a[i].isDigit() && b[i].isDigit()))
            return false;
    return true;
}

// Screen readers read it as the rich-text label it replaces: its plain text,
// as static text.
class CompactLineAccessible : public QAccessibleWidget {
public:
    explicit CompactLineAccessible(CompactLine* line)
        : QAccessibleWidget(line, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            QTextDocument plain;
            plain.setHtml(static_cast<const CompactLine*>(widget())->text());
            return plain.toPlainText();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* compactLineAccessible(const QString&, QObject* object)
{
    if (auto* line = dynamic_cast<CompactLine*>(object))
        return new CompactLineAccessible(line);
    return nullptr;
}

} // namespace

CompactLine::CompactLine(QWidget* parent)
    : QWidget(parent)
{
    static const bool accessible = (QAccessible::installFactory(compactLineAccessible), true);
    Q_UNUSED(accessible);
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::Label));
    document.setUndoRedoEnabled(false);
    QTextOption option = document.defaultTextOption();
    option.setAlignment(Qt::AlignLeft);
    option.setWrapMode(QTextOption::ManualWrap);
    document.setDefaultTextOption(option);
    document.setDocumentMargin(0); // kept through setHtml, which makes a new root frame
    remeasure();
}

void CompactLine::setText(const QString& richText)
{
    if (richText == html)
        return;
    // Measured against the text last laid out: a tile out of view is not
    // painted, and its line may wait through many readings.
    const bool sameSize = hint.isValid() && onlyDigitsDiffer(measuredHtml, richText);
    html = richText;
    dirty = true;
    if (!sameSize)
        remeasure();
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void CompactLine::setWordWrap(bool on)
{
    if (on == wrap)
        return;
    wrap = on;
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(on ? QTextOption::WordWrap : QTextOption::ManualWrap);
    document.setDefaultTextOption(option);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(on);
    setSizePolicy(policy);
    hint = QSize();
    remeasure();
    update();
}

void CompactLine::populate() const
{
    if (!dirty)
        return;
    dirty = false;
    // A new reading at every refresh: parsing the rich text again costs
    // many times laying it out.
    if (documentFont == font() && replaceReadings()) {
        measuredHtml = html;
        return;
    }
    document.setDefaultFont(font());
    document.setHtml(html);
    documentFont = font();
    measuredHtml = html;
    mapReadings();
}

namespace {

// The characters a reading is written with.
bool isReadingChar(QChar c)
{
    return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('+')
        || c == QLatin1Char(':') || c == QChar(0x2014) || c == QChar(0x2212);
}

} // namespace

void CompactLine::mapReadings() const
{
    readingPlaces.clear();
    const QString& h = measuredHtml;
    // Markup whose text is not shown as written keeps the text parsed whole.
    for (const char* odd : {"<!--", "<style", "<head", "<title", "<script"})
        if (h.contains(QLatin1String(odd), Qt::CaseInsensitive))
            return;
    std::vector<int> places(std::size_t(h.size()), -1);
    std::vector<int> shown; // indices of the reading characters of the shown text, in order
    bool inTag = false;
    for (qsizetype i = 0; i < h.size(); ++i) {
        const QChar c = h[i];
        if (inTag) {
            inTag = c != QLatin1Char('>');
        } else if (c == QLatin1Char('<')) {
            inTag = true;
        } else if (c == QLatin1Char('&')) {
            const qsizetype end = h.indexOf(QLatin1Char(';'), i);
            if (end < 0)
                return;
            // An entity is a character of its own; one that stands for a
            // reading character shows up below as one more than counted here.
            i = end;
        } else if (isReadingChar(c)) {
            shown.push_back(int(i));
        }
    }
    // The document's text holds the same reading characters in the same
    // order, one per place.
    const QString plain = document.toPlainText();
    std::size_t k = 0;
    for (qsizetype pos = 0; pos < plain.size(); ++pos) {
        if (!isReadingChar(plain[pos]))
            continue;
        if (k >= shown.size() || h[shown[k]] != plain[pos])
            return;
        places[std::size_t(shown[k++])] = int(pos);
    }
    if (k != shown.size())
        return;
    readingPlaces = std::move(places);
}

bool CompactLine::replaceReadings() const
{
    const QString& old = measuredHtml;
    if (readingPlaces.size() != std::size_t(old.size()) || old.isEmpty())
        return false;
    auto placeOf = [this](qsizetype i) { return readingPlaces[std::size_t(i)]; };
    QTextCursor cursor(&document);
    if (html.size() == old.size()) {
        // Characters of readings changed in their places (digits mostly).
        std::vector<std::pair<int, QChar>> changes;
        for (qsizetype i = 0; i < html.size(); ++i) {
            if (html[i] == old[i])
                continue;
            if (placeOf(i) < 0 || !isReadingChar(html[i]))
                return false;
            changes.push_back({placeOf(i), html[i]});
        }
        cursor.beginEditBlock();
        for (const auto& [pos, c] : changes) {
            cursor.setPosition(pos + 1);
            const QTextCharFormat format = cursor.charFormat(); // the replaced character's
            cursor.setPosition(pos);
            cursor.setPosition(pos + 1, QTextCursor::KeepAnchor);
            cursor.insertText(QString(c), format);
        }
        cursor.endEditBlock();
        return true;
    }
    // One reading longer or shorter: the characters that differ, between
    // what both texts begin and end with, are all of one reading in the
    // text shown last and of readings in the new one.
    qsizetype begin = 0;
    while (begin < old.size() && begin < html.size() && old[begin] == html[begin])
        ++begin;
    qsizetype tail = 0;
    while (tail < old.size() - begin && tail < html.size() - begin && old[old.size() - 1 - tail] == html[html.size() - 1 - tail])
        ++tail;
    qsizetype oldEnd = old.size() - tail, newEnd = html.size() - tail;
    if (begin == oldEnd || begin == newEnd) { // only added or only taken away: the character before too
        if (begin == 0 || placeOf(begin - 1) < 0)
            return false;
        --begin;
    }
    for (qsizetype i = begin; i < oldEnd; ++i)
        if (placeOf(i) < 0 || placeOf(i) != placeOf(begin) + (i - begin))
            return false;
    for (qsizetype i = begin; i < newEnd; ++i)
        if (!isReadingChar(html[i]))
            return false;
    const int from = placeOf(begin), to = placeOf(oldEnd - 1) + 1;
    cursor.setPosition(from + 1);
    const QTextCharFormat format = cursor.charFormat(); // the reading's, one format for all of it
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.insertText(html.mid(begin, newEnd - begin), format);
    // The places after it moved; found anew, which also checks the document
    // holds the new text's readings.
    measuredHtml = html;
    mapReadings();
    return true;
}

QSize CompactLine::sizeForWidth(int width) const
{
    populate();
    const QMargins m = contentsMargins();
    // Each new text width lays the document out again.
    auto setTextWidth = [this](qreal w) {
        if (document.textWidth() != w)
            document.setTextWidth(w);
    };
    if (!wrap)
        setTextWidth(-1);
    else if (width < 0)
        document.adjustSize();
    else
        setTextWidth(std::max(std::max(width, minimumWidth()) - m.left() - m.right(), 0));
    const QSizeF size = document.size();
    return QSize(int(std::ceil(size.width())) + m.left() + m.right(), int(std::ceil(size.height())) + m.top() + m.bottom())
        .expandedTo(minimumSize());
}

void CompactLine::measureHints() const
{
    hint = sizeForWidth(-1);
    minimumHint = hint;
    if (wrap) // as wide as the longest word, as high as one line
        minimumHint = QSize(sizeForWidth(0).width(), std::min(sizeForWidth(QWIDGETSIZE_MAX).height(), hint.height()));
}

void CompactLine::remeasure()
{
    const QSize oldHint = hint;
    const QSize oldMinimum = minimumHint;
    measureHints();
    bool same = oldHint.isValid() && hint == oldHint && minimumHint == oldMinimum && !heightsLost;
    for (qsizetype k = 0; same && k < heights.size(); ++k)
        same = sizeForWidth(heights[k].first).height() == heights[k].second;
    if (!same) {
        heights.clear();
        heightsLost = false;
        updateGeometry();
    }
}

QSize CompactLine::sizeHint() const
{
    ensurePolished();
    if (!hint.isValid())
        measureHints();
    return hint;
}

QSize CompactLine::minimumSizeHint() const
{
    sizeHint();
    return minimumHint;
}

bool CompactLine::hasHeightForWidth() const
{
    return wrap;
}

int CompactLine::heightForWidth(int width) const
{
    if (!wrap)
        return sizeForWidth(width).height();
    for (const auto& [w, h] : heights)
        if (w == width)
            return h;
    const int h = sizeForWidth(width).height();
    if (heights.size() >= 8) {
        heights.removeFirst();
        heightsLost = true;
    }
    heights.append({width, h});
    return h;
}

bool CompactLine::event(QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::FontChange || t == QEvent::StyleChange || t == QEvent::ContentsRectChange || t == QEvent::Polish) {
        dirty = true;
        hint = QSize();
        remeasure();
    }
    return QWidget::event(event);
}

void CompactLine::paintEvent(QPaintEvent*)
{
    // Laid out as drawn: at no width, or wrapped at the width of the widget.
    bool moved = false;
    if (wrap) {
        const int h = sizeForWidth(width()).height();
        for (const auto& [w, given] : heights)
            moved = moved || (w == width() && given != h);
    } else {
        moved = sizeForWidth(-1) != hint;
    }
    if (moved) {
        remeasure();
        if (wrap)
            sizeForWidth(width());
    }
    QPainter p(this);
    QRectF r = contentsRect();
    r.translate(0, std::max((r.height() - document.size().height()) / 2, 0.0));
    const QRect at = r.toAlignedRect();
    p.translate(at.topLeft());
    p.setClipRect(QRect(QPoint(0, 0), at.size()));
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    if (foregroundRole() != QPalette::Text && isEnabled())
        context.palette.setColor(QPalette::Text, context.palette.color(foregroundRole()));
    document.documentLayout()->draw(&p, context);
}

int readingHelpKey(const zv::analysis::MeterQuery& q)
{
    switch (q.quantity) {
    case zv::analysis::Fast: return 35;
    case zv::analysis::Slow: return 36;
    case zv::analysis::Leq: return q.leqSeconds > 0 ? 38 : 37;
    case zv::analysis::Max:
    case zv::analysis::Min: return 39;
    case zv::analysis::Peak: return 40;
    default: return 35;
    }
}

MeterTile::MeterTile(QWidget* parent)
    : QFrame(parent)
{
    theme::setCard(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    openPart = new QWidget(this);
    compactLabel = new CompactLine(this);
    compactLabel->setContentsMargins(12, 6, 12, 6);
    compactLabel->hide();
    outer->addWidget(openPart);
    outer->addWidget(compactLabel);

    auto* v = new QVBoxLayout(openPart);
    v->setContentsMargins(14, 8, 10, 8);
    v->setSpacing(0);

    auto* title = new QHBoxLayout;
    titleLabel = new QLabel(openPart);
    titleLabel->setTextFormat(Qt::RichText);
    editButton = new QPushButton(openPart);
    theme::setSecondaryRole(editButton);
    title->addWidget(titleLabel, 1);
    title->addWidget(editButton);
    title->addWidget(new HelpButton(65, openPart), 0, Qt::AlignVCenter);
    v->addLayout(title);
    v->addSpacing(4);

    auto* symbolRow = new QHBoxLayout;
    symbolLabel = new QLabel(openPart);
    symbolLabel->setTextFormat(Qt::RichText);
    readingHelp = new HelpButton(35, openPart);
    symbolRow->addWidget(symbolLabel, 0, Qt::AlignVCenter);
    symbolRow->addSpacing(6);
    symbolRow->addWidget(readingHelp, 0, Qt::AlignVCenter);
    symbolRow->addStretch(1);
    v->addLayout(symbolRow);

    descriptionLabel = new QLabel(openPart);
    descriptionLabel->setWordWrap(true);
    theme::setCaption(descriptionLabel);
    v->addWidget(descriptionLabel);

    auto* valueRow = new QHBoxLayout;
    valueLabel = new QLabel(QStringLiteral("—"), openPart);
    unitLabel = new QLabel(openPart);
    theme::setCaption(unitLabel);
    maxLabel = new QLabel(openPart);
    QFont mf = maxLabel->font();
    mf.setPointSizeF(mf.pointSizeF() * 1.15);
    mf.setWeight(QFont::Bold);
    maxLabel->setFont(mf);
    // The readings sit in slots of their own: a new one lays out nothing.
    valueRow->addWidget(new LabelSlot(valueLabel, openPart));
    valueRow->addSpacing(6);
    valueRow->addWidget(unitLabel, 0, Qt::AlignBottom);
    valueRow->addStretch(1);
    valueRow->addWidget(new LabelSlot(maxLabel, openPart), 0, Qt::AlignBottom);
    v->addLayout(valueRow);

    compareLabel = new QLabel(openPart);
    compareLabel->setTextFormat(Qt::RichText);
    compareLabel->hide();
    v->addWidget(new LabelSlot(compareLabel, openPart));

    v->addSpacing(2);
    levelBar = new LevelBar(openPart);
    v->addWidget(levelBar);
    v->addSpacing(6);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    for (const char* w : {"A", "C", "Z"}) {
        weightingButtons.append(makePill(QString::fromLatin1(w), openPart));
        buttons->addWidget(weightingButtons.last());
    }
    buttons->addSpacing(10);
    for (int i = 0; i < 3; ++i) {
        quantityButtons.append(makePill(QString(), openPart));
        buttons->addWidget(quantityButtons.last());
    }
    buttons->addStretch(1);
    v->addLayout(buttons);

    auto* captionRow = new QHBoxLayout;
    captionLabel = new QLabel(openPart);
    theme::setCaption(captionLabel);
    alertLabel = new QLabel(openPart);
    theme::setAlert(alertLabel);
    captionRow->addWidget(new LabelSlot(captionLabel, openPart), 1);
    captionRow->addWidget(alertLabel);
    v->addLayout(captionRow);

    levelBar->setLevel(std::numeric_limits<double>::quiet_NaN(), 30.0, 130.0, QColor());
}

MeterTile::~MeterTile() = default;

void MeterTile::setMeter(const SplPanel::Meter& meter, const QString& name, const QColor& c)
{
    inputName = name;
    openWidth = meter.large ? 440 : 220;
    // The name cut to the tile's title row (beside Edit and help), the whole
    // name in the tips; the row stays left to right (a mark at its start) and
    // an Arabic or Hebrew name in it still reads right to left.
    QFont titleFont = titleLabel->font();
    titleFont.setBold(true);  // measured as drawn at its widest
    const QFontMetrics fm(titleFont);
    const int room = openWidth - 24 - editButton->sizeHint().width() - 40 - fm.horizontalAdvance(QStringLiteral("● "));
    titleLabel->setText(QStringLiteral("&lrm;<span style=\"color:%1\">●</span>&nbsp;%2")
                            .arg(c.name(), names::elided(name, fm, std::max(40, room)).toHtmlEscaped()));
    const QString tip = Qt::convertFromPlainText(name, Qt::WhiteSpaceNormal);
    titleLabel->setToolTip(tip);
    compactLabel->setToolTip(tip);
    query = meter.query;
    const double pt = font().pointSizeF();
    symbolLabel->setText(meterSymbolHtml(query, pt * (meter.large ? 1.9 : 1.6), c));
    descriptionLabel->setText(meterDescription(query));
    readingHelp->setKey(readingHelpKey(query));
    QFont vf = valueLabel->font();
    vf.setPointSizeF(pt * (meter.large ? 3.2 : 2.3));
    vf.setWeight(QFont::Bold);
    valueLabel->setFont(vf);
    LabelSlot::of(valueLabel)->labelChanged();
    setMinimumWidth(compactLabel->isHidden() ? openWidth : 0);
    static constexpr int kWeightings[3] = {1, 2, 0};
    static constexpr int kQuantities[3] = {0, 1, 3};
    for (int i = 0; i < 3; ++i) {
        weightingButtons[i]->setChecked(kWeightings[i] == query.weighting);
        quantityButtons[i]->setChecked(kQuantities[i] == query.quantity);
    }
    color = c;
    updateCompactLine();
}

void MeterTile::retranslate()
{
    quantityButtons[0]->setText(QCoreApplication::translate("zv::app::SplPanel", "Fast"));
    quantityButtons[1]->setText(QCoreApplication::translate("zv::app::SplPanel", "Slow"));
    quantityButtons[2]->setText(QStringLiteral("Leq"));
    for (QPushButton* b : quantityButtons)
        b->setToolTip(QCoreApplication::translate("zv::app::SplPanel", "What this meter shows: Fast or Slow time weighting, or Leq"));
    for (QPushButton* b : weightingButtons)
        b->setToolTip(QCoreApplication::translate("zv::app::SplPanel", "Frequency weighting of this meter"));
    for (QPushButton* b : weightingButtons + quantityButtons)
        theme::fitButtonWidth(b, 24);
}

void MeterTile::updateCompactLine()
{
    if (compactLabel->isHidden())
        return;
    const double x = font().pointSizeF();
    const QString muted = QString::fromLatin1(theme::color::muted);
    if (compactNameOf != inputName || compactName.isNull() || compactNameFont != compactLabel->font()) {
        compactName = names::elided(inputName, compactLabel->fontMetrics(), names::kMaxLineWidth).toHtmlEscaped();
        compactNameOf = inputName;
        compactNameFont = compactLabel->font();
    }
    // The head up to the reading changes only with the meter, the name and
    // the font; made once for them, not at every refresh.
    if (compactHeadOf.color != color || compactHeadOf.name != compactName || compactHeadOf.quantity != query.quantity
        || compactHeadOf.weighting != query.weighting || compactHeadOf.leqSeconds != query.leqSeconds
        || compactHeadOf.points != x || compactHead.isNull()) {
        // Left to right from a mark at its start, whatever the name's script.
        compactHead = QStringLiteral("&lrm;<span style=\"color:%1\">●</span>&nbsp;%2&nbsp;&nbsp; %3&nbsp;&nbsp;"
                                     "<span style=\"font-size:%4pt; font-weight:700;\">")
                          .arg(color.name(), compactName, meterSymbolHtml(query, x * 1.25, color), QString::number(x * 1.9, 'f', 1));
        compactHeadOf = {color, compactName, query.quantity, query.weighting, query.leqSeconds, x};
    }
    QString text = compactHead + valueLabel->text().toHtmlEscaped() + QStringLiteral("</span>&nbsp;<span style=\"color:")
                   + muted + QStringLiteral(";\">") + unitLabel->text().toHtmlEscaped() + QStringLiteral("</span>");
    if (!maxLabel->text().isEmpty())
        text += QStringLiteral("&nbsp;&nbsp;&nbsp;<span style=\"color:%1;\">%2</span>").arg(muted, maxLabel->text().toHtmlEscaped());
    if (!compareLabel->text().isEmpty())
        text += QStringLiteral("&nbsp;&nbsp;&nbsp;") + compareLabel->text();
    if (!alertLabel->text().isEmpty())
        text += QStringLiteral("&nbsp;&nbsp;<span style=\"color:%1; font-weight:600;\">%2</span>")
                    .arg(QStringLiteral("#ff5c6c"), alertLabel->text().toHtmlEscaped());
    if (compactLabel->text() != text) {
        compactLabel->setText(text);
        // A longer reading ("Max -40.6" after "Max —") needs a wider cell.
        if (text.size() > compactLength) {
            compactLength = int(text.size());
            compactGrew = true;
        }
    }
}

} // namespace zv::app
