#include "UPopupListview.h"

#include "UPoint.h"

UPopupListview::UPopupListview(UObject* parent, int id, short x, short y, short width, short height,
                               UCtrlAbstractFactory* factory)
    : UListView(parent, id, x, y, width, height, factory)
{
}

UPopupListview::~UPopupListview() = default;

UObject* UPopupListview::GetLogicalparent()
{
    if (m_pLogicalParent != nullptr)
    {
        return m_pLogicalParent;
    }
    return UObject::GetDestObj(m_nParentId);
}

void UPopupListview::NotifyParentOnItemSelected(short code, long long index)
{
    if (!m_bRemoveSingleMode)
    {
        MailToLogicalPrent(MAIL_ITEM_SELECTED, index, code);
    }
}

void UPopupListview::NotifyParentOnItemAttended(short code, long long index)
{
    MailToLogicalPrent(MAIL_ITEM_ATTENDED, index, code);
}

void UPopupListview::SetDetailItemHeight(short height)
{
    UListView::SetDetailItemHeight(height);
    if (m_nColumnNum > 1 && GetViewMode() == ThumbnailMode)
    {
        SetThumbSize(ThumbWidth(), height);
    }
}

UPoint UPopupListview::GetRealPosi()
{
    return *GetPosi();
}

void UPopupListview::MoveByTarget(UGraphObject*, UPoint* offset)
{
    if (offset != nullptr)
    {
        MoveBy(*offset);
    }
}

void UPopupListview::AddHandleObject(std::vector<UObject*>& objects)
{
    objects.push_back(this);
}
