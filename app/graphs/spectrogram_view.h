#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

namespace zv::app {

class GraphZoom;

// The recent history of one spectrum as a scrolling picture: the newest
// spectrum is the bottom row, frequency runs along a logarithmic axis.
class SpectrogramView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 1024;

    explicit SpectrogramView(QWidget* parent = nullptr);

    void addSpectrum(const std::vector<float>& db, double binHz);
    void clear();
    void setFrequencyRange(double lo, double hi);
    void setLevelRange(float lo, float hi);
    void setTitle(const QString& title);
    void setUnit(const QString& unit);
    void setCornerWidget(QWidget* corner);
    void setFrequencyView(double lo, double hi);
    void setTimeLabel(const QString& label);

    GraphZoom* zoom() const { return zoom_; }
    const QImage& history() const { return image_; }
    const QList<QRgb>& colorTable() const { return colors_; }
    const std::vector<std::pair<int, int>>& columnMap() const { return columns_; }
    float levelLow() const { return levelLow_; }
    float levelHigh() const { return levelHigh_; }
    double minHz() const { return minHz_; }
    double maxHz() const { return maxHz_; }

    QRect plotRect() const;
    QRect colorBarRect() const;
    // Whether the colour bar caption fits beside the title.
    bool captionShown() const;
    // Where the caption is drawn, left of the bar and of its level labels.
    QRect captionRect() const;
    // The left end of the level labels under the colour bar.
    int levelLabelsLeft() const;

    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int titleHeight() const;
    QFont boldFont() const;
    QFont smallFont() const;
    void placeCorner();
    void buildColumns(size_t bins, double binHz);
    QString captionText() const;

    QImage image_;
    QList<QRgb> colors_;
    std::vector<std::pair<int, int>> columns_;
    size_t cachedBins_ = 0;
    double cachedBinHz_ = 0;
    QString timeLabel_;
    QString unit_ = QStringLiteral("dBFS");
    float levelLow_ = -120;
    float levelHigh_ = 0;
    double minHz_ = 20;
    double maxHz_ = 20000;
    QString title_;
    QPointer<QWidget> corner_;
    GraphZoom* zoom_ = nullptr;
};

} // namespace zv::app
