#pragma once

class QLabel;
class QLayout;
class QWidget;

namespace zv::app {

class HelpButton;

// A layout as one item of a flow layout: a plain widget without margins.
QWidget* layoutWidget(QLayout* layout, QWidget* parent);

// A labelled field of an option bar: the label (left empty: the caller sets its
// text when it translates), the help button when `help` is given, and the field.
QWidget* makeFieldRow(QWidget* parent, QLabel** label, QWidget* field, HelpButton** help, int helpKey);

} // namespace zv::app
