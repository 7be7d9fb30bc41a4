#pragma once

#include <QString>

namespace zv::app {

struct HelpText {
    QString title;
    QString body;
};

// The table of help texts, keys 0-216, translated in the context
// "zv::app::HelpTexts"; any other key gives empty texts.
class HelpTexts {
public:
    static HelpText text(int key);
};

// The table is written in three ranges, one switch each; `text` dispatches.
namespace helptexts {
HelpText keys000to069(int key);
HelpText keys070to146(int key);
HelpText keys147to216(int key);
} // namespace helptexts

} // namespace zv::app
