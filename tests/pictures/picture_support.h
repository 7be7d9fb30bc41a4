#pragma once

// What both picture programs share: letting the widgets settle, saving a
// grab, and the start-up (offscreen, private settings, theme, language).

#include "app/shell/language.h"
#include "app/shell/theme.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace zv::pictures {

inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

inline bool save(const QPixmap& pixmap, const QString& path)
{
    if (!pixmap.save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Usage: <program> <output folder> [en|ja]. Calls draw(folder); 0 when every picture was written.
template <typename Draw>
int run(int argc, char** argv, Draw draw)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [en|ja]\n", argv[0]);
        return 2;
    }
    // Never the user's own settings.
    QCoreApplication::setOrganizationName(QStringLiteral("OrvanePictures"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvanePictures"));
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    app::theme::apply(&app);
    app::Language language;
    language.setLanguage(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("en"));

    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "could not create %s\n", argv[1]);
        return 1;
    }
    return draw(dir) ? 0 : 1;
}

} // namespace zv::pictures
