/*
 * Prints strings in quotes, sizes as width x height and colours as #AARRGGBB, so alpha differences
 * show in failure messages.
 */
#pragma once

// Readable gtest output for Qt values.
#include <QColor>
#include <QSize>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QSize& s, std::ostream* os)
{
    *os << s.width() << "x" << s.height();
}

inline void PrintTo(const QColor& c, std::ostream* os)
{
    *os << c.name(QColor::HexArgb).toStdString();
}
