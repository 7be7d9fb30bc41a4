#pragma once

#include <QString>

class QFontMetrics;

// Names that come from outside (inputs, microphones, files) where they are
// shown: cut to the room they have, and kept readable in any script.
namespace zv::app::names {

// Longest a name may be drawn in a line of other texts, in pixels.
inline constexpr int kMaxLineWidth = 240;

// The name cut with an ellipsis to `width` pixels; whole when it fits.
QString elided(const QString& name, const QFontMetrics& metrics, int width);

// A name inside a longer line: an Arabic or Hebrew name is drawn right to
// left as it should be, without turning the line around it (nor taking its
// other texts along). Plain text; escape it for rich text.
QString isolated(const QString& name);

} // namespace zv::app::names
