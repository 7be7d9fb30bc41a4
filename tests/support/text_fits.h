#pragma once

// Whether a box shows its whole text: the text's width against the field the
// style draws it in, for the box as it is laid out.
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <string>

namespace zv::test {

inline int comboFieldWidth(const QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.subControls = QStyle::SC_All;
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
}

// Empty when every item fits the box; else what is cut.
inline std::string cutComboItems(const QComboBox* box)
{
    std::string cut;
    const int field = comboFieldWidth(box);
    for (int i = 0; i < box->count(); ++i) {
        const int need = box->fontMetrics().horizontalAdvance(box->itemText(i));
        if (need > field)
            cut += box->itemText(i).toStdString() + " needs " + std::to_string(need) + " px, has "
                   + std::to_string(field) + "; ";
    }
    return cut;
}

} // namespace zv::test
