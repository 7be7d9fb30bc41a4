#pragma once

// Scripted audio systems for the widget tests: the audio layer's own fake
// provider, set for one test and removed after it.

#include "audio/test_engine_fakes.h"
#include "support/qt_print.h"

#include <QComboBox>
#include <QSettings>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace zv::test {

// The widget tests' devices offer the three common rates by default.
inline RtDeviceInfo device(const std::string& name, unsigned inputs, unsigned outputs,
                           std::vector<unsigned> rates = {44100, 48000, 96000}, unsigned preferred = 48000,
                           bool defaultIn = false, bool defaultOut = false)
{
    return rtDevice(name, inputs, outputs, std::move(rates), preferred, defaultIn, defaultOut);
}

class FakeAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().clear();
        audio::setRtProvider(&fake);
    }
    void TearDown() override
    {
        audio::setRtProvider(nullptr);
        QSettings().clear();
    }

    FakeRtProvider fake;
};

inline QComboBox* box(QWidget* w, const char* name)
{
    auto* b = w->findChild<QComboBox*>(QLatin1String(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

inline QStringList texts(const QComboBox* b)
{
    QStringList out;
    for (int i = 0; i < b->count(); ++i)
        out << b->itemText(i);
    return out;
}

} // namespace zv::test
