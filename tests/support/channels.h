#pragma once
// One input of the channel list, as the main window hands it to the screens.

#include "app/shell/channel_info.h"

namespace zv::test {

inline zv::app::ChannelInfo channel(int input, const QString& name, zv::app::InputRole role)
{
    zv::app::ChannelInfo c;
    c.input = input;
    c.name = name;
    c.role = role;
    return c;
}

} // namespace zv::test
