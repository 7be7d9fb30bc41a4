#include "app/shell/names.h"

#include <QFontMetrics>

#include <algorithm>

namespace zv::app::names {

QString elided(const QString& name, const QFontMetrics& metrics, int width)
{
    // elidedText measures the whole string: a 10 000-character name is first
    // cut to what could ever fit, so drawing it stays cheap.
    const int most = std::max(1, width / std::max(1, metrics.averageCharWidth() / 4) + 8);
    const QString head = name.size() > most ? name.left(most) + QChar(0x2026) : name;
    return metrics.elidedText(head, Qt::ElideRight, std::max(0, width));
}

} // namespace zv::app::names
