/*
 * Checks the two helpers that build form rows: one wraps a layout in a widget, the other puts a
 * label, a field and an optional help button into a row.
 */
#include "app/graphs/field_rows.h"
#include "app/graphs/help_button.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include <gtest/gtest.h>

using namespace zv::app;

TEST(FieldRows, LayoutWidgetTakesTheLayoutWithoutMargins)
{
    QWidget parent;
    auto* layout = new QHBoxLayout;
    // Set to 9 first, so that the zeros expected below can come from layoutWidget alone and not
    // from a style's defaults.
    layout->setContentsMargins(9, 9, 9, 9);
    QWidget* w = layoutWidget(layout, &parent);
    EXPECT_EQ(w->parentWidget(), &parent);
    EXPECT_EQ(w->layout(), layout);
    EXPECT_EQ(layout->contentsMargins(), QMargins(0, 0, 0, 0));
}

TEST(FieldRows, MakeFieldRowMakesAHelpButtonOnlyWhenAsked)
{
    QWidget parent;
    QLabel* label = nullptr;
    HelpButton* help = nullptr;
    auto* field = new QComboBox(&parent);
    QWidget* row = makeFieldRow(&parent, &label, field, &help, 3);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_TRUE(row->isAncestorOf(label));
    EXPECT_TRUE(row->isAncestorOf(help));
    EXPECT_TRUE(row->isAncestorOf(field));

    QLabel* label2 = nullptr;
    auto* field2 = new QComboBox(&parent);
    // Null instead of an address asks for no help button; the label is handed out either way.
    QWidget* row2 = makeFieldRow(&parent, &label2, field2, nullptr, 3);
    EXPECT_TRUE(row2->findChildren<HelpButton*>().isEmpty());
    EXPECT_TRUE(row2->isAncestorOf(label2));
}
