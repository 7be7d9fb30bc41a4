#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class QSplitter;
class QToolButton;
class QWidget;

namespace zv::app {

class GraphWindow;

// A graph of a screen by its fixed id ("rta.level", "transfer.phase", ...),
// with the GraphWindow that carries it (not owned).
struct GraphEntry {
    QString id;
    GraphWindow* window = nullptr;
};

// Graph ids, one per graph of a screen.
namespace graphid {
inline constexpr const char* rtaLevel = "rta.level";
inline constexpr const char* rtaReference = "rta.reference";
inline constexpr const char* rtaSpectrogram = "rta.spectrogram";
inline constexpr const char* transferMagnitude = "transfer.magnitude";
inline constexpr const char* transferPhase = "transfer.phase";
inline constexpr const char* transferCoherence = "transfer.coherence";
inline constexpr const char* transferImpulse = "transfer.impulse";
inline constexpr const char* transferRta = "transfer.rta";
inline constexpr const char* splMeters = "spl.meters";
inline constexpr const char* splGraphs = "spl.graphs";
} // namespace graphid

// Lets one graph leave its splitter and come back: detached into a window
// of its own, or borrowed into a host layout of the custom screen. While it
// is away a placeholder keeps its place, size and visibility.
class GraphWindow : public QObject {
    Q_OBJECT

public:
    GraphWindow(QWidget* graph, QSplitter* splitter);
    ~GraphWindow() override;

    void detach();
    void putBack();
    bool borrow(QWidget* host);
    void giveBack();
    void setTitle(const QString& title);
    void setGraphVisible(bool visible);
    QWidget* makeCornerWidget(QWidget* first, QWidget* second);
    void retranslate();

    QWidget* graph() const { return graph_; }
    bool isDetached() const { return !window_.isNull(); }
    bool isBorrowed() const { return borrowed_; }
    QToolButton* detachButton() const { return detachButton_; }
    QWidget* detachWindow() const { return window_; }

signals:
    void detachedChanged(bool detached);
    void placeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> graph_;
    QPointer<QSplitter> splitter_;
    QToolButton* detachButton_ = nullptr;
    QString title_;

    QPointer<QWidget> window_;
    QPointer<QWidget> placeholder_;
    QPointer<QLabel> placeholderLabel_;
    QPointer<QPushButton> putBackButton_;
    QList<int> detachSizes_;

    bool borrowed_ = false;
    QPointer<QWidget> borrowPlaceholder_;
    QList<int> borrowSizes_;
};

// A compact row of tool buttons: margins 0, spacing 4 plus 4 px between them.
QWidget* makeToolRow(QWidget* parent, const QList<QWidget*>& widgets);

// The painted monochrome tool icons, white and in the disabled colour, at
// device pixel ratios 1, 1.25, 1.5, 2 and 3. Kinds: 0/1 horizontal zoom
// in/out, 2/3 vertical zoom in/out, 4 whole range, 5 own window, 6 fit
// vertical, 7 full screen, 8 pause, 9 play; any other kind is transparent.
QIcon toolIcon(int kind);
QPixmap paintToolIcon(int kind, const QColor& color, double scale);

} // namespace zv::app
