// Draws the input cards, a help bubble, the tool icons and a detached graph
// window into PNG files, to look at them by eye. Usage:
//   make_pictures <output folder> [en|ja]
#include "app/graphs/channel_panel.h"
#include "app/graphs/color_button.h"
#include "app/graphs/graph_window.h"
#include "app/graphs/help_button.h"
#include "app/shell/language.h"
#include "app/shell/theme.h"
#include "picture_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QDir>
#include <QLabel>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

using namespace zv::app;
using zv::pictures::save;
using zv::pictures::settle;

namespace {

// A stand-in graph: a card with a title and a curve.
class FakeGraph : public QFrame {
public:
    // The stretch under the title takes up the spare height, which keeps the title at the top and
    // leaves room for the curve.
    explicit FakeGraph(const QString& title)
    {
        theme::setCard(this);
        setMinimumSize(300, 120);
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(title, this);
        theme::setSectionTitle(label);
        layout->addWidget(label);
        layout->addStretch(1);
    }

protected:
    // The base class paints first, so that the frame lies under the curve and does not cover it.
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(theme::seriesColor(0), 2));
        QPainterPath path(QPointF(20, height() * 0.7));
        // The curve keeps 20 pixels from both sides and swings between 0.40 and 0.70 of the
        // height, for example from 80 to 140 in a widget 200 high. The sizes are read at each
        // paint, so it follows the widget when the splitter or a window of its own resizes it.
        for (int x = 20; x < width() - 20; x += 4)
            path.lineTo(x, height() * (0.55 + 0.15 * std::sin(x / 37.0)));
        p.drawPath(path);
    }
};

bool drawCards(const QString& dir)
{
    QWidget host;
    host.setObjectName(QStringLiteral("host"));
    // The id selector keeps the colour on host itself; a rule without a selector would reach the
    // child widgets too.
    host.setStyleSheet(QStringLiteral("#host { background: #1c202a; }"));
    host.setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* panel = new ChannelPanel(&host);
    layout->addWidget(panel);

    QList<ChannelPanel::Channel> channels;
    ChannelPanel::Channel a;
    a.input = 0;
    a.name = QStringLiteral("Reference (In 1)");
    a.detail = QStringLiteral("Reference");
    a.color = theme::seriesColor(0);
    // The three channels differ on purpose: this one has no toggle, the second can change its
    // colour, and the third has a note, is switched off and carries markup in its name.
    a.showToggle = false;
    channels.append(a);
    ChannelPanel::Channel b;
    b.input = 1;
    b.name = QStringLiteral("Mic L (In 2)");
    b.detail = QStringLiteral("Measurement mic · Lab mic 1");
    b.color = theme::seriesColor(1);
    b.colorChoosable = true;
    channels.append(b);
    ChannelPanel::Channel c;
    c.input = 2;
    // If the name were taken as rich text, the tags would vanish from the picture and the letters
    // turn bold.
    c.name = QStringLiteral("<b>Mic R</b> (In 3)");
    c.detail = QStringLiteral("Measurement mic");
    c.note = QStringLiteral("Calibrated 14 months ago: calibrate again.");
    c.color = theme::seriesColor(2);
    c.colorChoosable = true;
    c.shown = false;
    channels.append(c);
    panel->setChannels(channels);
    panel->setAverageCard(true, true, QColor(0xe2, 0xe6, 0xee));
    // Levels: quiet, a healthy peak range, and a clipping input.
    panel->setLevel(0, 0.02f, 0.0f, false);
    panel->setLevel(1, 0.25f, 0.0f, false);
    panel->setLevel(2, 1.0f, 0.0f, true);
    host.setFixedWidth(320);
    host.show();
    settle();
    // Wrapped text makes the height depend on the width, so the height is asked for at the fixed
    // width of 320, once the first settle() has laid the cards out. The second settle() lets the
    // new size take effect before the grab.
    host.resize(320, host.layout()->totalHeightForWidth(320));
    settle();
    return save(host.grab(), dir + QStringLiteral("/cards.png"));
}

// The key chooses the help text and goes into the file name, so the two calls in main() leave two
// bubble pictures. The picture of the row has one name for both, and the later call replaces it.
bool drawBubble(const QString& dir, int key)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("Order of the graphs"), &window);
    auto* help = new HelpButton(key, &window);
    layout->addWidget(helpRow(&window, label, help));
    window.move(40, 40);
    window.show();
    settle();
    help->click();
    settle();
    // The click returns while the bubble is still open, so it can be looked up right here, without
    // the timer that drawColorMenu() needs.
    QWidget* bubble = QApplication::activePopupWidget();
    if (!bubble) {
        std::fprintf(stderr, "the help bubble did not open\n");
        return false;
    }
    // The bubble has a transparent window: grab it over the window colour.
    QPixmap shot(bubble->size());
    shot.fill(QColor(0x14, 0x17, 0x1f));
    // With DrawChildren alone, render() leaves out the bubble's own window background, so the
    // colour filled in above stays visible around it.
    bubble->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    const bool ok = save(shot, dir + QStringLiteral("/bubble-%1.png").arg(key))
                    && save(window.grab(), dir + QStringLiteral("/help-row.png"));
    // Closed after both pictures are taken, so that the next call does not find this bubble as the
    // active popup.
    bubble->close();
    return ok;
}

// The style roles and the fields with their images, on a window.
bool drawControls(const QString& dir)
{
    QWidget window;
    window.setObjectName(QStringLiteral("host"));
    window.setStyleSheet(QStringLiteral("#host { background: #14171f; }"));
    window.setAttribute(Qt::WA_StyledBackground);
    auto* grid = new QVBoxLayout(&window);
    auto* card = new QFrame(&window);
    theme::setCard(card);
    auto* cardLayout = new QVBoxLayout(card);
    auto* title = new QLabel(QStringLiteral("Section title"), card);
    theme::setSectionTitle(title);
    auto* caption = new QLabel(QStringLiteral("A caption under it"), card);
    theme::setCaption(caption);
    auto* alert = new QLabel(QStringLiteral("An alert line"), card);
    theme::setAlert(alert);
    cardLayout->addWidget(title);
    cardLayout->addWidget(caption);
    cardLayout->addWidget(alert);
    grid->addWidget(card);

    auto* buttons = new QHBoxLayout;
    auto* primary = new QPushButton(QString::fromUtf8("▶ Measure"), &window);
    theme::setPrimaryRole(primary);
    auto* running = new QPushButton(QString::fromUtf8("■ Stop"), &window);
    theme::setPrimaryRole(running);
    // setChecked() has no effect on a button that is not checkable, so this line has to come
    // first. The checked state gives the running look of the same role that the button before it
    // shows at rest.
    running->setCheckable(true);
    running->setChecked(true);
    auto* secondary = new QPushButton(QStringLiteral("Secondary"), &window);
    theme::setSecondaryRole(secondary);
    auto* pill = new QPushButton(QStringLiteral("Pill"), &window);
    theme::setPillRole(pill);
    pill->setChecked(true);
    buttons->addWidget(primary);
    buttons->addWidget(running);
    buttons->addWidget(secondary);
    buttons->addWidget(pill);
    grid->addLayout(buttons);

    auto* fields = new QHBoxLayout;
    auto* combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("1/6 octave"), QStringLiteral("1/12 octave")});
    // Called after the items are added, so that their texts can count towards the width.
    theme::fitComboWidth(combo);
    auto* spin = new QSpinBox(&window);
    spin->setValue(42);
    auto* check = new QCheckBox(QStringLiteral("Checked"), &window);
    check->setChecked(true);
    auto* radio = new QRadioButton(QStringLiteral("Radio"), &window);
    radio->setChecked(true);
    auto* disabled = new QPushButton(QStringLiteral("Disabled"), &window);
    disabled->setEnabled(false);
    fields->addWidget(combo);
    fields->addWidget(spin);
    fields->addWidget(check);
    fields->addWidget(radio);
    fields->addWidget(disabled);
    grid->addLayout(fields);
    window.show();
    settle();
    return save(window.grab(), dir + QStringLiteral("/controls.png"));
}

// Opens the menu of a colour button and grabs it from a timer, because the menu holds up the code
// that opened it.
bool drawColorMenu(const QString& dir)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* button = new ColorButton(theme::seriesColor(4), false, true, &window);
    layout->addWidget(button);
    window.move(40, 40);
    window.show();
    settle();
    bool ok = false;
    // The window is the timer's context object: if it were destroyed first, the lambda would not
    // run and could not touch the local variables it refers to.
    QTimer::singleShot(100, &window, [&] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            ok = save(menu->grab(), dir + QStringLiteral("/colour-menu.png"));
            menu->close();
        }
    });
    // Returns when the lambda has closed the menu. ok is still false if no popup was found or the
    // picture could not be saved, and the message below covers both.
    button->showMenu();
    if (!ok)
        std::fprintf(stderr, "the colour menu did not open\n");
    return ok;
}

// Makes two pictures: a sheet of the icons painted at several pixel ratios, and a row of real
// buttons that carry them.
bool drawIcons(const QString& dir)
{
    // Rows: each device pixel ratio, white then disabled; columns: kinds.
    const QList<double> ratios = {1.0, 1.25, 1.5, 2.0, 3.0};
    const int cell = 80;
    // Eleven columns are one for the labels and ten for kinds 0 to 9. Five ratios with two states
    // each make ten rows of 60 pixels, plus 10 pixels above and below: 880 by 620 in all.
    QPixmap sheet(11 * cell, int(ratios.size()) * 2 * 60 + 20);
    sheet.fill(QColor(0x25, 0x29, 0x35));
    QPainter p(&sheet);
    p.setPen(Qt::white);
    int row = 0;
    for (double dpr : ratios) {
        for (int disabled = 0; disabled < 2; ++disabled) {
            const int y = 10 + row * 60;
            // The labels read "1x" and "1x off", then "1.25x" and "1.25x off", and so on down the
            // sheet.
            p.drawText(QRect(4, y, cell - 8, 54), Qt::AlignVCenter, QStringLiteral("%1x%2").arg(dpr).arg(disabled ? " off" : ""));
            for (int kind = 0; kind <= 9; ++kind) {
                const QColor color = disabled ? QColor(91, 98, 117) : QColor(Qt::white);
                QPixmap icon = paintToolIcon(kind, color, dpr);
                icon.setDevicePixelRatio(1.0); // draw its device pixels one to one
                // Kind 0 goes to the second column, since the first holds the label; the last,
                // kind 9, starts at x = 804.
                p.drawPixmap(cell * (kind + 1) + 4, y, icon);
            }
            // Counts across both loops, so the normal and the disabled row of one ratio lie next
            // to each other.
            ++row;
        }
    }
    // The painter has to let go of the sheet before the pixmap is read for saving.
    p.end();
    bool ok = save(sheet, dir + QStringLiteral("/tool-icons.png"));

    // The icons on icon-role buttons as a tool row shows them, at 1x.
    QWidget rowHost;
    rowHost.setObjectName(QStringLiteral("host"));
    rowHost.setStyleSheet(QStringLiteral("#host { background: #1c202a; }"));
    rowHost.setAttribute(Qt::WA_StyledBackground);
    QList<QWidget*> buttons;
    for (int kind = 0; kind <= 9; ++kind) {
        auto* b = new QToolButton;
        theme::setIconRole(b);
        b->setIcon(toolIcon(kind));
        // One button is disabled so that both states can be compared in the same row.
        b->setEnabled(kind != 3);
        buttons.append(b);
    }
    auto* layout = new QHBoxLayout(&rowHost);
    layout->addWidget(makeToolRow(&rowHost, buttons));
    rowHost.show();
    settle();
    // save() stands before && so that it runs even if the sheet failed; the other way round, this
    // picture would be skipped.
    ok = save(rowHost.grab(), dir + QStringLiteral("/tool-row.png")) && ok;
    return ok;
}

// Follows one graph through its states: in the splitter, taken out with a placeholder left behind,
// in its own window, and put back. Each picture depends on the step before it, so the order
// matters.
bool drawGraphWindow(const QString& dir)
{
    QWidget screen;
    screen.setWindowTitle(QStringLiteral("Orvane"));
    screen.setStyleSheet(QStringLiteral("QWidget#screen { background: #14171f; }"));
    screen.setObjectName(QStringLiteral("screen"));
    screen.setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(&screen);
    auto* splitter = new QSplitter(Qt::Vertical, &screen);
    layout->addWidget(splitter);
    auto* magnitude = new FakeGraph(QStringLiteral("Magnitude"));
    auto* phase = new FakeGraph(QStringLiteral("Phase"));
    splitter->addWidget(magnitude);
    splitter->addWidget(phase);
    // Made after phase has joined the splitter, so the graph already has its place there when it
    // is handed over.
    auto* gw = new GraphWindow(phase, splitter);
    gw->setTitle(QStringLiteral("Phase"));
    auto* help = new HelpButton(60);
    QWidget* corner = gw->makeCornerWidget(help, nullptr);
    corner->move(phase->width() - corner->width() - 12, 8);
    screen.resize(640, 420);
    screen.show();
    settle();
    // Placed again because the width of phase before the window was shown was not yet the one the
    // splitter gives it. The corner ends 12 pixels from the right edge: a graph 600 wide and a
    // corner 50 wide give x = 538.
    corner->move(phase->width() - corner->width() - 12, 8);
    bool ok = save(screen.grab(), dir + QStringLiteral("/graph-home.png"));
    gw->detach();
    settle();
    ok = save(screen.grab(), dir + QStringLiteral("/graph-placeholder.png")) && ok;
    if (QWidget* w = gw->detachWindow()) {
        // The style rule of screen matches the name "screen" alone, so the separate window gets a
        // name and a background rule of its own.
        w->setObjectName(QStringLiteral("own"));
        w->setStyleSheet(QStringLiteral("#own { background: #14171f; }"));
        w->setAttribute(Qt::WA_StyledBackground);
        settle();
        ok = save(w->grab(), dir + QStringLiteral("/graph-detached.png")) && ok;
    } else {
        ok = false;
    }
    // Puts the graph back while the splitter and screen, which end with this function, still
    // exist.
    gw->putBack();
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    return zv::pictures::run(argc, argv, [](const QString& dir) {
        bool ok = drawCards(dir);
        // Each call stands before && ok, so a failed drawing does not keep the later ones from
        // being made, yet the result stays false.
        ok = drawBubble(dir, 216) && ok;
        ok = drawBubble(dir, 0) && ok;
        ok = drawControls(dir) && ok;
        ok = drawColorMenu(dir) && ok;
        ok = drawIcons(dir) && ok;
        ok = drawGraphWindow(dir) && ok;
        return ok;
    });
}
