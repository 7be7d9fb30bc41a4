#pragma once

#include <QColor>
#include <QWidget>

#include <limits>

namespace zv::app {

// A thin rounded bar of one level between two ends; painted by hand, no signals.
class LevelBar : public QWidget {
public:
    explicit LevelBar(QWidget* parent = nullptr);

    void setLevel(double value, double low, double high, const QColor& color);

    double value = std::numeric_limits<double>::quiet_NaN(); // dB; NaN: none
    double low = 30.0;   // dB at the empty end
    double high = 130.0; // dB at the full end
    QColor color;        // fill

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zv::app
