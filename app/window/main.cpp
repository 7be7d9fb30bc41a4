/*
 * Process entry: prepares process-wide state, opens the window host, runs the event loop and
 * returns its exit code.
 */
#include "app/shell/broken_pipes.h"
#include "app/shell/language.h"
#include "app/shell/theme.h"
#include "app/window/window_host.h"
#include "app/webviewer/web_certificate.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    zv::app::ignoreBrokenPipes();
    int code = 0;
    {
        QApplication app(argc, argv);
        zv::app::selectTlsBackend();
        zv::app::theme::apply(&app);
        QCoreApplication::setOrganizationName("Orvane");
        QCoreApplication::setApplicationName("Orvane");
        QCoreApplication::setApplicationVersion("1.0.2");
        QGuiApplication::setDesktopFileName("app.orvane.Orvane");
        QApplication::setWindowIcon(QIcon(":/assets/icon/orvane_256.png"));

        zv::app::Language language;
        language.setLanguage(language.code());
        {
            // The window host keeps working with the language it is handed by address, so the
            // language is declared first and, by reverse order of destruction, goes last; both end
            // before the QApplication.
            zv::app::WindowHost host(&language);
            host.buildWindow(QByteArray());
            code = QApplication::exec();
            host.closeWindow();
        }
    }
    return code;
}
