/*
 * Sends a key to one of three tables by inclusive bounds that meet without a gap: 69 goes to the
 * first, 70 to the second.
 */
#include "app/graphs/help_texts.h"

namespace zv::app {

HelpText HelpTexts::text(int key)
{
    if (key >= 0 && key <= 69)
        return helptexts::keys000to069(key);
    if (key >= 70 && key <= 146)
        return helptexts::keys070to146(key);
    if (key >= 147 && key <= 216)
        return helptexts::keys147to216(key);
    return {};
}

} // namespace zv::app
