#include "UEditTextListCell.h"

#include "RudevUrudev.h"
#include "UCtrlAbstractFactory.h"
#include "UEditCtrlVerifier.h"
#include "UEditText.h"
#include "UException.h"
#include "UListCellEditors.h"

UEditTextListCell::UEditTextListCell(UListItem* row, int byteLimit)
    : UListCell(row), mEditorInputByteLimited(byteLimit)
{
    if (mEditorInputByteLimited <= 0)
        UException::Assert("mEditorInputByteLimited>0", "", "UListView", __LINE__);
}

UEditTextListCell::UEditTextListCell(const UEditTextListCell& other)
    : UListCell(other), m_pVerifier(other.m_pVerifier), mEditorInputByteLimited(other.mEditorInputByteLimited),
      mEditing(other.mEditing)
{
}

UEditTextListCell& UEditTextListCell::operator=(const UEditTextListCell& other)
{
    if (this != &other)
    {
        UListCell::operator=(other);
        m_pVerifier = other.m_pVerifier;
        mEditorInputByteLimited = other.mEditorInputByteLimited;
        mEditing = other.mEditing;
    }
    return *this;
}

UEditTextListCell::~UEditTextListCell()
{
    delete m_pEditor;
}

void UEditTextListCell::Activate(short x, short y, short width, short height, UMessage*)
{
    delete m_pEditor;
    m_pEditor = nullptr;
    UListView* view = GetListView();
    UCtrlAbstractFactory* factory = RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog);
    if (view == nullptr || factory == nullptr)
        return;
    const URect at = list_cell_editors::OverCell(this, x, y, width, height);
    m_pEditor = factory->CreateEditText(view, 0, static_cast<short>(at.Left()), static_cast<short>(at.Top()),
                                        static_cast<short>(at.Width()), static_cast<short>(at.Height()));
    if (m_pEditor == nullptr)
        return;
    m_pEditor->LimitBytes(static_cast<short>(mEditorInputByteLimited));
    m_pEditor->SetCaption(GetText());
    list_cell_editors::DressEditor(this, m_pEditor);
    if (m_pVerifier != nullptr)
        m_pEditor->SetVerifier(m_pVerifier->Clone());
    mEditing = true;
    m_pEditor->SetCanBeVisible(true);
    m_pEditor->Show();
    m_pEditor->RequestToBeFocus();
    m_pEditor->SetCaretPos(static_cast<short>(m_pEditor->GetCharNum()));
}

void UEditTextListCell::CeaseEditing()
{
    if (m_pEditor == nullptr || !mEditing)
        return;
    SetText(m_pEditor->GetCaption());
    m_pEditor->VisuallyHide();
    m_pEditor->SetCanBeVisible(false);
    mEditing = false;
}

void UEditTextListCell::SetEditorInputByteLimited(int limit)
{
    if (limit == mEditorInputByteLimited)
        return;
    mEditorInputByteLimited = limit;
    if (limit <= 0)
        UException::Assert("mEditorInputByteLimited>0", "", "UListView", __LINE__);
    if (m_pEditor != nullptr)
        m_pEditor->LimitBytes(static_cast<short>(limit));
}
