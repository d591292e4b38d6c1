#include "UComboBoxListColumn.h"

#include "RudevUrudev.h"
#include "UComboBox.h"
#include "UCtrlAbstractFactory.h"
#include "UListCellEditors.h"

#include <algorithm>

UComboBoxListColumn::UComboBoxListColumn(UListItem* row) : UListCell(row) {}

UComboBoxListColumn::UComboBoxListColumn(const UComboBoxListColumn& other)
    : UListCell(other), mStrings(other.mStrings), mLastX(other.mLastX), mLastY(other.mLastY)
{
}

UComboBoxListColumn& UComboBoxListColumn::operator=(const UComboBoxListColumn& other)
{
    if (this != &other)
    {
        UListCell::operator=(other);
        mStrings = other.mStrings;
        mLastX = other.mLastX;
        mLastY = other.mLastY;
    }
    return *this;
}

UComboBoxListColumn::~UComboBoxListColumn()
{
    delete m_pComboBox;
}

const char* UComboBoxListColumn::GetText()
{
    return m_pComboBox != nullptr ? m_pComboBox->GetCaption() : UListCell::GetText();
}

void UComboBoxListColumn::SetText(const char* text)
{
    if (m_pComboBox != nullptr)
        m_pComboBox->SetCaption(text);
    else
        UListCell::SetText(text);
}

void UComboBoxListColumn::InsertString(const char* text)
{
    if (text == nullptr || std::find(mStrings.begin(), mStrings.end(), text) != mStrings.end())
        return;
    mStrings.emplace_back(text);
}

void UComboBoxListColumn::Clear()
{
    if (m_pComboBox != nullptr)
        m_pComboBox->Clear();
    mStrings.clear();
}

void UComboBoxListColumn::Activate(short x, short y, short width, short height, UMessage*)
{
    UListView* view = GetListView();
    UCtrlAbstractFactory* factory = RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog);
    if (view == nullptr || factory == nullptr)
        return;
    delete m_pComboBox;
    const URect at = list_cell_editors::OverCell(this, x, y, width, height);
    mLastX = x;
    mLastY = y;
    m_pComboBox = factory->CreateComboBox(view, ID_COMBO_BOX, static_cast<short>(at.Left()),
                                          static_cast<short>(at.Top()), static_cast<short>(at.Width()),
                                          static_cast<short>(at.Height()));
    if (m_pComboBox == nullptr)
        return;
    list_cell_editors::DressEditor(this, m_pComboBox);
    m_pComboBox->SetListHeight(3 * height);
    const char* own = UListCell::GetText();
    int current = 0;
    for (size_t i = 0; i < mStrings.size(); ++i)
    {
        m_pComboBox->InsertString(mStrings[i].c_str(), -1, 0, nullptr, 0);
        if (own != nullptr && current == 0 && mStrings[i] == own)
            current = static_cast<int>(i);
    }
    if (!mStrings.empty())
        m_pComboBox->SetCurSel(current);
    m_pComboBox->SetCanBeVisible(true);
    m_pComboBox->Show();
    m_pComboBox->OpenList(false);
}

void UComboBoxListColumn::Deactivate()
{
    if (m_pComboBox == nullptr)
        return;
    const char* caption = m_pComboBox->GetCaption();
    const std::string copy = caption != nullptr ? caption : "";
    const bool had = caption != nullptr;
    UComboBox* box = m_pComboBox;
    m_pComboBox = nullptr;
    delete box;
    UListCell::SetText(had ? copy.c_str() : nullptr);
}
