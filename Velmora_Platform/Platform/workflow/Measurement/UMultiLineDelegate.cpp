#include "UMultiLineDelegate.h"

#include <QTextEdit>
#include <QTextOption>

UMultiLineDelegate::UMultiLineDelegate(QObject* parent) : UFitTextDelegate(parent) {}

QWidget* UMultiLineDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* p_editor = new QTextEdit(parent);
    p_editor->setWordWrapMode(QTextOption::WrapAnywhere);
    return p_editor;
}

void UMultiLineDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* p_text_edit = qobject_cast<QTextEdit*>(editor))
    {
        model->setData(index, p_text_edit->toPlainText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
