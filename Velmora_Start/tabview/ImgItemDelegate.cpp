/*
 * Makes an item's editor cover the item's whole rectangle, where QStyledItemDelegate would leave
 * the placing to the style.
 */
#include "ImgItemDelegate.h"

#include <QWidget>

ImgItemDelegate::ImgItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void ImgItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    (void)index;
    if (editor != nullptr)
        editor->setGeometry(option.rect);
}
