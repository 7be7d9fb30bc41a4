// The Help menu: the user manual in the system's browser and the About window.
#include "app/window/main_window.h"

#include "app/window/about_dialog.h"
#include "app/shell/language.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace zv::app {

void MainWindow::connectHelpCommands()
{
    connect(menus.manual, &QAction::triggered, this, &MainWindow::openUserManual);
    connect(menus.about, &QAction::triggered, this, &MainWindow::openAbout);
}

// Only the exact code "ja" gives the Japanese manual; any other code, an empty one too, gives the
// English one.
QStringList MainWindow::manualPaths(const QString& programFolder, const QString& languageCode)
{
    const QString file = languageCode == QLatin1String("ja") ? "manual_ja.html" : "manual_en.html";
    // The folder beside the program comes first, then the shared one: a program in /usr/bin also
    // looks in /usr/share/orvane/manual.
    return {QDir(programFolder + "/manual").absoluteFilePath(file),
            QDir(programFolder + "/../share/orvane/manual").absoluteFilePath(file)};
}

void MainWindow::openUserManual()
{
    const QString code = language ? language->code() : QString();
    // A path counts only when the file exists and the opener reports success; otherwise the next
    // is tried, and the warning follows when neither worked.
    for (const QString& path : manualPaths(QCoreApplication::applicationDirPath(), code))
        if (QFileInfo(path).isFile() && AboutDialog::urlOpener()(QUrl::fromLocalFile(path)))
            return;
    warn(tr("User manual"), tr("The user manual was not found. Install Orvane again to restore it."));
}

void MainWindow::openAbout()
{
    AboutDialog dialog(this);
    dialog.exec();
}

} // namespace zv::app
