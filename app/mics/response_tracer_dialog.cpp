/*
 * Builds the window in which a microphone response is drawn by hand or traced from a picture. The
 * dialog keeps the picture and the control values, while a ResponseEditor child holds the markers
 * and the curve. Opening a file flattens it, hands the editor a filtered and a full copy and
 * switches to step 1; the marker boxes then send their values down, and step 2 traces
 * automatically or takes strokes by hand. The caller reads the curve with points(), and can take
 * out and put back the picture's set-up with lining() and restoreLining(). The constructor gives
 * the controls their start values before it connects them, so it has to pass those values to the
 * editor itself.
 */
#include "app/mics/response_tracer_dialog.h"
#include "app/graphs/help_button.h"
#include "app/mics/mic_dialog.h"
#include "app/mics/response_editor.h"
#include "app/shell/read_file.h"
#include "app/shell/theme.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zv::app {

namespace {

// No screenshot or scan of a data sheet comes near this; Qt's own allocation
// limit still guards the decoded size.
constexpr qint64 maxPictureFileBytes = 256LL * 1024 * 1024;

QPushButton* secondaryButton(QWidget* parent, const QString& text, bool accent = false)
{
    auto* b = new QPushButton(text, parent);
    if (accent)
        b->setProperty("accent", true);
    theme::setSecondaryRole(b);
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in another field
    // could then click it.
    b->setAutoDefault(false);
    return b;
}

// Takes over the control: callers may create it without a parent, and the setParent call here
// gives it an owner that deletes it with the page.
QWidget* labelled(QWidget* parent, const QString& text, int helpKey, QWidget* control)
{
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    h->addWidget(new QLabel(text, w));
    h->addWidget(new HelpButton(helpKey, w));
    control->setParent(w);
    h->addWidget(control);
    return w;
}

QDoubleSpinBox* valueBox(QWidget* parent, double lo, double hi, double value)
{
    auto* s = new QDoubleSpinBox(parent);
    // The range has to come before the value: a new QDoubleSpinBox stops at 99.99, so a start
    // value of 20000 would be cut down to that.
    s->setRange(lo, hi);
    s->setDecimals(1);
    s->setValue(value);
    s->setMinimumWidth(110);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return s;
}

// Made without a parent, so the result must go through labelled(), which gives it one. The scale
// of 0 to 100 is read as a percentage for the opacity and as the strength for removeFaintMarks().
QSlider* slider(int value)
{
    auto* s = new QSlider(Qt::Horizontal);
    s->setRange(0, 100);
    s->setValue(value);
    s->setFixedWidth(110);
    return s;
}

} // namespace

ResponseTracerDialog::ResponseTracerDialog(const std::vector<dsp::MicCorrection::Point>& initial, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Microphone response"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(12);

    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    openButton = secondaryButton(this, tr("Open a picture of the data sheet…"), true);
    top->addWidget(openButton);
    top->addWidget(new HelpButton(103, this));
    top->addSpacing(16);
    step1Button = new QPushButton(tr("1  Line up the graph"), this);
    step2Button = new QPushButton(tr("2  Trace"), this);
    stepGroup = new QButtonGroup(this);
    stepGroup->setExclusive(true);
    // The two step buttons get help keys 28 and 29 in turn, the same keys used again on the page
    // of each step.
    int stepKey = 28;
    for (QPushButton* b : {step1Button, step2Button}) {
        b->setCheckable(true);
        b->setProperty("tab", true);
        b->setAutoDefault(false);
        theme::setPillRole(b);
        stepGroup->addButton(b);
        top->addWidget(b);
        top->addWidget(new HelpButton(stepKey++, this));
        top->addSpacing(6);
    }
    top->addStretch(1);
    column->addLayout(top);

    instruction = new QLabel(this);
    instruction->setWordWrap(true);
    column->addWidget(instruction);

    pages = new QStackedWidget(this);
    // A stacked widget asks for the height of its tallest page. With that height fixed, spare
    // space goes to the editor below, and the editor does not jump when the step changes.
    pages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    {
        auto* page = new QWidget(pages);
        auto* h = new QHBoxLayout(page);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        // The lower limit of 1 Hz keeps the logarithm of a marker frequency defined; autoTrace()
        // takes log10 of both.
        fAEdit = valueBox(page, 1, 100000, 20);
        dbAEdit = valueBox(page, -200, 200, -20);
        fBEdit = valueBox(page, 1, 100000, 20000);
        dbBEdit = valueBox(page, -200, 200, 20);
        h->addWidget(new QLabel(tr("A (lower left)"), page));
        h->addWidget(new HelpButton(104, page));
        h->addWidget(fAEdit);
        h->addWidget(new QLabel(QStringLiteral("Hz"), page));
        h->addWidget(dbAEdit);
        h->addWidget(new QLabel(QStringLiteral("dB"), page));
        h->addSpacing(18);
        h->addWidget(new QLabel(tr("B (upper right)"), page));
        h->addWidget(fBEdit);
        h->addWidget(new QLabel(QStringLiteral("Hz"), page));
        h->addWidget(dbBEdit);
        h->addWidget(new QLabel(QStringLiteral("dB"), page));
        h->addWidget(new HelpButton(28, page));
        h->addStretch(1);
        auto* caption = new QLabel(tr("Wheel: zoom   Right button: move"), page);
        theme::setCaption(caption);
        h->addWidget(caption);
        pages->addWidget(page);
    }
    {
        auto* page = new QWidget(pages);
        auto* h = new QHBoxLayout(page);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(14);
        traceButton = secondaryButton(page, tr("Trace automatically"), true);
        auto* traceRow = new QWidget(page);
        auto* th = new QHBoxLayout(traceRow);
        th->setContentsMargins(0, 0, 0, 0);
        th->setSpacing(8);
        traceButton->setParent(traceRow);
        th->addWidget(traceButton);
        th->addWidget(new HelpButton(29, traceRow));
        h->addWidget(traceRow);
        pointsCombo = new QComboBox;
        // Each entry carries its number as item data, and the handlers read that rather than the
        // index or the translated text.
        for (int n : {3, 6, 12, 24})
            pointsCombo->addItem(tr("1/%1 octave").arg(n), n);
        pointsCombo->setCurrentIndex(1);
        theme::fitComboWidth(pointsCombo);
        h->addWidget(labelled(page, tr("Points"), 106, pointsCombo));
        rangeCombo = new QComboBox;
        for (int n : {10, 20, 30})
            rangeCombo->addItem(QStringLiteral("±%1 dB").arg(n), n);
        rangeCombo->setCurrentIndex(1);
        theme::fitComboWidth(rangeCombo);
        h->addWidget(labelled(page, tr("Range"), 107, rangeCombo));
        opacitySlider = slider(70);
        h->addWidget(labelled(page, tr("Picture"), 108, opacitySlider));
        faintSlider = slider(40);
        h->addWidget(labelled(page, tr("Hide faint marks"), 109, faintSlider));
        h->addStretch(1);
        zeroButton = secondaryButton(page, tr("Set 1 kHz to 0 dB"));
        flatButton = secondaryButton(page, tr("Make flat"));
        h->addWidget(zeroButton);
        h->addWidget(new HelpButton(110, page));
        h->addSpacing(6);
        h->addWidget(flatButton);
        h->addWidget(new HelpButton(111, page));
        pages->addWidget(page);
    }
    column->addWidget(pages);

    editor = new ResponseEditor(this);
    // These repeat entry 1 of the two lists, 1/6 octave and ±20 dB, and must change along with it,
    // or the lists would show something the editor does not use. The grid is chosen before the
    // curve goes in because the editor keeps one value per grid frequency.
    editor->setPointsPerOctave(6);
    editor->setRangeDb(20);
    editor->setCurve(initial);
    column->addWidget(editor, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    cancelButton = secondaryButton(this, tr("Cancel"));
    useButton = secondaryButton(this, tr("Use this response"), true);
    // No default button, and none that becomes one when the dialog shows:
    // Enter in a marker's value or a list must not close the dialog halfway
    // through lining up. Space on a focused button still presses it.
    bottom->addWidget(cancelButton);
    bottom->addWidget(useButton);
    bottom->addWidget(new HelpButton(112, this));
    column->addLayout(bottom);

    connect(openButton, &QPushButton::clicked, this, &ResponseTracerDialog::openPicture);
    connect(step1Button, &QPushButton::clicked, this, [this] { goToStep(1); });
    connect(step2Button, &QPushButton::clicked, this, [this] { goToStep(2); });
    // A change in one box sends all four values again, so the editor receives the markers as a
    // complete set.
    for (QDoubleSpinBox* s : {fAEdit, dbAEdit, fBEdit, dbBEdit})
        connect(s, &QDoubleSpinBox::valueChanged, this, &ResponseTracerDialog::applyMarkerValues);
    connect(traceButton, &QPushButton::clicked, this, &ResponseTracerDialog::traceAutomatically);
    connect(pointsCombo, &QComboBox::currentIndexChanged, this,
            [this](int i) { editor->setPointsPerOctave(pointsCombo->itemData(i).toInt()); });
    connect(rangeCombo, &QComboBox::currentIndexChanged, this,
            [this](int i) { editor->setRangeDb(rangeCombo->itemData(i).toInt()); });
    connect(opacitySlider, &QSlider::valueChanged, this, [this](int v) { editor->setPictureOpacity(v / 100.0); });
    connect(faintSlider, &QSlider::valueChanged, this, &ResponseTracerDialog::applyFilter);
    connect(zeroButton, &QPushButton::clicked, editor, &ResponseEditor::zeroAt1kHz);
    connect(flatButton, &QPushButton::clicked, editor, &ResponseEditor::makeFlat);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(useButton, &QPushButton::clicked, this, &QDialog::accept);
    // Only now, so the initial response does not count as a change.
    connect(editor, &ResponseEditor::changed, this, [this] { edited = true; });
    // A marker moved in step 1 decides whether tracing can run.
    connect(editor, &ResponseEditor::markersChanged, this, &ResponseTracerDialog::applyEnabling);

    // Matches the opacity slider's start value of 70. Without this call the editor would stay at
    // its own default of 0.6 until the slider is first moved.
    editor->setPictureOpacity(0.7);
    goToStep(2);
    // Makes the editor's marker values agree with the boxes before the user touches either.
    applyMarkerValues();
    theme::resizeToScreen(this, 1180, 780);
}

// Gives the curve as it stands now, even after Cancel, since rejecting the dialog does not put the
// initial curve back. The caller has to check the dialog's result first.
std::vector<dsp::MicCorrection::Point> ResponseTracerDialog::points() const
{
    return editor->points();
}

// Step 2 is left enabled without a picture because drawing by hand needs none. Tracing needs both
// a picture and markers the editor accepts, so this runs again after a marker moves, a step
// changes or a picture is filtered.
void ResponseTracerDialog::applyEnabling()
{
    const bool have = !picture.isNull();
    step1Button->setEnabled(have);
    opacitySlider->setEnabled(have);
    faintSlider->setEnabled(have);
    traceButton->setEnabled(have && editor->markersValid());
}

// Can be called from code as well as from the buttons: setChecked() does not emit clicked, so the
// button handlers do not call back into this method. The text for step 2 depends on whether a
// picture is loaded, so the picture must be set before the call.
void ResponseTracerDialog::goToStep(int step)
{
    (step == 1 ? step1Button : step2Button)->setChecked(true);
    pages->setCurrentIndex(step == 1 ? 0 : 1);
    // The editor takes 1 as the picture step and any other number as the curve, so step 2 here is
    // passed as 0.
    editor->setStep(step == 1 ? 1 : 0);
    applyEnabling();
    if (step == 1)
        instruction->setText(
            tr("Drag the pink marker A to the lower left corner of the graph's grid and the teal marker B to the upper "
               "right corner. Enter the frequency and the dB value printed there (often 20 Hz, -20 dB and 20 kHz, "
               "+20 dB). The wheel zooms in for exact placing. Then go to \"2  Trace\"."));
    else if (picture.isNull())
        instruction->setText(
            tr("Drag over the graph with the mouse to draw the microphone's response: every point you pass over "
               "follows the pointer. To trace the graph of a data sheet, open a picture of it first (a screenshot of "
               "the graph is enough)."));
    else
        instruction->setText(
            tr("Check that the picture's grid lies on the grid here (if not, go back to step 1). Press \"Trace "
               "automatically\", then drag over the curve with the mouse to correct it: every point you pass over "
               "follows the pointer."));
}

// Without a picture the result stays at its defaults, and restoreLining() ignores one whose
// picture is null. The curve and the points per octave are not part of it.
ResponseTracerDialog::Lining ResponseTracerDialog::lining() const
{
    Lining l;
    if (picture.isNull())
        return l;
    l.picture = picture;
    l.path = picturePath;
    l.fileName = pictureFileName;
    l.markerA = editor->markerA();
    l.markerB = editor->markerB();
    l.fA = fAEdit->value();
    l.dbA = dbAEdit->value();
    l.fB = fBEdit->value();
    l.dbB = dbBEdit->value();
    l.rangeIndex = rangeCombo->currentIndex();
    l.opacity = opacitySlider->value();
    l.faint = faintSlider->value();
    return l;
}

// Puts back what lining() gave. The picture goes in before the marker positions, which are counted
// in its pixels, and the marker values follow in a single call.
void ResponseTracerDialog::restoreLining(const Lining& l)
{
    if (l.picture.isNull())
        return;
    picture = l.picture.convertToFormat(QImage::Format_RGB32);
    picturePath = l.path;
    pictureFileName = l.fileName;
    pictureLoaded = true;
    // Silenced so that four separate changes do not send the editor mixtures of old and new marker
    // values; applyMarkerValues() below sends the finished set once.
    for (QDoubleSpinBox* s : {fAEdit, dbAEdit, fBEdit, dbBEdit})
        s->blockSignals(true);
    fAEdit->setValue(l.fA);
    dbAEdit->setValue(l.dbA);
    fBEdit->setValue(l.fB);
    dbBEdit->setValue(l.dbB);
    for (QDoubleSpinBox* s : {fAEdit, dbAEdit, fBEdit, dbBEdit})
        s->blockSignals(false);
    // The range and opacity signals stay on, as their handlers are what passes the restored values
    // to the editor.
    rangeCombo->setCurrentIndex(l.rangeIndex);
    opacitySlider->setValue(l.opacity);
    // Silenced because the filter walks the whole picture and is run explicitly below. That
    // explicit run is needed anyway: setting the slider to the value it already has emits nothing,
    // yet the picture is new.
    faintSlider->blockSignals(true);
    faintSlider->setValue(l.faint);
    faintSlider->blockSignals(false);
    applyFilter();
    editor->setMarkerPositions(l.markerA, l.markerB);
    applyMarkerValues();
    // Lined up before: straight on to tracing and correcting.
    goToStep(2);
}

void ResponseTracerDialog::openPicture()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open data sheet"), MicDialog::lastMicFolder(),
                                                      tr("Pictures (*.png *.jpg *.jpeg *.bmp *.webp)"));
    if (path.isEmpty())
        return;
    // Stored before the file is decoded, so the choice is kept even if the file turns out not to
    // be a picture.
    MicDialog::storeMicFolder(path);
    loadPicture(path);
}

// Returns false after telling the user, and leaves the previous picture, its path and the current
// step as they were, because the members are assigned only once decoding has succeeded.
bool ResponseTracerDialog::loadPicture(const QString& path)
{
    // Outside input: read capped, decoded under Qt's default allocation limit.
    QByteArray data;
    QImage image;
    if (readFileCapped(path, maxPictureFileBytes, &data)) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, QFileInfo(path).suffix().toLower().toLatin1());
        // The content decides the format and the suffix passed above is ignored, so a PNG file
        // named .jpg still opens.
        reader.setDecideFormatFromContent(true);
        image = reader.read();
    }
    // Covers a file that could not be read or was over the size cap as well as one that could not
    // be decoded, since the image stays null in each case.
    if (image.isNull()) {
        QMessageBox::warning(this, windowTitle(), tr("The file could not be opened as a picture."));
        return false;
    }
    // Transparent areas are laid on white paper. If they ended up black they would have a darkness
    // of 255, well above the ink limit of 110, and would be traced as ink; white has a darkness of
    // 0.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // The enclosing block ends the painter before the finished image is copied into the
        // member.
        QPainter p(&flat);
        p.drawImage(0, 0, image);
    }
    picture = flat;
    picturePath = QFileInfo(path).absoluteFilePath();
    pictureFileName = QFileInfo(path).fileName();
    pictureLoaded = true;
    // The filter runs first so that the editor already has the new picture when step 1 shows it.
    applyFilter();
    goToStep(1);
    return true;
}

// Makes an overlay from the picture: paper and faint marks become transparent, black and grey ink
// becomes white, and coloured ink keeps its hue but is mixed half with white. The darker a mark,
// the more opaque it is.
QImage ResponseTracerDialog::removeFaintMarks(const QImage& image, int strength)
{
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    QImage out(src.size(), QImage::Format_ARGB32);
    // Strength 0 to 100 gives a threshold of 20 to 180; the slider's start value of 40 gives 84.
    // The span below is then 171, and its lower bound of 1 prevents a division by zero for
    // strengths from 147 up, which the slider cannot give.
    const int t = strength * 160 / 100 + 20;
    const int span = std::max(1, 255 - t);
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const QRgb c = in[x];
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            const int d = ResponseEditor::darkness(c);
            const int k = std::max({r, g, b}) - std::min({r, g, b});
            // The added 60 keeps marks just over the threshold visible. With a threshold of 84,
            // darkness 84 gives alpha 0, 85 gives 61, and 215 or more gives the full 255.
            const int alpha = d <= t ? 0 : std::min(255, (d - t) * 255 / span + 60);
            // At strength 40, a red of (200, 30, 30) has chroma 170 and darkness 175, and becomes
            // (227, 142, 142) with alpha 195. The output format is not premultiplied, so the
            // colour is written without scaling it by alpha.
            o[x] = k <= 60 ? qRgba(255, 255, 255, alpha) : qRgba((r + 255) / 2, (g + 255) / 2, (b + 255) / 2, alpha);
        }
    }
    return out;
}

void ResponseTracerDialog::applyFilter()
{
    if (picture.isNull())
        return;
    // The filtered copy is for showing and the untouched picture is what autoTrace() reads, so
    // hiding faint marks does not change what the automatic trace finds.
    editor->setPictures(removeFaintMarks(picture, faintSlider->value()), picture);
    applyEnabling();
}

void ResponseTracerDialog::applyMarkerValues()
{
    editor->setMarkerValues(fAEdit->value(), dbAEdit->value(), fBEdit->value(), dbBEdit->value());
    // New values can make the markers valid or invalid without any marker moving, so the trace
    // button is updated here too.
    traceButton->setEnabled(!picture.isNull() && editor->markersValid());
}

void ResponseTracerDialog::traceAutomatically()
{
    // A result of 0 means the curve was left alone, for instance because the area between the
    // markers is too small. Any other result has replaced every value of the curve, hand
    // corrections included, with gaps filled from the nearest frequency found.
    if (editor->autoTrace() == 0)
        QMessageBox::information(this, windowTitle(),
                                 tr("No line was found. Check the markers in step 1, or trace by hand."));
}

} // namespace zv::app
