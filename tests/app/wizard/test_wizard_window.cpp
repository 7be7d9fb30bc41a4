// The main window runs the wizard on the first start and applies what it chose.
#include "app/mics/spl_calibration_dialog.h"
#include "app/setup/device_picker.h"
#include "app/wizard/first_run_wizard.h"
#include "app/wizard/guide_pages.h"
#include "mics_ui/modal.h"
#include "window/window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

using namespace zv::app;
using zv::test::FakeWindow;
using zv::test::whenModal;

namespace {

// The main window on scripted audio, put back into the state of a first start.
class WizardWindow : public FakeWindow {
protected:
    void SetUp() override
    {
        FakeWindow::SetUp();
        // This flag marks the wizard as done; without removing it afterShow would not open one.
        QSettings().remove("ui/firstRunDone");
    }
    static QList<InputRole> roles()
    {
        // Reads the uses back from the settings, so the tests see what was stored and not what the
        // window holds.
        QList<InputRole> out;
        for (const InputChannelSettings& s : AudioSettings::loadInputs("Box", 4))
            out << s.role;
        return out;
    }
};

} // namespace

TEST_F(WizardWindow, AcceptedRunAppliesStartsAndOpensTheSplCalibration)
{
    make();
    bool wizardSeen = false;
    bool splSeen = false;
    // Registered before afterShow, because the dialog runs inside that call and the test cannot
    // act until it returns.
    whenModal([&](QWidget* w) {
        auto* wizard = qobject_cast<FirstRunWizard*>(w);
        ASSERT_NE(wizard, nullptr);
        wizardSeen = true;
        EXPECT_FALSE(window->engine.isRunning()) << "measuring stops before the wizard";
        wizard->devicePage()->picker()->setSelection(AudioSettings::load()); // Box, not the default
        while (wizard->currentId() < 3)
            wizard->next();
        auto* ref = wizard->connectPage()->findChild<QComboBox*>("referenceBox");
        // Data 3 is IN 4, an input other than the stored reference, so that applying has something
        // to change.
        ref->setCurrentIndex(ref->findData(3));
        while (wizard->currentId() < 6)
            wizard->next();
        // Asks for the SPL calibration that the second half of the test waits for.
        wizard->calibrationPage()->findChild<QCheckBox*>("calibrateAfterwards")->setChecked(true);
        wizard->accept();
    });
    window->afterShow();
    ASSERT_TRUE(wizardSeen);
    EXPECT_TRUE(QSettings().value("ui/firstRunDone").toBool());
    EXPECT_TRUE(window->engine.isRunning());
    EXPECT_FALSE(window->engine.processor.generator.running.load());
    // IN 4 chosen as the reference: the stored IN 2 is no reference any more.
    EXPECT_EQ(roles(), (QList<InputRole>{RoleMeasurementMic, RoleNotUsed, RoleMeasurementMic, RoleReference}));
    // The calibration comes after the measurement has started, not instead of it.
    bool measuringWhenAsked = false;
    whenModal([&](QWidget* w) {
        splSeen = qobject_cast<SplCalibrationDialog*>(w) != nullptr;
        measuringWhenAsked = window->engine.isRunning();
        // The dialog has to be closed here, or its own event loop would keep the wait below from
        // returning.
        qobject_cast<QDialog*>(w)->reject();
    });
    // The calibration opens after afterShow has returned, so the event loop must run for it to
    // appear.
    EXPECT_TRUE(QTest::qWaitFor([&] { return splSeen; }, 30000));
    EXPECT_TRUE(measuringWhenAsked) << "the measurement runs first";
}

TEST_F(WizardWindow, RejectedRunChangesNothingButStillMeasures)
{
    make();
    const QList<InputRole> before = roles();
    bool seen = false;
    whenModal([&](QWidget* w) {
        seen = qobject_cast<FirstRunWizard*>(w) != nullptr;
        qobject_cast<QDialog*>(w)->reject();
    });
    window->afterShow();
    ASSERT_TRUE(seen);
    // Cancelling counts as done too, so the wizard does not come up at every start.
    EXPECT_TRUE(QSettings().value("ui/firstRunDone").toBool());
    EXPECT_TRUE(window->engine.isRunning());
    EXPECT_EQ(roles(), before);
    EXPECT_EQ(AudioSettings::load().inputDevice, QStringLiteral("Box"));
}
