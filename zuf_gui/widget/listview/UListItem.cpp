#include "UListItem.h"

#include "UException.h"
#include "UIconLib.h"
#include "UImage.h"
#include "ULayoutInfoFile.h"
#include "UListCell.h"
#include "UListView.h"

UListItem::UListItem(int count, const char* const* texts)
{
    for (int i = 0; i < count; ++i)
    {
        UListCell* cell = new UListCell(this);
        if (texts != nullptr)
            cell->SetText(texts[i]);
    }
}

UListItem::UListItem(const char* text)
{
    SetText(text);
    SetTip(text);
}

UListItem::~UListItem()
{
    for (UListCell* cell : m_Cells)
        delete cell;
    delete m_pThumbnail;
}

void UListItem::SetIcon(const char* name, unsigned maskColour)
{
    m_nIconMaskColor = maskColour;
    m_IconName = name != nullptr ? name : "";
}

void UListItem::InsertCell(UListCell* cell)
{
    if (cell != nullptr)
        m_Cells.push_back(cell);
}

UListCell* UListItem::GetCell(short column) const
{
    return IsLegalCellNum(column) ? m_Cells[static_cast<size_t>(column)] : nullptr;
}

int UListItem::GetCellXPosi(short column) const
{
    if (m_pListView == nullptr || !IsLegalCellNum(column))
    {
        UException::Assert("m_pListView && IsLegalCellNum(cell_num)", "", "UListView", __LINE__);
        return 0;
    }
    int x = 0;
    for (int c = 0; c < column; ++c)
        if (m_pListView->GetCellVisible(c))
            x += m_pListView->GetCellWidth(c);
    return x;
}

int UListItem::GetWidth() const
{
    if (m_pListView == nullptr)
    {
        UException::Assert("m_pListView", "", "UListView", __LINE__);
        return 0;
    }
    return m_pListView->GetItemWidth();
}

int UListItem::GetHeight() const
{
    if (m_pListView == nullptr)
        return ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_DefaultListItemHeight");
    return m_pListView->GetItemHeight();
}

bool UListItem::GetHasFocus() const
{
    return !m_bDisabled && m_pListView != nullptr && m_pListView->GetCurItem() == this;
}

void UListItem::SetText(const char* text)
{
    m_bHasText = text != nullptr;
    m_Text = text != nullptr ? text : "";
}

void UListItem::SetTip(const char* tip)
{
    m_bHasTip = tip != nullptr;
    m_Tip = tip != nullptr ? tip : "";
}

const UImage* UListItem::GetIcon() const
{
    if (m_IconName.empty())
        return nullptr;
    return UIconLib::Instance()->LoadIcon(UString(m_IconName.c_str()), false);
}

void UListItem::SetThumbPicture(UImage* picture)
{
    if (picture == m_pThumbnail)
        return;
    delete m_pThumbnail;
    m_pThumbnail = picture;
}

void UListItem::SetSelected(bool selected)
{
    if (!m_bDisabled)
        m_bSelected = selected;
}

void UListItem::SetHeightLight(bool on)
{
    if (!m_bDisabled)
        m_bHighlighted = on;
}
