/*
 * Asks for a measurement purpose and hands back a number, without preparing anything itself. The
 * constructor turns a local table of choices into grid rows of button, help button and
 * explanation. A click stores the row's id in chosenId and accepts the dialog; Cancel rejects it
 * and leaves chosenId at -1, so the caller reads the id after the dialog closes.
 */
#include "app/window/purpose_dialog.h"

#include "app/graphs/help_button.h"
#include "app/shell/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::app {

PurposeDialog::PurposeDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("What do you want to measure?"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(12);
    auto* intro = new QLabel(tr("Choose a purpose: the measurement and its settings are prepared for it. The signal "
                                "generator is not started; you start it when you are ready."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    // The ids are what the window acts on, not the rows' order.
    const QList<Choice> choices = {
        {0, tr("Frequency response of a loudspeaker"),
         tr("Transfer function with pink noise. Needs one input set to \"Reference signal\" (the generator output "
            "connected back to an input). Then: start the signal generator."),
         166},
        {1, tr("Align two sounds (delay)"),
         tr("Transfer function with pink noise and automatic delay: shows how late the sound of each loudspeaker "
            "arrives. Needs a reference signal input. Then: start the signal generator."),
         167},
        {3, tr("Sound level"),
         tr("Sound level meters (A-weighted, Fast) and Leq. For dB SPL, calibrate the microphone first (Settings → "
            "SPL calibration)."),
         169},
        {2, tr("Reverberation of a space"),
         tr("Impulse response with a sweep: reverberation time, clarity and STI. Then: press ● Measure with a sweep."),
         168},
    };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(12);
    // Spare width goes to the explanations; the button and help columns keep their own size.
    grid->setColumnStretch(2, 1);
    int row = 0;
    for (const Choice& c : choices) {
        auto* button = new QPushButton(c.title, this);
        theme::setSecondaryRole(button);
        button->setProperty("accent", true);
        auto* text = new QLabel(c.text, this);
        text->setWordWrap(true);
        theme::setCaption(text);
        text->setMinimumWidth(420);
        // A wrapped label's height depends on its width. The minimum is worked out at 420, the
        // narrowest it may get, where the text takes the most lines, so wider layouts fit too. The
        // caption style comes first because it can change the text's size.
        text->setMinimumHeight(text->heightForWidth(420) + 4);
        grid->addWidget(button, row, 0);
        grid->addWidget(new HelpButton(c.helpKey, this), row, 1, Qt::AlignVCenter);
        grid->addWidget(text, row, 2);
        // Copied by value, since the table is gone by the time a button is clicked. The id is not
        // the row: the third button gives 3 and the fourth gives 2.
        const int id = c.id;
        connect(button, &QPushButton::clicked, this, [this, id] {
            chosenId = id;
            accept();
        });
        buttons << button;
        ++row;
    }
    // A second pass, as the widest button is known only once all exist: hints of 180, 240 and 150
    // would make each at least 240 wide.
    int widest = 0;
    for (QPushButton* b : buttons)
        widest = std::max(widest, b->sizeHint().width());
    for (QPushButton* b : buttons)
        b->setMinimumWidth(widest);
    layout->addLayout(grid);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    cancelButton = new QPushButton(tr("Cancel"), this);
    theme::setSecondaryRole(cancelButton);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(cancelButton);
    layout->addLayout(bottom);
    // The height hint is taken last, when every row and the Cancel button are in the layout.
    resize(820, sizeHint().height());
}

} // namespace zv::app
