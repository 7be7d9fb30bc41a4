// The web viewer from the main window: one dialog, the header chip while the
// server runs, and the server outliving the dialog.
#include "window_fixture.h"

#include "app/webviewer/remote_server.h"
#include "app/webviewer/web_viewer_dialog.h"

#include <QAction>
#include <QTcpServer>

using zv::test::FakeWindow;

TEST_F(FakeWindow, OneWebViewerDialogAndTheChipWhileTheServerRuns)
{
    {
        QTcpServer probe;
        probe.listen(QHostAddress::Any, 0);
        QSettings().setValue("web/port", int(probe.serverPort()));
    }
    auto& w = make();
    w.show();
    ASSERT_TRUE(w.menus.webViewer->isEnabled());
    EXPECT_FALSE(w.webViewerChip->isVisibleTo(&w));

    w.menus.webViewer->trigger();
    auto* dialog = qobject_cast<zv::app::WebViewerDialog*>(w.webViewerDialog.data());
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    w.openWebViewer();
    EXPECT_EQ(w.findChildren<zv::app::WebViewerDialog*>().size(), 1);
    EXPECT_EQ(w.webViewerDialog.data(), dialog);

    dialog->toggleServer();
    ASSERT_TRUE(w.remoteServer->isRunning());
    EXPECT_TRUE(w.webViewerChip->isVisibleTo(&w));
    EXPECT_EQ(w.webViewerChip->text(), QStringLiteral("Web viewer: 0 browser(s)"));

    // Closing deletes the dialog; the server goes on and the chip leads back.
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.webViewerDialog.isNull());
    EXPECT_TRUE(w.remoteServer->isRunning());
    EXPECT_TRUE(w.webViewerChip->isVisibleTo(&w));
    w.webViewerChip->click();
    auto* again = qobject_cast<zv::app::WebViewerDialog*>(w.webViewerDialog.data());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isVisible());

    again->toggleServer();
    EXPECT_FALSE(w.remoteServer->isRunning());
    EXPECT_FALSE(w.webViewerChip->isVisibleTo(&w));
}
