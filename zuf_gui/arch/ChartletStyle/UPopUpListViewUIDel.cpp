#include "UPopUpListViewUIDel.h"

#include "UColorInfoFile.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UListItem.h"
#include "UPainter.h"
#include "UPoint.h"
#include "UPopupListview.h"

#include <new>
#include <string>

UPopUpListViewUIDel::UPopUpListViewUIDel() = default;

unsigned UPopUpListViewUIDel::InfoColour(const char* key)
{
    return static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue(key));
}

UPopUpListViewUIDel::UPopUpListViewUIDel(const UPopUpListViewUIDel& other) = default;
UPopUpListViewUIDel& UPopUpListViewUIDel::operator=(const UPopUpListViewUIDel& other) = default;
UPopUpListViewUIDel::~UPopUpListViewUIDel() = default;

UGraphObject* UPopUpListViewUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                          UCtrlAbstractFactory* factory)
{
    return new (std::nothrow) UPopupListview(parent, id, x, y, width, height, factory);
}

void UPopUpListViewUIDel::PaintBkGround(UWidget* target)
{
    UWidgetUIDelegate::PaintBkGround(target);
}

void UPopUpListViewUIDel::PaintListItemBackGround(UListView* view, int index, int x, int y, unsigned colour)
{
    UListItem* item = view != nullptr ? view->GetItem(index) : nullptr;
    if (colour == 0 || item == nullptr || m_pPainter == nullptr)
        return;
    const int height = view->GetItemHeight();
    const int width = RowBackgroundWidth(view, item);
    switch (view->GetViewMode())
    {
    case UListView::ThumbnailMode:
        m_pPainter->SetBrushColor(colour);
        m_pPainter->FillRectangle(x, y, x + width - 1, y + height - 1);
        break;
    case UListView::DetailsMode:
    {
        const char* name = "Dialog_DropDownBox_Bar_Normal";
        if (view->IsDisabled())
            name = "Dialog_DropDownBox_Bar_Invalid";
        else if (item->GetHasFocus())
            name = "Dialog_DropDownBox_Bar_Focus";
        else if (item->IsHeightLight() || item->IsSelected())
            name = "Dialog_DropDownBox_Bar_Active";
        const UPoint at(static_cast<int16_t>(x), static_cast<int16_t>(y + 2));
        m_pPainter->PaintImg(width, height - 4, name, &at);
        break;
    }
    default: UException::Assert("false", "", __FILE__, __LINE__); break;
    }
}

void UPopUpListViewUIDel::PaintThumbNailListItem(UListView* view, int index, int x, int y)
{
    PaintListItem(view, index, x, y);
}

int UPopUpListViewUIDel::GetColumnContentMargin(UListView* view, int index, int width)
{
    if (view == nullptr)
    {
        UException::Assert("list_view", "", __FILE__, __LINE__);
        return 0;
    }
    UListItem* item = view->GetItem(index);
    if (item == nullptr)
    {
        UException::Assert("list_item", "", __FILE__, __LINE__);
        return 0;
    }
    UFontDescriptor* font = view->GetTextFont();
    const char* text = item->GetText();
    const int textWidth = font != nullptr && text != nullptr ? font->GetStringDim(text).width : 0;
    switch (view->GetTextHAlign())
    {
    case Align_Left: return view->GetColumnContentMargin();
    case Align_HCenter: return (width - textWidth) / 2;
    case Align_Right: return width - view->GetColumnContentMargin() - textWidth;
    default: UException::Assert("false", "", __FILE__, __LINE__); return 0;
    }
}

bool UPopUpListViewUIDel::GetCellFontColor(UListItem* item, unsigned& colour)
{
    const bool active = item != nullptr && (item->IsSelected() || item->IsHeightLight());
    colour = InfoColour(active ? "PopUpListViewCellHeightLightFontColor" : "PopUpListViewCellNormalFontColor");
    return true;
}

void UPopUpListViewUIDel::PaintListBorder(UListView* view)
{
    if (view == nullptr || m_pPainter == nullptr)
        return;
    const int w = view->GetWidth(), h = view->GetHeight();
    for (int i = 0; i < 3; ++i)
    {
        m_pPainter->SetPenColor(InfoColour(("PopUpListViewBorderColor" + std::to_string(i)).c_str()));
        m_pPainter->WriteRectangle(i, i, w - 1 - i, h - 1 - i);
    }
}
