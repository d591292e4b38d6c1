#include "UButtonListColumn.h"

#include "RudevUrudev.h"
#include "UButton.h"
#include "UCtrlAbstractFactory.h"
#include "UListCellEditors.h"

UButtonListColumn::UButtonListColumn(UListItem* row, int buttonId) : UListCell(row), mButtonId(buttonId) {}

UButtonListColumn::UButtonListColumn(const UButtonListColumn& other)
    : UListCell(other), mButtonId(other.mButtonId), mDisplayButton(other.mDisplayButton)
{
}

UButtonListColumn& UButtonListColumn::operator=(const UButtonListColumn& other)
{
    if (this != &other)
    {
        UListCell::operator=(other);
        mButtonId = other.mButtonId;
        mDisplayButton = other.mDisplayButton;
    }
    return *this;
}

UButtonListColumn::~UButtonListColumn()
{
    delete m_pButton;
}

const char* UButtonListColumn::GetText()
{
    return m_pButton != nullptr ? m_pButton->GetCaption() : UListCell::GetText();
}

void UButtonListColumn::SetText(const char* text)
{
    if (m_pButton != nullptr)
        m_pButton->SetCaption(text);
    UListCell::SetText(text);
}

void UButtonListColumn::Activate(short x, short y, short width, short height, UMessage*)
{
    if (!mDisplayButton)
        return;
    UListView* view = GetListView();
    UCtrlAbstractFactory* factory = RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog);
    if (view == nullptr || factory == nullptr)
        return;
    delete m_pButton;
    const URect at = list_cell_editors::OverCell(this, x, y, width, height);
    m_pButton = factory->CreateButton(view, mButtonId, static_cast<short>(at.Left()), static_cast<short>(at.Top()),
                                      static_cast<short>(at.Width()), static_cast<short>(at.Height()));
    if (m_pButton == nullptr)
        return;
    m_pButton->SetCaption(UListCell::GetText());
    m_pButton->SetCanBeVisible(true);
    m_pButton->Show();
}

void UButtonListColumn::Deactivate()
{
    UButton* button = m_pButton;
    m_pButton = nullptr;
    delete button;
}
