// Draws the data-sheet tracer: the start with no picture, the lining up of a
// printed graph, a marker dragged with its loupe and the traced curve, to PNG.
// Usage: make_tracer_pictures <output folder> [en|ja]
#include "app/mics/response_editor.h"
#include "app/mics/response_tracer_dialog.h"
#include "picture_support.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QStandardPaths>

using namespace zv::app;
using zv::pictures::save;
using zv::pictures::settle;

namespace {

// Leads one ResponseTracerDialog through its work in order: the start, a loaded picture, markers
// in place, a marker held, and the traced curve. The marker positions are read from a JSON file
// beside the graph, in the picture's own coordinates. mouse() sends events straight to the editor,
// so no real pointer is needed. A missing JSON file or picture ends the run at once, as the later
// steps build on it, while a failed save does not.
void mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons held)
{
    // A move is caused by no button, so it names none and tells only which are held.
    QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    return zv::pictures::run(argc, argv, [](const QString& dir) {
        bool ok = true;
        // The macro must be a string literal set by the build, as QStringLiteral takes nothing
        // else.
        const QString sheet = QStringLiteral(ZV_DATASHEET_DIR);
        QFile f(sheet + QStringLiteral("/truth.json"));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QJsonObject truth = QJsonDocument::fromJson(f.readAll()).object();
        const QJsonArray a = truth[QStringLiteral("markerA")].toArray(), b = truth[QStringLiteral("markerB")].toArray();

        ResponseTracerDialog d({{30, -4, 0}, {200, 0, 0}, {8000, 2, 0}, {18000, -3, 0}});
        d.resize(1180, 780);
        d.show();
        settle();
        ok &= save(d.grab(), QDir(dir).filePath("tracer-start.png"));

        if (!d.loadPicture(sheet + QStringLiteral("/graph.png")))
            return false;
        d.editor->setMarkerPositions({a[0].toDouble(), a[1].toDouble()}, {b[0].toDouble(), b[1].toDouble()});
        settle();
        ok &= save(d.grab(), QDir(dir).filePath("tracer-line-up.png"));

        // A held marker shows the loupe over the printed grid crossing.
        const QPointF at = d.editor->pictureTransform().map(QPointF(a[0].toDouble(), a[1].toDouble()));
        mouse(d.editor, QEvent::MouseButtonPress, at, Qt::LeftButton);
        // One step aside and back gives the editor real movement, yet the marker ends on the
        // crossing.
        mouse(d.editor, QEvent::MouseMove, at + QPointF(1, 0), Qt::LeftButton);
        mouse(d.editor, QEvent::MouseMove, at, Qt::LeftButton);
        settle();
        // Grabbed before the release below, while the button still counts as held.
        ok &= save(d.editor->grab(), QDir(dir).filePath("tracer-loupe.png"));
        mouse(d.editor, QEvent::MouseButtonRelease, at, Qt::NoButton);
        // Sets the exact positions again, as the drag went through widget coordinates and the
        // trace depends on the markers.
        d.editor->setMarkerPositions({a[0].toDouble(), a[1].toDouble()}, {b[0].toDouble(), b[1].toDouble()});

        d.goToStep(2);
        d.editor->autoTrace();
        settle();
        ok &= save(d.grab(), QDir(dir).filePath("tracer-traced.png"));
        // Chosen by position, so reordering the box would change what this picture shows.
        d.pointsCombo->setCurrentIndex(3);
        settle();
        ok &= save(d.editor->grab(), QDir(dir).filePath("tracer-editor-24.png"));
        return ok;
    });
}
