/*
 * Picks an input's colour; a negative index uses series colour 0.
 */
#include "app/shell/channel_info.h"

#include "app/shell/theme.h"

namespace zv::app {

QColor ChannelInfo::color() const
{
    return chosenColor.isValid() ? chosenColor : theme::seriesColor(input < 0 ? 0 : input);
}

} // namespace zv::app
