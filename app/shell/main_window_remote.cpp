/*
 * Opens the web viewer's window from its menu entry or its chip and keeps one at a time: while it
 * is open, a further request raises it.
 */
#include "app/shell/main_window.h"

#include "app/webviewer/remote_server.h"
#include "app/webviewer/web_viewer_dialog.h"

#include <QAction>
#include <QPushButton>

namespace zv::app {

void MainWindow::connectWebViewer()
{
    menus.webViewer->setEnabled(true);
    connect(menus.webViewer, &QAction::triggered, this, &MainWindow::openWebViewer);
    connect(webViewerChip, &QPushButton::clicked, this, &MainWindow::openWebViewer);
}

void MainWindow::openWebViewer()
{
    if (webViewerDialog) {
        webViewerDialog->raise();
        webViewerDialog->activateWindow();
        return;
    }
    // Not modal: the measurement goes on behind it, and the server outlives it.
    auto* dialog = new WebViewerDialog(remoteServer, this);
    // Closing destroys the dialog; without this it would linger hidden as a child of the main
    // window.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    webViewerDialog = dialog;
    dialog->show();
}

} // namespace zv::app
