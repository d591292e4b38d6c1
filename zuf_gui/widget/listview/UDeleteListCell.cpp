#include "UDeleteListCell.h"

#include "UException.h"
#include "UImage.h"
#include "UListCellIcons.h"
#include "UPainter.h"
#include "UPopupListview.h"

UDeleteListCell::UDeleteListCell(UListItem* row) : UListCell(row)
{
    if (row == nullptr)
        UException::Assert("item", "", "UListView", __LINE__);
}

UDeleteListCell::~UDeleteListCell() = default;

UString UDeleteListCell::CurrentImageName()
{
    UListItem* row = GetListItem();
    const char* key = "Dialog_ComboBox_Delete_Normal_Key";
    if (row != nullptr && row->IsSelected())
        key = "Dialog_ComboBox_Delete_Sink_Key";
    else if (row != nullptr && row->IsHeightLight())
        key = "Dialog_ComboBox_Delete_Float_Key";
    return list_cell_icons::ImageName(key);
}

UListView* UDeleteListCell::CheckedView()
{
    if (GetListItem() == nullptr)
    {
        UException::Assert("m_pListItem", "", "UListView", __LINE__);
        return nullptr;
    }
    UListView* view = GetListView();
    if (view == nullptr)
        UException::Assert("p_view", "", "UListView", __LINE__);
    return view;
}

void UDeleteListCell::Paint(short x, short y, short width, UPainter* painter, unsigned, unsigned)
{
    UListView* view = CheckedView();
    if (view == nullptr || painter == nullptr)
        return;
    const UString name = CurrentImageName();
    const UImage* icon = UIconLib::Instance()->LoadIcon(name, true);
    if (icon == nullptr)
        return;
    painter->CopyPicture(x + (width - icon->Width()) / 2, y + (view->GetItemHeight() - icon->Height()) / 2, icon,
                         list_cell_icons::MaskColour(name, true));
}

void UDeleteListCell::MouseLBDown(short, short, short, short, UMessage*)
{
    UListView* view = CheckedView();
    if (view == nullptr)
        return;
    // Posted, not sent: the row must outlive the click being handled.
    view->PostMessage(view->GetId(), UPopupListview::MSG_REMOVE_ROW, 0,
                      static_cast<long long>(reinterpret_cast<intptr_t>(GetListItem())));
}
