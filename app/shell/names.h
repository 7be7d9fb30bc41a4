#pragma once

#include <QString>

class QFontMetrics;

// Names that come from outside (inputs, microphones, files) where they are
// shown: cut to the room they have.
namespace zv::app::names {

// Longest a name may be drawn in a line of other texts, in pixels.
inline constexpr int kMaxLineWidth = 240;

// The name cut with an ellipsis to `width` pixels; whole when it fits.
QString elided(const QString& name, const QFontMetrics& metrics, int width);

} // namespace zv::app::names
