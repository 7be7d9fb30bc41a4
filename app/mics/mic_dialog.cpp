/*
 * Shows a list of microphone profiles beside a form, and writes form edits back to the library. A
 * selected profile is copied into the widgets by showProfile, read back by profileFromForm and
 * stored by save. Four values steer this: currentId names the open profile and is empty for a new
 * one, editing says the form holds one, dirty says it has unsaved changes, and loading silences
 * the change handlers while code fills the widgets. Switching rows, starting a new microphone and
 * closing go through confirmLeave first, so edits are saved or given up by choice.
 */
#include "app/mics/mic_dialog.h"

#include "app/graphs/help_button.h"
#include "app/mics/mic_library.h"
#include "app/setup/audio_settings.h"
#include "app/shell/theme.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace zv::app {

namespace {

// One combo box entry. The data is what the code searches and stores, so the translated text can
// change freely.
struct Choice {
    QVariant data;
    QString text;
};

// Keeps the chosen data across a refill; the first item when it is gone.
void fillCombo(QComboBox* combo, const QList<Choice>& items)
{
    // Must be read before clear(), which drops the current item along with its data.
    const QVariant keep = combo->currentData();
    combo->clear();
    for (const Choice& c : items)
        combo->addItem(c.text, c.data);
    // A combo that was empty has no valid current data, so the first fill goes straight to item 0.
    const int at = keep.isValid() ? combo->findData(keep) : -1;
    combo->setCurrentIndex(at >= 0 ? at : 0);
    theme::fitComboWidth(combo);
}

// The field has no validator and accepts any text; parseValue turns whatever is not a number into
// NaN.
QLineEdit* numberEdit(QWidget* parent, int width, const QString& placeholder)
{
    auto* e = new QLineEdit(parent);
    e->setFixedWidth(width);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setPlaceholderText(placeholder);
    return e;
}

// Puts widgets in one tight row that fits a single grid cell. The layout makes them children of
// the new row widget, whatever parent they were created with.
QWidget* compound(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    for (QWidget* x : widgets)
        h->addWidget(x);
    // Takes up the spare width, so the widgets stay together at the left instead of being spread
    // over the cell.
    h->addStretch(1);
    return w;
}

// A negative helpKey leaves out the help button.
QWidget* labelled(QWidget* parent, const QString& text, int helpKey)
{
    return helpRow(parent, new QLabel(text, parent), helpKey >= 0 ? new HelpButton(helpKey, parent) : nullptr);
}

// Returns the frame for the caller to place, and hands out its layout through column so that
// content can be added below the heading. A negative helpKey gives a heading without a help
// button.
QFrame* card(QWidget* parent, QVBoxLayout** column, const QString& title, int helpKey)
{
    auto* frame = new QFrame(parent);
    theme::setCard(frame);
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(16, 12, 16, 14);
    v->setSpacing(10);
    auto* heading = new QLabel(title, frame);
    theme::setSectionTitle(heading);
    v->addWidget(helpRow(frame, heading, helpKey >= 0 ? new HelpButton(helpKey, frame) : nullptr));
    *column = v;
    return frame;
}

QPushButton* secondary(QWidget* parent, const QString& text, bool accent = false)
{
    auto* b = new QPushButton(text, parent);
    if (accent)
        b->setProperty("accent", true);
    theme::setSecondaryRole(b);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a text field would
    // then press one of them.
    b->setAutoDefault(false);
    return b;
}

// Four columns for two label and field pairs per row. Only the field columns 1 and 3 stretch, so
// the labels keep their natural width.
QGridLayout* formGrid()
{
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(12);
    g->setVerticalSpacing(8);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    return g;
}

// dBV counts from 1 V, which is 1000 mV: -40 dBV gives 1000 * 10^-2 = 10 mV.
double dbvToMv(double dbv) { return 1000 * std::pow(10.0, dbv / 20); }
// The inverse of dbvToMv: 10 mV gives 20 * log10(0.01) = -40 dBV. The input must be above zero for
// a finite result, which both callers check first.
double mvToDbv(double mv) { return 20 * std::log10(mv / 1000); }

} // namespace

// Copies the points into the two parallel float lists the graph takes, where equal indexes belong
// together. The profile keeps its own points in double precision.
SpectrumView::Trace pointsTrace(const std::vector<dsp::MicCorrection::Point>& points)
{
    SpectrumView::Trace t;
    t.color = QColor(QStringLiteral("#2ed3bf"));
    t.points = true;
    t.fill = false;
    t.hz.reserve(points.size());
    t.db.reserve(points.size());
    for (const auto& p : points) {
        t.hz.push_back(static_cast<float>(p.frequency));
        t.db.push_back(static_cast<float>(p.gainDb));
    }
    return t;
}

MicDialog::MicDialog(MicLibrary* lib, QWidget* parent)
    : QDialog(parent)
    , library(lib)
{
    // The order matters: the widgets have to exist before they are connected, and buildUi also
    // fills the combo boxes, which must not trigger any handler yet.
    buildUi();
    connectControls();
    loading = true;
    refreshList();
    loading = false;
    // refreshList leaves no row selected here because currentId is still empty. Selecting row 0
    // afterwards, with loading off, is therefore a real change that makes onRowChanged load the
    // first profile.
    if (list->count() == 0)
        showEmpty();
    else
        list->setCurrentRow(0);
    theme::resizeToScreen(this, 1200, 860);
}

// Gives the shortest text for a number, and an empty one for NaN or infinity so that the field
// shows its placeholder. With one decimal 50 becomes "50.0" and then "50", while 12.5 stays as it
// is.
QString MicDialog::formatValue(double value, int decimals)
{
    if (!std::isfinite(value))
        return {};
    QString text = QString::number(value, 'f', decimals);
    // Without decimals the zeros belong to the number itself; trimming would turn "5000" into "5".
    if (decimals > 0) {
        static const QRegularExpression trailing(QStringLiteral("\\.?0+$"));
        text.remove(trailing);
        if (text.isEmpty() || text == QLatin1String("-"))
            text = QStringLiteral("0");
        // Small negative values round to this: -0.04 with one decimal is "-0.0", trimmed to "-0".
        if (text == QLatin1String("-0"))
            text = QStringLiteral("0");
    }
    return text;
}

// Reads a number whatever the system language: a comma counts as the decimal mark, so "3,5" is
// 3.5, and a plus sign is dropped, so "+4" is 4. Empty or unreadable text gives NaN, which
// formatValue shows as an empty field again.
double MicDialog::parseValue(const QLineEdit* edit)
{
    QString t = edit->text().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t.remove(QLatin1Char('+'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

// Marker for a missing date, since a QDateEdit cannot be empty. setDate puts it in and
// profileFromForm turns it back into a null date, so it does not reach a saved profile.
QDate MicDialog::noDate()
{
    return QDate(1900, 1, 1);
}

// Only creates and arranges the widgets; the signals are connected afterwards in connectControls.
void MicDialog::buildUi()
{
    setWindowTitle(tr("Measurement mic settings"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(14);

    // Left: the list and the library buttons.
    auto* left = new QFrame(this);
    theme::setCard(left);
    // 280 px, wider only where the translated buttons need it.
    left->setMinimumWidth(280);
    left->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* lv = new QVBoxLayout(left);
    lv->setContentsMargins(14, 12, 14, 14);
    lv->setSpacing(10);
    auto* micsTitle = new QLabel(tr("Microphones"), left);
    theme::setSectionTitle(micsTitle);
    lv->addWidget(helpRow(left, micsTitle, new HelpButton(24, left)));
    list = new QListWidget(left);
    lv->addWidget(list, 1);
    newButton = secondary(left, tr("＋  New microphone"), true);
    lv->addWidget(helpRow(left, newButton, new HelpButton(83, left)));
    importButton = secondary(left, tr("Import…"));
    exportButton = secondary(left, tr("Export…"));
    {
        auto* w = new QWidget(left);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        h->addWidget(importButton);
        h->addWidget(new HelpButton(84, w));
        h->addWidget(exportButton);
        h->addWidget(new HelpButton(85, w));
        h->addStretch(1);
        lv->addWidget(w);
    }
    deleteButton = secondary(left, tr("Delete"));
    lv->addWidget(helpRow(left, deleteButton, new HelpButton(86, left)));
    outer->addWidget(left);

    // Right: the form, the empty-library text and the bottom row.
    auto* right = new QVBoxLayout;
    right->setSpacing(12);
    outer->addLayout(right, 1);

    // The form and emptyText share this place. showProfile and showEmpty each show one and hide
    // the other.
    scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the form follow the width of the window; otherwise it would keep its own size inside
    // the scroll area.
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    auto* cv = new QVBoxLayout(content);
    cv->setContentsMargins(0, 0, 8, 0);
    cv->setSpacing(14);
    scroll->setWidget(content);
    right->addWidget(scroll, 1);

    // Identity.
    QVBoxLayout* c1 = nullptr;
    cv->addWidget(card(content, &c1, tr("Microphone"), -1));
    auto* g1 = formGrid();
    makerEdit = new QLineEdit(content);
    modelEdit = new QLineEdit(content);
    nameEdit = new QLineEdit(content);
    // While "auto" is true the name follows maker and model. Typing a name turns it off.
    nameEdit->setProperty("auto", true);
    serialEdit = new QLineEdit(content);
    g1->addWidget(labelled(content, tr("Maker"), 87), 0, 0);
    g1->addWidget(makerEdit, 0, 1);
    g1->addWidget(labelled(content, tr("Model"), 88), 0, 2);
    g1->addWidget(modelEdit, 0, 3);
    g1->addWidget(labelled(content, tr("Name"), 89), 1, 0);
    g1->addWidget(nameEdit, 1, 1);
    g1->addWidget(labelled(content, tr("Serial number"), 90), 1, 2);
    g1->addWidget(serialEdit, 1, 3);
    c1->addLayout(g1);

    // Data sheet.
    QVBoxLayout* c2 = nullptr;
    cv->addWidget(card(content, &c2, tr("Specifications (from the data sheet)"), 25));
    auto* g2 = formGrid();
    typeCombo = new QComboBox(content);
    patternCombo = new QComboBox(content);
    lowEdit = numberEdit(content, 90, QStringLiteral("50"));
    highEdit = numberEdit(content, 90, QStringLiteral("15000"));
    toleranceEdit = numberEdit(content, 70, tr("none"));
    sensitivityEdit = numberEdit(content, 90, QStringLiteral("-56.0"));
    unitCombo = new QComboBox(content);
    // The order is fixed: onUnitChanged and profileFromForm test the index, 0 for dBV/Pa and 1 for
    // mV/Pa.
    unitCombo->addItems({tr("dBV/Pa"), tr("mV/Pa")});
    presenceDbEdit = numberEdit(content, 70, QStringLiteral("+4"));
    presenceHzEdit = numberEdit(content, 90, QStringLiteral("5000"));
    g2->addWidget(labelled(content, tr("Type"), 91), 0, 0);
    g2->addWidget(compound(content, {typeCombo}), 0, 1);
    g2->addWidget(labelled(content, tr("Polar pattern"), 92), 0, 2);
    g2->addWidget(compound(content, {patternCombo}), 0, 3);
    g2->addWidget(labelled(content, tr("Frequency range"), 93), 1, 0);
    g2->addWidget(compound(content, {lowEdit, new QLabel(QStringLiteral("–"), content), highEdit,
                                     new QLabel(tr("Hz"), content)}), 1, 1);
    g2->addWidget(labelled(content, tr("Tolerance"), 94), 1, 2);
    g2->addWidget(compound(content, {new QLabel(QStringLiteral("±"), content), toleranceEdit, new QLabel(tr("dB"), content)}), 1, 3);
    g2->addWidget(labelled(content, tr("Sensitivity"), 95), 2, 0);
    g2->addWidget(compound(content, {sensitivityEdit, unitCombo}), 2, 1);
    g2->addWidget(labelled(content, tr("Rise in the highs"), 96), 2, 2);
    g2->addWidget(compound(content, {presenceDbEdit, new QLabel(tr("dB"), content), new QLabel(QStringLiteral("@"), content),
                                     presenceHzEdit, new QLabel(tr("Hz"), content)}), 2, 3);
    c2->addLayout(g2);
    specButton = secondary(content, tr("Make the response from these specifications"));
    c2->addWidget(helpRow(content, specButton, new HelpButton(97, content)));

    // Response.
    QVBoxLayout* c3 = nullptr;
    cv->addWidget(card(content, &c3, tr("Frequency response"), 26));
    {
        auto* w = new QWidget(content);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        calibrationButton = secondary(w, tr("Read calibration file…"));
        tracerButton = secondary(w, tr("Trace the data sheet graph / edit…"));
        h->addWidget(calibrationButton);
        h->addWidget(new HelpButton(98, w));
        h->addSpacing(8);
        auto* tracerHelp = new HelpButton(99, w);
        h->addWidget(tracerButton);
        h->addWidget(tracerHelp);
        h->addStretch(1);
        c3->addWidget(w);
    }
    preview = new SpectrumView(content);
    preview->setUnit(QStringLiteral("dB"));
    preview->setUnitVisible(false);
    preview->setLegendVisible(false);
    preview->setLevelRange(-20, 20);
    preview->setLevelStep(10);
    preview->setFrequencyRange(20, 20000);
    preview->setMinimumHeight(240);
    c3->addWidget(preview);
    auto* g3 = new QGridLayout;
    g3->setHorizontalSpacing(12);
    g3->setVerticalSpacing(8);
    g3->setColumnStretch(1, 1);
    methodCombo = new QComboBox(content);
    dateEdit = new QDateEdit(content);
    dateEdit->setCalendarPopup(true);
    dateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // The minimum stands for "no date", so an undated response stays undated.
    dateEdit->setMinimumDate(noDate());
    // Qt shows this text in place of the date whenever the field stands at its minimum.
    dateEdit->setSpecialValueText(tr("No date"));
    sourceEdit = new QLineEdit(content);
    sourceEdit->setPlaceholderText(tr("e.g. the calibration file or data sheet"));
    g3->addWidget(new QLabel(tr("How it was made"), content), 0, 0);
    g3->addWidget(compound(content, {methodCombo, new HelpButton(27, content)}), 0, 1);
    g3->addWidget(labelled(content, tr("Date"), 100), 0, 2);
    g3->addWidget(dateEdit, 0, 3);
    g3->addWidget(labelled(content, tr("Source"), 101), 1, 0);
    g3->addWidget(sourceEdit, 1, 1, 1, 3);
    c3->addLayout(g3);
    cv->addStretch(1);

    emptyText = new QLabel(tr("No microphones yet. Press \"＋ New microphone\" to register one, or \"Import…\" to read a "
                              "microphone file."),
                           this);
    emptyText->setWordWrap(true);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setVisible(false);
    right->addWidget(emptyText, 1);

    auto* bottom = new QHBoxLayout;
    remindCombo = new QComboBox(this);
    bottom->addWidget(labelled(this, tr("Suggest calibrating again"), 125));
    bottom->addWidget(remindCombo);
    bottom->addStretch(1);
    closeButton = secondary(this, tr("Close"));
    saveButton = secondary(this, tr("Save"), true);
    saveButton->setEnabled(false);
    bottom->addWidget(closeButton);
    bottom->addWidget(saveButton);
    bottom->addWidget(new HelpButton(102, this));
    right->addLayout(bottom);

    // Needs all combo boxes to exist, so it comes last.
    fillChoices();
}

// Each entry carries a language-independent value as its data, and profiles are matched by that.
// Item 0 is the fallback for a value that is not in the list.
void MicDialog::fillChoices()
{
    fillCombo(typeCombo, {{QString(), tr("Not known")},
                          {QStringLiteral("measurement"), tr("Measurement microphone")},
                          {QStringLiteral("condenser"), tr("Condenser")},
                          {QStringLiteral("electret"), tr("Electret condenser")},
                          {QStringLiteral("dynamic"), tr("Dynamic")},
                          {QStringLiteral("other"), tr("Other")}});
    fillCombo(patternCombo, {{QString(), tr("Not known")},
                             {QStringLiteral("omni"), tr("Omnidirectional")},
                             {QStringLiteral("cardioid"), tr("Cardioid")},
                             {QStringLiteral("supercardioid"), tr("Supercardioid")},
                             {QStringLiteral("hypercardioid"), tr("Hypercardioid")},
                             {QStringLiteral("figure8"), tr("Figure-8")},
                             {QStringLiteral("other"), tr("Other")}});
    QList<Choice> methods;
    // None has to stay first, because setMethodKey falls back to index 0 for a key it does not
    // find.
    for (MicCalibrationMethod m : {MicCalibrationMethod::None, MicCalibrationMethod::Maker, MicCalibrationMethod::Comparison,
                                   MicCalibrationMethod::Relative, MicCalibrationMethod::Datasheet,
                                   MicCalibrationMethod::Specification, MicCalibrationMethod::Typical})
        methods.append({MicProfile::methodKey(m), MicProfile::methodLabel(m)});
    fillCombo(methodCombo, methods);
    fillCombo(remindCombo, {{0, tr("Never")}, {6, tr("After 6 months")}, {12, tr("After 1 year")}, {24, tr("After 2 years")}});
    // A stored number of months outside the list, such as 18, shows as "Never". The setting itself
    // is not overwritten by this, as the combo box is not connected yet.
    const int at = remindCombo->findData(AudioSettings::calibrationRemindMonths());
    remindCombo->setCurrentIndex(at >= 0 ? at : 0);
}

// The text fields use textEdited, which only typing triggers. Combo boxes and the date field also
// signal when code sets them, and there the loading flag keeps a freshly loaded profile from
// counting as changed.
void MicDialog::connectControls()
{
    connect(list, &QListWidget::currentRowChanged, this, &MicDialog::onRowChanged);
    connect(newButton, &QPushButton::clicked, this, &MicDialog::newMic);
    connect(importButton, &QPushButton::clicked, this, &MicDialog::importMic);
    connect(exportButton, &QPushButton::clicked, this, &MicDialog::exportMic);
    connect(deleteButton, &QPushButton::clicked, this, &MicDialog::deleteMic);
    connect(specButton, &QPushButton::clicked, this, &MicDialog::makeFromSpecification);
    connect(calibrationButton, &QPushButton::clicked, this, &MicDialog::openCalibrationFile);
    connect(tracerButton, &QPushButton::clicked, this, &MicDialog::openTracer);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });

    connect(makerEdit, &QLineEdit::textEdited, this, &MicDialog::onMakerOrModelEdited);
    connect(modelEdit, &QLineEdit::textEdited, this, &MicDialog::onMakerOrModelEdited);
    connect(nameEdit, &QLineEdit::textEdited, this, [this] {
        nameEdit->setProperty("auto", false);
        markDirty();
    });
    for (QLineEdit* e : {serialEdit, lowEdit, highEdit, toleranceEdit, sensitivityEdit, presenceDbEdit, presenceHzEdit, sourceEdit})
        connect(e, &QLineEdit::textEdited, this, &MicDialog::markDirty);
    for (QComboBox* c : {typeCombo, patternCombo, methodCombo})
        connect(c, &QComboBox::currentIndexChanged, this, &MicDialog::markDirty);
    connect(dateEdit, &QDateEdit::dateChanged, this, &MicDialog::markDirty);
    connect(unitCombo, &QComboBox::currentIndexChanged, this, &MicDialog::onUnitChanged);
    // The reminder is a setting of the program, not part of a profile, so it is stored at once and
    // does not enable Save.
    connect(remindCombo, &QComboBox::currentIndexChanged, this,
            [this](int) { AudioSettings::setCalibrationRemindMonths(remindCombo->currentData().toInt()); });
}

void MicDialog::onMakerOrModelEdited()
{
    // The outer trim removes the joining space when maker or model is empty.
    const QString candidate = (makerEdit->text().trimmed() + QLatin1Char(' ') + modelEdit->text().trimmed()).trimmed();
    // Clearing the name by hand makes it follow maker and model again from the next edit of
    // either. setText does not emit textEdited, so filling the name here does not switch "auto"
    // off.
    if (nameEdit->property("auto").toBool() || nameEdit->text().trimmed().isEmpty()) {
        nameEdit->setText(candidate);
        nameEdit->setProperty("auto", true);
    }
    markDirty();
}

// Converts the typed sensitivity when the user changes the unit: -56 dBV/Pa becomes 1.585 mV/Pa,
// and switching back rounds to -56 again.
void MicDialog::onUnitChanged(int index)
{
    if (!loading) {
        const double v = parseValue(sensitivityEdit);
        if (!std::isnan(v)) {
            // The sign tells which unit the number is in. A positive number is left alone on the
            // way to mV/Pa and a negative one on the way to dBV/Pa, as they already look like the
            // new unit.
            if (index == 1 && v < 0)
                sensitivityEdit->setText(formatValue(dbvToMv(v), 3));
            else if (index == 0 && v > 0)
                sensitivityEdit->setText(formatValue(mvToDbv(v), 1));
        }
        markDirty();
    }
    shownUnit = index;
}

// Common end of the edit handlers. It ignores changes made while a profile is being loaded, and
// those made when no profile is open.
void MicDialog::markDirty()
{
    if (loading || !editing)
        return;
    dirty = true;
    saveButton->setEnabled(true);
}

void MicDialog::setMethodKey(const QString& key)
{
    const int at = methodCombo->findData(key);
    methodCombo->setCurrentIndex(at >= 0 ? at : 0);
}

// Missing dates, and dates up to the marker itself, are all shown as "No date".
void MicDialog::setDate(const QDate& date)
{
    dateEdit->setDate(date.isValid() && date > noDate() ? date : noDate());
}

// Fills the form and resets the change state. It does not touch currentId, so each caller has to
// set or clear that itself to match the profile shown.
void MicDialog::showProfile(const MicProfile& profile)
{
    loading = true;
    // The whole profile is kept as the base for profileFromForm, so fields without a widget
    // survive an edit.
    stored = profile;
    editing = true;
    scroll->setVisible(true);
    emptyText->setVisible(false);

    makerEdit->setText(profile.maker);
    modelEdit->setText(profile.model);
    nameEdit->setText(profile.name);
    const QString automatic = (profile.maker + QLatin1Char(' ') + profile.model).trimmed();
    // The flag is not read from the profile but worked out: a name that is empty or equal to maker
    // plus model goes on following them.
    nameEdit->setProperty("auto", profile.name.isEmpty() || profile.name == automatic);
    serialEdit->setText(profile.serial);
    const int type = typeCombo->findData(profile.specification.type);
    typeCombo->setCurrentIndex(type >= 0 ? type : 0);
    const int pattern = patternCombo->findData(profile.specification.pattern);
    patternCombo->setCurrentIndex(pattern >= 0 ? pattern : 0);
    lowEdit->setText(formatValue(profile.specification.lowHz, 1));
    highEdit->setText(formatValue(profile.specification.highHz, 1));
    toleranceEdit->setText(formatValue(profile.specification.toleranceDb, 1));
    // Profiles hold mV/Pa but open in dBV/Pa. With loading set, onUnitChanged does not convert the
    // text left over from the previous profile.
    unitCombo->setCurrentIndex(0);
    shownUnit = 0;
    const double s = profile.sensitivityMvPerPa;
    // A sensitivity that is unknown, zero or negative has no logarithm to show and leaves the
    // field empty.
    sensitivityEdit->setText(std::isfinite(s) && s > 0 ? formatValue(mvToDbv(s), 1) : QString());
    presenceDbEdit->setText(formatValue(profile.specification.presenceDb, 1));
    presenceHzEdit->setText(formatValue(profile.specification.presenceHz, 0));
    setMethodKey(MicProfile::methodKey(profile.method));
    setDate(profile.date);
    sourceEdit->setText(profile.source);
    // The response has no input field of its own, so it is held here until profileFromForm puts it
    // back into the profile.
    response = profile.response;

    dirty = false;
    loading = false;
    saveButton->setEnabled(false);
    updatePreview();
}

// Builds the profile to save from the stored one plus the form. Empty number fields become NaN,
// meaning not known.
MicProfile MicDialog::profileFromForm() const
{
    MicProfile p = stored;
    // Empty for a new microphone; save then takes over the id the library returns.
    p.id = currentId;
    p.maker = makerEdit->text().trimmed();
    p.model = modelEdit->text().trimmed();
    p.name = nameEdit->text().trimmed();
    if (p.name.isEmpty())
        p.name = (p.maker + QLatin1Char(' ') + p.model).trimmed();
    p.serial = serialEdit->text().trimmed();
    p.specification.type = typeCombo->currentData().toString();
    p.specification.pattern = patternCombo->currentData().toString();
    p.specification.lowHz = parseValue(lowEdit);
    p.specification.highHz = parseValue(highEdit);
    // The field stands behind a ± sign, so a typed minus has no meaning. NaN passes through abs
    // unchanged.
    p.specification.toleranceDb = std::abs(parseValue(toleranceEdit));
    p.specification.presenceDb = parseValue(presenceDbEdit);
    p.specification.presenceHz = parseValue(presenceHzEdit);
    const double v = parseValue(sensitivityEdit);
    if (std::isfinite(v)) {
        const double x = std::abs(v);
        // In dBV the value is taken as negative whether or not the minus was typed: 56 and -56
        // both give about 1.585 mV/Pa.
        p.sensitivityMvPerPa = unitCombo->currentIndex() == 0 ? dbvToMv(-x) : x;
    } else {
        p.sensitivityMvPerPa = std::numeric_limits<double>::quiet_NaN();
    }
    p.method = MicProfile::methodFromKey(methodCombo->currentData().toString());
    const QDate d = dateEdit->date();
    p.date = d.isValid() && d > noDate() ? d : QDate();
    p.source = sourceEdit->text().trimmed();
    p.response = response;
    // A method describes how a response was made, so without a response the choice in the combo
    // box is overruled.
    if (p.response.empty())
        p.method = MicCalibrationMethod::None;
    return p;
}

// Rebuilds the list from the library and selects the open profile again. Clearing and selecting
// both emit currentRowChanged, so loading is set to keep onRowChanged out, then put back to what
// it was for callers that had set it themselves.
void MicDialog::refreshList()
{
    const bool wasLoading = loading;
    loading = true;
    list->clear();
    int remembered = -1;
    for (const MicProfile& p : library->profiles()) {
        auto* item = new QListWidgetItem(p.name.isEmpty() ? tr("(no name)") : p.name, list);
        item->setData(Qt::UserRole, p.id);
        item->setToolTip(MicProfile::methodLabel(p.method));
        if (!currentId.isEmpty() && p.id == currentId)
            remembered = list->count() - 1;
    }
    // A new microphone is not in the library yet, so it gets a temporary last row with an empty
    // id. The row goes away when editing is switched off or the microphone is saved.
    if (editing && currentId.isEmpty()) {
        const QString typed = nameEdit->text();
        auto* item = new QListWidgetItem(typed.isEmpty() ? tr("(new)") : typed, list);
        item->setData(Qt::UserRole, QString());
        remembered = list->count() - 1;
    }
    // Still -1 when no profile is open, which clears the selection.
    list->setCurrentRow(remembered);
    // Export needs a saved profile, while Delete is also offered for a new one that has not been
    // saved.
    exportButton->setEnabled(editing && !currentId.isEmpty());
    deleteButton->setEnabled(editing);
    loading = wasLoading;
}

void MicDialog::onRowChanged(int row)
{
    if (loading || row < 0 || row >= list->count())
        return;
    // Read before confirmLeave, because saving there rebuilds the list and the row number may then
    // point to another microphone.
    const QString id = list->item(row)->data(Qt::UserRole).toString();
    if (editing && id == currentId)
        return;
    if (confirmLeave()) {
        // Looked up only after confirmLeave, which may have saved and so changed the library; a
        // pointer fetched earlier might no longer hold.
        if (const MicProfile* p = library->find(id)) {
            const MicProfile copy = *p;
            currentId = copy.id;
            showProfile(copy);
        }
    }
    // Runs after a cancelled question too, and then moves the highlight back to the profile that
    // is still open.
    refreshList();
}

// Opens a profile by id and leaves everything as it is when the id is unknown. It replaces the
// form without asking, so unsaved changes have to be settled before the call.
void MicDialog::selectMic(const QString& id)
{
    const MicProfile* p = library->find(id);
    if (!p)
        return;
    const MicProfile copy = *p;
    currentId = copy.id;
    showProfile(copy);
    refreshList();
}

void MicDialog::warn(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    // Messages can contain file errors or typed names; as plain text, a "<" in them is shown and
    // not taken as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void MicDialog::inform(const QString& text)
{
    QMessageBox box(QMessageBox::Information, windowTitle(), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Returns true when the form may be left. Both Save and Discard clear dirty, so a second call
// right after does not ask again.
bool MicDialog::confirmLeave()
{
    if (!dirty)
        return true;
    QMessageBox box(QMessageBox::Question, windowTitle(), tr("Save the changes to \"%1\"?").arg(nameEdit->text()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Save);
    const int answer = box.exec();
    // A failed save, for example without a name, returns false and keeps the user in the form.
    if (answer == QMessageBox::Save)
        return save();
    if (answer == QMessageBox::Discard) {
        dirty = false;
        saveButton->setEnabled(false);
        // A discarded new microphone has nothing to go back to; with editing off, the next
        // refreshList drops its temporary row.
        if (currentId.isEmpty())
            editing = false;
        return true;
    }
    return false;
}

// Returns true only once the library has taken the profile. On failure the form stays as it was,
// still marked as changed.
bool MicDialog::save()
{
    const MicProfile p = profileFromForm();
    if (p.name.isEmpty()) {
        inform(tr("Enter the maker and model, or a name."));
        return false;
    }
    QString error;
    // An empty id signals failure, with the reason in error.
    const QString id = library->save(p, &error);
    if (id.isEmpty()) {
        warn(tr("The microphone could not be saved: %1").arg(error));
        return false;
    }
    // Has to come before currentId is set below, since the empty id is what marks the microphone
    // as new.
    if (currentId.isEmpty()) {
        // The new microphone's traced picture goes with it under its id.
        if (auto l = tracerLinings.extract(QString()))
            tracerLinings[id] = std::move(l.mapped());
    }
    currentId = id;
    // Takes the library's copy as the new base, so that the next save starts from what was really
    // stored.
    if (const MicProfile* saved = library->find(id))
        stored = *saved;
    dirty = false;
    saveButton->setEnabled(false);
    refreshList();
    return true;
}

void MicDialog::newMic()
{
    if (!confirmLeave())
        return;
    MicProfile blank;
    blank.date = QDate::currentDate();
    // Comes first because showProfile clears dirty and disables Save, which the lines below switch
    // on again.
    showProfile(blank);
    currentId.clear();
    // Tracing data under the empty id belongs to an earlier microphone that was never saved, and
    // must not pass to this one.
    tracerLinings.erase(QString());
    // Counts as changed before anything is typed, so leaving a new microphone asks first.
    dirty = true;
    saveButton->setEnabled(true);
    refreshList();
    makerEdit->setFocus();
}

void MicDialog::showEmpty()
{
    scroll->setVisible(false);
    emptyText->setVisible(true);
    exportButton->setEnabled(false);
    deleteButton->setEnabled(false);
}

// Draws the response held in the dialog, not the saved one, so it has to be called after each
// change to response.
void MicDialog::updatePreview()
{
    if (response.empty()) {
        preview->setTraces({});
        preview->setEmptyText(tr("No response yet: measurements with this microphone are not corrected. Read a calibration "
                                 "file, trace the data sheet graph, or make it from the specifications."));
    } else {
        preview->setEmptyText(QString());
        preview->setTraces({pointsTrace(response)});
    }
}

void MicDialog::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open when the user cancels or saving fails.
    if (!confirmLeave()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape arrives here directly without a close event, so the question has to be asked here as
// well.
void MicDialog::reject()
{
    // QDialog::closeEvent comes here too; the question is then already answered.
    if (confirmLeave())
        QDialog::reject();
}

} // namespace zv::app
