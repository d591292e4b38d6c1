#include "UMultiLineDelegate.h"

#include <QTextEdit>
#include <QTextOption>

UMultiLineDelegate::UMultiLineDelegate(QObject* parent) : UFitTextDelegate(parent) {}

QWidget* UMultiLineDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* p_editor = new QTextEdit(parent);
    p_editor->setWordWrapMode(QTextOption::WrapAnywhere);
    // What is pasted in is taken as its characters.
    p_editor->setAcceptRichText(false);
    return p_editor;
}

void UMultiLineDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // A text editor's own property is its HTML: a cell's text would be laid
    // out as rich text, and a picture it names loaded.
    if (auto* p_text_edit = qobject_cast<QTextEdit*>(editor))
    {
        p_text_edit->setPlainText(index.data(Qt::EditRole).toString());
        return;
    }
    UFitTextDelegate::setEditorData(editor, index);
}

void UMultiLineDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* p_text_edit = qobject_cast<QTextEdit*>(editor))
    {
        model->setData(index, p_text_edit->toPlainText(), Qt::EditRole);
        return;
    }
    UFitTextDelegate::setModelData(editor, model, index);
}
