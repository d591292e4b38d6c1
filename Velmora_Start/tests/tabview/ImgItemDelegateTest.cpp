// The image list's delegate puts an item's widget on the item's rectangle.

#include "StartTestApp.h"

#include "ImgItemDelegate.h"

#include <QListWidget>
#include <QStyleOptionViewItem>
#include <QWidget>

#include <gtest/gtest.h>

// A plain parentless widget stands in for the editor, since the call reads nothing but the
// rectangle in the option.
TEST(ImgItemDelegate, PlacesTheEditorOnTheItemsRectangle)
{
    QListWidget list;
    // The view does not take ownership of a delegate, so the parent given here is what frees it.
    auto* delegate = new ImgItemDelegate(&list);
    list.setItemDelegate(delegate);
    EXPECT_EQ(delegate->parent(), &list);
    QWidget editor;
    for (const QRect& rect : {QRect(0, 0, 10, 10), QRect(15, 30, 120, 90), QRect(-5, 7, 1, 1)})
    {
        QStyleOptionViewItem option;
        option.rect = rect;
        delegate->updateEditorGeometry(&editor, option, QModelIndex());
        EXPECT_EQ(editor.geometry(), rect);
    }
    // A null editor has to be tolerated; the check is that the call returns.
    delegate->updateEditorGeometry(nullptr, QStyleOptionViewItem(), QModelIndex());
}
