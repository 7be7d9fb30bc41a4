/*
 * Builds the small widgets an option bar is put together from: a layout wrapped as a widget, and a
 * label, optional help button and field joined in one row.
 */
#include "app/graphs/field_rows.h"

#include "app/graphs/help_button.h"

#include <QLabel>
#include <QLayout>
#include <QWidget>

namespace zv::app {

QWidget* layoutWidget(QLayout* layout, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    widget->setLayout(layout);
    return widget;
}

QWidget* makeFieldRow(QWidget* parent, QLabel** label, QWidget* field, HelpButton** help, int helpKey)
{
    auto* text = new QLabel(parent);
    if (label)
        *label = text;
    HelpButton* button = nullptr;
    // Without `help` the row gets a null button and helpKey goes unused.
    if (help) {
        button = new HelpButton(helpKey, parent);
        *help = button;
    }
    return helpFieldRow(parent, text, button, field);
}

} // namespace zv::app
