// The microphone tests run in a QCoreApplication in Qt's test mode, so the
// data folder is never the user's; each library test picks its own
// application name and so its own folder (ctest runs tests in parallel). A
// closed pipe or socket is an error here as in the program.
#include "app/shell/broken_pipes.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    zv::app::ignoreBrokenPipes();
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneTest"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneMicsTest"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.2"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
