#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <limits>

namespace zv::app {

// The painted table at the top of the transfer screen: per microphone its
// levels and delay, and its values at the frequency pointed at. It only
// paints what the screen hands it.
class TransferReadout : public QWidget {
    Q_OBJECT

public:
    struct Row {
        QString name;
        QColor color;
        double micLevelDb = -200;       // dBFS; below -120 shows as a dash
        double referenceLevelDb = -200; // dBFS, the same in every row
        QString delayText;              // prepared by the screen
        double magnitudeDb = std::numeric_limits<double>::quiet_NaN();
        double phaseDeg = std::numeric_limits<double>::quiet_NaN();
        double coherence = std::numeric_limits<double>::quiet_NaN(); // 0..1
    };

    explicit TransferReadout(QWidget* parent = nullptr);
    ~TransferReadout() override;

    void setRows(const QList<Row>& rows);
    // NaN: nothing pointed at.
    void setFrequency(double hz);

    const QList<Row>& shownRows() const { return rows; }
    double frequency() const { return frequencyHz; }

    // The frequency as the read-out writes it ("63.2 Hz", "1.00 kHz").
    static QString frequencyText(double hz);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QList<Row> rows;
    double frequencyHz = std::numeric_limits<double>::quiet_NaN();
};

} // namespace zv::app
