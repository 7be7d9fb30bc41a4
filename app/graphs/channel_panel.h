#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zv::app {

// A horizontal peak meter from -60 dB to 0 dB: the bar rises at once and
// falls at 26 dB/s, a peak mark holds 1500 ms, the clip dot stays red 2 s.
class HMeter : public QWidget {
    Q_OBJECT

public:
    explicit HMeter(QWidget* parent = nullptr);

    // peak: linear peak magnitude of the last block (full scale 1.0).
    void setLevel(float peak, bool clipped);
    void reset();

    float level() const { return level_; }
    float peak() const { return peak_; }
    bool clipLit() const { return now() < clipUntilMs_; }
    // The number beside the bar: the held peak in dBFS.
    QString valueText() const;

    // Replaces the meter's clock (milliseconds); for driving it in tests.
    void setTimeSource(std::function<qint64()> source) { timeSource_ = std::move(source); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 now() const { return timeSource_ ? timeSource_() : clock_.elapsed(); }

    float level_ = -60.0f;
    float peak_ = -60.0f;
    qint64 holdUntilMs_ = 0;
    qint64 clipUntilMs_ = 0;
    qint64 lastUpdateMs_ = 0;
    QElapsedTimer clock_;
    std::function<qint64()> timeSource_;
};

// The column of input cards: colour, name, use, an optional warning, the
// "Show" toggle with its help and a level meter per input.
class ChannelPanel : public QWidget {
    Q_OBJECT

public:
    struct Channel {
        int input = 0;
        QString name;
        QString detail;
        QString note;
        QColor color;
        bool colorChoosable = false;
        bool colorAutomatic = true;
        bool showToggle = true;
        bool shown = true;
    };

    struct Card {
        QWidget* frame = nullptr;
        QPushButton* showButton = nullptr;
        HMeter* meter = nullptr;
        QLabel* meterCaption = nullptr; // says the meter shows the peak
    };

    explicit ChannelPanel(QWidget* parent = nullptr);

    void setChannels(const QList<Channel>& channels);
    void setAverageCard(bool present, bool shown, const QColor& color);
    void setEmptyText(const QString& text);
    // index: position in the list given to setChannels, not the input number.
    void setLevel(int index, float peak, float rms, bool clipped);
    void resetLevels();

    const QList<Card>& cards() const { return cards_; }
    const Card& averageCard() const { return average_; }

signals:
    void visibilityChanged(int input, bool visible);
    void colorChosen(int input, QColor color);
    void averageVisibilityChanged(bool visible);

protected:
    void changeEvent(QEvent* event) override;

private:
    Card makeCard(const QString& name, const QString& detail, const QString& note, const QColor& color,
                  QWidget* colorWidget, bool hasToggle, bool toggleState, bool hasMeter);
    void retranslate();
    void updateEmptyText();

    QVBoxLayout* column_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
    QList<Card> cards_;
    Card average_;
};

} // namespace zv::app
