#include "UTouchpadPopUpListViewUIDel.h"

#include "UException.h"
#include "UListItem.h"
#include "UPainter.h"
#include "UPoint.h"
#include "UPopupListview.h"

UTouchpadPopUpListViewUIDel::UTouchpadPopUpListViewUIDel() = default;
UTouchpadPopUpListViewUIDel::UTouchpadPopUpListViewUIDel(const UTouchpadPopUpListViewUIDel& other) = default;
UTouchpadPopUpListViewUIDel& UTouchpadPopUpListViewUIDel::operator=(const UTouchpadPopUpListViewUIDel& other) = default;
UTouchpadPopUpListViewUIDel::~UTouchpadPopUpListViewUIDel() = default;

void UTouchpadPopUpListViewUIDel::PaintBkGround(UWidget* target)
{
    if (target == nullptr || m_pPainter == nullptr || target->GetTransparentToParent())
        return;
    m_pPainter->SetBrushColor(InfoColour("TouchpadPopUpListViewBkGroundColor"));
    m_pPainter->FillRectangle(0, 0, target->GetWidth() - 1, target->GetHeight() - 1);
}

void UTouchpadPopUpListViewUIDel::PaintListItemBackGround(UListView* view, int index, int x, int y, unsigned)
{
    UListItem* item = view != nullptr ? view->GetItem(index) : nullptr;
    if (item == nullptr || item->GetTransparentToParent() || m_pPainter == nullptr)
        return;
    const unsigned savedPen = m_pPainter->GetPenColor();
    m_pPainter->SetPenColor(GetSplitLineColor());
    const int tw = view->ThumbWidth(), th = view->ThumbHeight();
    switch (view->GetViewMode())
    {
    case UListView::DetailsMode:
    {
        const char* name = item->IsHeightLight() || item->IsSelected() ? "TouchPanel_DropDownBox_Activated"
                                                                        : "TouchPanel_DropDownBox_Normal";
        const UPoint at(static_cast<int16_t>(x), static_cast<int16_t>(y + 2));
        m_pPainter->PaintImg(view->GetWidth(), view->GetItemHeight() - 4, name, &at);
        break;
    }
    case UListView::ThumbnailMode:
    {
        const auto* popup = dynamic_cast<UPopupListview*>(view);
        const int c = popup != nullptr ? popup->GetColumnNum() : 0;
        if (c <= 1)
        {
            // The grid rule needs two columns at least; with fewer (a count
            // of 0 would divide by zero) the rows get no split lines.
            UException::Assert("column > 1", "", __FILE__, __LINE__);
            break;
        }
        const int n = index + 1, total = view->GetCount();
        if (n % c != 0)
            m_pPainter->WriteVLine(x + tw - 1, y + 5, y + th - 5);
        const int itemRow = total / c + (n % c == 0 ? 1 : 0);
        const int lastRow = n / c + (total % c == 0 ? 1 : 0);
        if (itemRow != lastRow)
            m_pPainter->WriteHLine(9, view->GetWidth() - 9, y + th - 1);
        break;
    }
    default: UException::Assert("false", "", __FILE__, __LINE__); break;
    }
    m_pPainter->SetPenColor(savedPen);
}

unsigned UTouchpadPopUpListViewUIDel::GetFontColor(UListView*, const UString& role)
{
    return InfoColour(role == "POPLISTVIEW_FLOAT_FONT" ? "TouchpadPopUpListViewFloatFontColor"
                                                            : "TouchpadPopUpListViewNormalFontColor");
}

void UTouchpadPopUpListViewUIDel::PaintListItemBorder(UListItem*, int, int) {}

void UTouchpadPopUpListViewUIDel::PaintListItemFocus(UListItem*, int, int) {}

void UTouchpadPopUpListViewUIDel::PaintColumnDivision(UListView*, int, const std::vector<int16_t>&, int16_t) {}

void UTouchpadPopUpListViewUIDel::PaintHeaderDivisionLine(UListView*) {}

unsigned UTouchpadPopUpListViewUIDel::GetSplitLineColor()
{
    return InfoColour("TouchpadPopUpListViewSplitLineColor");
}
