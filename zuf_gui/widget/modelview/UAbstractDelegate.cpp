/*
 * Moves text between a model and an editor widget under the text role: SetEditorData fills the
 * editor, and CloseEditor commits through CommitData before it destroys the widget.
 */
#include "UAbstractDelegate.h"

#include "UAbstractModel.h"
#include "UEditText.h"
#include "UModelIndex.h"
#include "UVariant.h"
#include "UWidget.h"

#include <new>

bool UAbstractDelegate::Paint(UPainter*, const UModelIndex&, const UViewItemStyleOption&)
{
    return false;
}

UWidget* UAbstractDelegate::OpenEditor(UObject*, int, const URect&, const UModelIndex&)
{
    return nullptr;
}

bool UAbstractDelegate::CloseEditor(const UModelIndex& index, UWidget* editor)
{
    if (editor == nullptr)
        return false;
    CommitData(index, editor);
    // Focus is given up while the widget still exists, so that the parent is not left holding a
    // deleted one.
    if (editor->GetFocusState() != 0)
        editor->RequestToParent(REQ_ABANDON_FOCUS, reinterpret_cast<long long>(editor));
    delete editor;
    return true;
}

void UAbstractDelegate::SetEditorData(const UModelIndex& index, UWidget* editor)
{
    if (editor == nullptr || index.Model() == nullptr)
        return;
    UVariant value;
    index.Model()->Data(index, value, TextRole);
    if (!value.IsValid())
        return;
    editor->SetCaption(value.AsString());
    if (auto* edit = dynamic_cast<UEditText*>(editor))
        edit->SetAllSelected();
}

void UAbstractDelegate::CommitData(const UModelIndex& index, UWidget* editor)
{
    if (editor == nullptr || index.Model() == nullptr)
        return;
    const UVariant text(editor->GetCaption());
    const_cast<UAbstractModel*>(index.Model())->SetData(index, text, TextRole, true);
}

// Copies as the base type, so a derived delegate needs its own override; null when memory runs
// out.
UAbstractDelegate* UAbstractDelegate::Clone()
{
    return new (std::nothrow) UAbstractDelegate(*this);
}
