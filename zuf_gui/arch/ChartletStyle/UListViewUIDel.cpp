#include "UListViewUIDel.h"

#include "RudevUrudev.h"
#include "UBorderProperty.h"
#include "UColorGroup.h"
#include "UColumnDividerPainter.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UFontManager.h"
#include "UImage.h"
#include "UItemColorGenerator.h"
#include "UItemImageGenerator.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UPainter.h"
#include "UPoint.h"
#include "URegion.h"

#include <algorithm>
#include <new>
#include <string>

namespace
{
const char* const kColourInit = "COLOR_INIT";

int GlyphHeight(const UFontDescriptor* font)
{
    return font != nullptr ? font->MaxGlyphHeight() : 0;
}

int StringWidth(UFontDescriptor* font, const char* text)
{
    return font != nullptr && text != nullptr ? font->GetStringDim(text).width : 0;
}

void CopyImage(UPainter* painter, int x, int y, const UImage* image, unsigned key)
{
    painter->CopyPicture(x, y, image->Width(), image->Height(), image->Data(), key);
}

unsigned SysColour(const char* role)
{
    const UColorGroup* group = RudevUrudev::GetSysColorGroup();
    return group != nullptr ? group->GetSysColor(UString(role)) : 0;
}
} // namespace

UListViewUIDel::UListViewUIDel() = default;
UListViewUIDel::UListViewUIDel(const UListViewUIDel& other) = default;
UListViewUIDel& UListViewUIDel::operator=(const UListViewUIDel& other) = default;
UListViewUIDel::~UListViewUIDel() = default;

UGraphObject* UListViewUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                     UCtrlAbstractFactory* factory)
{
    auto* view = new (std::nothrow) UListView(parent, id, x, y, width, height, factory);
    if (view == nullptr)
    {
        UException::Assert("list_view", "", __FILE__, __LINE__);
        return nullptr;
    }
    view->SetHasBorder(true);
    return view;
}

void UListViewUIDel::PaintEvent(UGraphObject* target)
{
    auto* view = dynamic_cast<UListView*>(target);
    if (view == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(view);
    if (view->GetCount() == 0)
        return;
    const int offset = view->GetOffsetX();
    m_pPainter->ResetStartOffset(-offset, 0);
    PaintItems(view);
    m_pPainter->ResetStartOffset(offset, 0);
    const std::vector<int16_t>& widths = view->GetCellWidths();
    PaintColumnDivision(view, static_cast<int>(widths.size()), widths, static_cast<int16_t>(view->GetHeight()));
}

void UListViewUIDel::PaintBorder(UWidget* target, bool top, bool bottom, bool left, bool right)
{
    if (target == nullptr || m_pPainter == nullptr || !target->GetHasBorder())
        return;
    const int w = target->GetWidth(), h = target->GetHeight();
    m_pPainter->SetPenColor(SysColour("LIST_VIEW_BORDER"));
    if (top)
        m_pPainter->WriteHLine(0, w - 1, 0);
    if (bottom)
        m_pPainter->WriteHLine(0, w - 1, h - 1);
    if (left)
        m_pPainter->WriteVLine(0, 1, h - 1);
    if (right)
        m_pPainter->WriteVLine(w - 1, 1, h - 1);
}

unsigned UListViewUIDel::GetBorderColor(UWidget*)
{
    return UItemColorGenerator::Instance()->GetBorderColor();
}

int16_t UListViewUIDel::PaintItems(UListView* view)
{
    const int count = view->GetCount();
    const int start = view->RefreshStartNum();
    if (start >= count || start < 0)
        return 0;
    const int limitX = view->GetWidth() - 2 * view->GetBorderThickness();
    const int widen = view->GetContentSizeX() - view->GetWidth();
    const UPoint& at = *view->GetPosi();
    int bottom = 0;
    for (int i = start; i < count; ++i)
    {
        const int x = view->GetItemXPosi(i);
        const int y = view->GetItemYPosi(i);
        if (y > view->GetHeight() || x > limitX)
            break;
        UListItem* item = view->GetItem(i);
        bottom = y + view->GetItemHeight();
        URect rect = view->GetItemRect(item);
        if (widen > 0)
            rect.SetRect(rect.Left(), rect.Top(), rect.Right() + widen, rect.Bottom());
        rect.Offset(m_pPainter->GetStartX() - at.GetX(), m_pPainter->GetStartY() - at.GetY());
        rect.SetRect(rect.Left() - view->GetLeftHeaderWidth(), rect.Top(), rect.Right(), rect.Bottom());
        const URegion* clip = m_pPainter->GetPaintRegion();
        if (clip == nullptr || !clip->RectInRegion(rect))
            continue;
        switch (view->GetViewMode())
        {
        case UListView::ThumbnailMode: PaintThumbNailListItem(view, i, x, y); break;
        case UListView::DetailsMode: PaintListItem(view, i, x, y); break;
        default: UException::Assert("false", "", __FILE__, __LINE__); break;
        }
    }
    return static_cast<int16_t>(bottom);
}

void UListViewUIDel::PaintListItem(UListView* view, int index, int x, int y)
{
    if (view == nullptr || m_pPainter == nullptr)
        return;
    UListItem* item = view->GetItem(index);
    if (item == nullptr || x < 0 || y < 0)
        return;
    UString bgRole(kColourInit), fontRole(kColourInit), frameRole(kColourInit);
    view->InitItemColorRole(index, bgRole, fontRole, frameRole);
    if (bgRole == kColourInit || fontRole == kColourInit)
        UException::Assert("bg_color_role!=UString(\"COLOR_INIT\") && font_color_role!=UString(\"COLOR_INIT\")", "",
                           __FILE__, __LINE__);
    const unsigned bkColour = GetBackGroundColor(view, bgRole);
    const unsigned fontColour = GetFontColor(view, fontRole);
    const int lhw = view->GetLeftHeaderWidth();
    if (!view->GetTransparentToParent() || view->GetForcePaintBackGround())
        PaintListItemBackGround(view, index, view->GetOffsetX() + x - lhw, y, bkColour);

    const int itemHeight = view->GetItemHeight();
    const URect vp = view->ViewPort();
    const int sx = m_pPainter->GetStartX(), sy = m_pPainter->GetStartY();
    const int vx = view->GetPosi()->GetX();
    const URegion* saved = m_pPainter->GetPaintRegion();
    URegion band(URect(vx + vp.Left(), sy + y, vx + vp.Right(), sy + y + itemHeight));
    if (saved != nullptr)
        band &= *saved;
    m_pPainter->ResetPaintRegion(&band);

    if (item->GetCellNum() > 0)
    {
        const std::vector<int16_t>& widths = view->GetCellWidths();
        // A row with more cells than the view has columns paints the
        // columns it has.
        const int cells = std::min(item->GetCellNum(), static_cast<int>(widths.size()));
        for (int c = 0; c < cells; ++c)
        {
            if (!view->GetCellVisible(c))
                continue;
            UListCell* cell = item->GetCell(static_cast<short>(c));
            cell->SetTextHAlign(view->GetCelltextHAlign(c));
            const int cx = lhw + item->GetCellXPosi(static_cast<short>(c));
            const int width = widths[static_cast<size_t>(c)];
            URect cellRect(cx, y, cx + width, y + itemHeight);
            cellRect.Offset(sx, sy);
            if (!band.RectInRegion(cellRect))
                continue;
            switch (cell->GetType())
            {
            case UListCell::DefaultCell:
                PaintDefaultListCell(cell, cx, y, width, c == 0, fontColour, bkColour);
                break;
            case UListCell::ColoredCell:
                PaintDefaultListCell(cell, cx, y, width, c == 0, cell->GetFontColor(), bkColour);
                break;
            default:
                cell->Paint(static_cast<short>(cx), static_cast<short>(y), static_cast<short>(width), m_pPainter,
                            fontColour, bkColour);
                break;
            }
        }
    }
    else
    {
        int tx = x;
        if (const UImage* icon = item->GetIcon())
        {
            CopyImage(m_pPainter, tx, y + (itemHeight - icon->Height()) / 2, icon, item->GetIconMaskColor());
            tx += icon->Width();
        }
        const int textWidth = std::min(item->GetWidth(), view->GetContentSizeX());
        const int margin = GetColumnContentMargin(view, index, textWidth);
        if (item->GetText() != nullptr)
        {
            m_pPainter->SetPenColor(fontColour);
            m_pPainter->WriteString(tx + margin, y + (itemHeight - GlyphHeight(view->GetTextFont())) / 2,
                                    textWidth - margin, item->GetText());
        }
    }
    m_pPainter->ResetPaintRegion(saved);
}

void UListViewUIDel::PaintDefaultListCell(UListCell* cell, int x, int y, int width, bool, unsigned fontColour,
                                          unsigned)
{
    UListView* view = cell != nullptr ? cell->GetListView() : nullptr;
    if (view == nullptr)
    {
        UException::Assert("list_view", "", __FILE__, __LINE__);
        return;
    }
    const UImage* picture = cell->GetPicture();
    const char* text = cell->GetText();
    if (picture == nullptr && text == nullptr)
        return;
    const int pw = picture != nullptr ? picture->Width() : 0;
    int tx = std::max(0, cell->GetTextPosiX(static_cast<short>(width - pw)));
    const int itemHeight = view->GetItemHeight();
    if (picture != nullptr)
    {
        if (width < pw)
            return;
        CopyImage(m_pPainter, x + tx, y + (itemHeight - picture->Height()) / 2, picture, cell->GetIconMaskColor());
        tx += pw;
    }
    if (text != nullptr)
    {
        m_pPainter->SetPenColor(fontColour);
        m_pPainter->WriteString(x + tx, y + (itemHeight - GlyphHeight(view->GetTextFont())) / 2, width - tx, text);
    }
}

void UListViewUIDel::PaintListItemBackGround(UListView* view, int index, int x, int y, unsigned)
{
    if (view == nullptr)
    {
        UException::Assert("list_view", "", __FILE__, __LINE__);
        return;
    }
    UListItem* item = view->GetItem(index);
    if (item == nullptr || m_pPainter == nullptr)
        return;
    const int height = view->GetItemHeight();
    const int width = RowBackgroundWidth(view, item);
    const char* name =
        UItemImageGenerator::Instance()->GetImageName(item->IsSelected(), 0, item->IsHeightLight(), index % 2 == 0);
    if (name != nullptr && *name != '\0')
    {
        const UPoint at(static_cast<int16_t>(x), static_cast<int16_t>(y));
        m_pPainter->PaintImg(width, height, name, &at);
    }
}

int UListViewUIDel::RowBackgroundWidth(UListView* view, UListItem* item)
{
    const int limit = view->GetViewPortWidth() + view->GetLeftHeaderWidth();
    const int width = item->GetWidth();
    return width >= limit ? limit - 2 * view->GetBorderThickness() : width;
}

void UListViewUIDel::PaintListItemBorder(UListItem* item, int x, int y)
{
    if (item == nullptr || item->GetListView() == nullptr || m_pPainter == nullptr)
        return;
    if (!item->IsSelected() && !item->IsHeightLight())
        return;
    m_pPainter->SetPenColor(SysColour("LIST_ITEM_SELECTED_BORDER"));
    m_pPainter->WriteRectangle(x + 1, y, x + item->GetWidth() - 1, y + item->GetHeight() - 2);
}

void UListViewUIDel::PaintListItemFocus(UListItem* item, int x, int y)
{
    UListView* view = item != nullptr ? item->GetListView() : nullptr;
    if (view == nullptr || m_pPainter == nullptr || view->GetFocusState() == 0)
        return;
    if (!item->GetHasFocus() || item->IsSelected() || !view->GetSelectable())
        return;
    const URect rect(x + 1, y + 1, x + item->GetWidth() - 2, y + item->GetHeight() - 2);
    const unsigned colour = GetBackGroundColor(view, UString("COLOR_CHAR_DARK"));
    m_pPainter->FullMode();
    m_pPainter->PaintDashedCornerRect(&rect, 0, 0, colour, false);
    m_pPainter->NormalMode();
}

void UListViewUIDel::PaintColumnDivision(UListView* view, int count, const std::vector<int16_t>& widths, int16_t)
{
    UColumnDividerPainter::Paint(m_pPainter, view, nullptr, count, widths);
}

void UListViewUIDel::PaintThumbNailListItem(UListView* view, int index, int x, int y)
{
    if (view == nullptr || view->GetItem(index) == nullptr)
        return;
    UString bgRole(kColourInit), fontRole(kColourInit), borderRole(kColourInit);
    view->InitItemColorRole(index, bgRole, fontRole, borderRole);
    if (bgRole == kColourInit || fontRole == kColourInit || borderRole == kColourInit)
        UException::Assert("bg_color_role!= UString(\"COLOR_INIT\") && font_color_role != UString(\"COLOR_INIT\") "
                           "&&border_color_role != UString(\"COLOR_INIT\")",
                           "", __FILE__, __LINE__);
    (void)GetBackGroundColor(view, bgRole);
    const unsigned fontColour = GetBackGroundColor(view, fontRole);
    const unsigned borderColour = GetBackGroundColor(view, borderRole);
    PaintThumbNailListItem(view, index, x, y, fontColour, borderColour);
}

void UListViewUIDel::PaintThumbNailListItem(UListView* view, int index, int x, int y, unsigned fontColour,
                                            unsigned borderColour)
{
    UListItem* item = view->GetItem(index);
    if (item == nullptr || m_pPainter == nullptr)
        return;
    const int tw = view->ThumbWidth(), th = view->ThumbHeight();
    if (const UImage* picture = item->GetThumbPicture())
        CopyImage(m_pPainter, x + (tw - picture->Width()) / 2, y + (th - picture->Height()) / 2, picture, 0);
    if (view->GetThumbFrameShownEnable() || item->IsSelected())
    {
        const int xi = view->ThumbBorderXIndent(), yi = view->ThumbBorderYIndent();
        const URect frame(x + xi, y + yi, x + tw - xi - 1, y + th - yi - 1);
        m_pPainter->PaintCornerRectBorder(&frame, 10, 10, borderColour,
                                          GetBackGroundColor(view, UString("LISTVIEW_BACKGROUND")), UBorderProperty(),
                                          true, false);
    }
    int badgeY = y;
    if (view->DispText())
    {
        UFontDescriptor* font = view->GetTextFont();
        const int glyph = GlyphHeight(font);
        const int ty = y + th - glyph - 2;
        const char* text = item->GetText();
        if (text == nullptr && item->GetCell(0) != nullptr)
            text = item->GetCell(0)->GetText();
        if (text != nullptr)
        {
            // Where a centred caption of a widget over the text line
            // starts.
            const int sx = m_pPainter->GetStartX(), sy = m_pPainter->GetStartY();
            UWidget line(nullptr, 0, static_cast<short>(sx + x + 6), static_cast<short>(sy + ty),
                         static_cast<short>(tw - 12), static_cast<short>(glyph));
            line.SetTextFont(font);
            line.SetTextAlign(Align_HCenter, Align_VCenter);
            const UPoint at = line.GetTextPosi(UString(text));
            m_pPainter->SetPenColor(fontColour);
            m_pPainter->WriteString(at.GetX() - sx, at.GetY() - sy, tw - 6, text);
        }
        badgeY = ty;
    }
    PaintThumbNailSequence(view, index, x, badgeY);
}

void UListViewUIDel::PaintThumbNailSequence(UListView* view, int index, int x, int y)
{
    if (view == nullptr)
    {
        UException::Assert("list_view", "", __FILE__, __LINE__);
        return;
    }
    UListItem* item = view->GetItem(index);
    if (item == nullptr)
    {
        UException::Assert("list_item", "", __FILE__, __LINE__);
        return;
    }
    const std::string label = std::to_string(index + 1);
    const UFontDescriptor* saved = m_pPainter->GetFont();
    UFontDescriptor badgeFont;
    if (UFontManager* fonts = RudevUrudev::GetSystemFontMgr())
    {
        fonts->InstallFont("Default", &badgeFont, false);
        m_pPainter->SetFont(&badgeFont);
    }
    const auto bx = static_cast<int16_t>(x + view->ThumbWidth() - 28);
    const auto by = static_cast<int16_t>(y + view->ThumbHeight() - 25);
    const unsigned fill = GetBackGroundColor(view, UString("THUMBNAILS_NONCINE_BACKGROUND"));
    m_pPainter->SetBrushColor(fill);
    m_pPainter->FillRectangle(bx, by, bx + 21, by + 18);
    if (const UImage* icon = item->GetIcon())
        CopyImage(m_pPainter, bx + (22 - icon->Width()) / 2, by + (19 - icon->Height()) / 2, icon, 0);
    const URect frame(bx - 1, by - 1, bx + 23, by + 20);
    m_pPainter->PaintCornerRectBorder(&frame, 4, 4, GetBackGroundColor(view, UString("THUMBNAILS_NONCINE_FRAME")),
                                      fill, UBorderProperty(), true, false);
    UFontDescriptor* font = const_cast<UFontDescriptor*>(m_pPainter->GetFont());
    m_pPainter->SetPenColor(GetBackGroundColor(view, UString("THUMBNAILAS_NONCINE_FONT")));
    m_pPainter->WriteString(bx + (22 - StringWidth(font, label.c_str())) / 2 + 1,
                            by + (19 - GlyphHeight(font)) / 2 + 1, 22, label.c_str());
    m_pPainter->SetFont(saved);
}

unsigned UListViewUIDel::GetBackGroundColor(UListView* view, const UString& role)
{
    UColorGroup* group = view != nullptr ? GetColorGroup(view->GetUIStyleType()) : nullptr;
    return group != nullptr ? group->GetSysColor(role) : 0;
}

unsigned UListViewUIDel::GetFontColor(UListView* view, const UString& role)
{
    return GetBackGroundColor(view, role);
}

int UListViewUIDel::GetColumnContentMargin(UListView* view, int, int)
{
    return view != nullptr ? view->GetColumnContentMargin() : 0;
}

void UListViewUIDel::PaintHeaderDivisionLine(UListView* view)
{
    if (view == nullptr || m_pPainter == nullptr)
        return;
    const int ox = view->GetOffsetX();
    const URect vp = view->ViewPort();
    m_pPainter->SetBrushColor(GetBackGroundColor(view, UString("LISTITEM_HEADER_DIVISION_LINE")));
    m_pPainter->FillRectangle(ox, vp.Top(), ox + view->GetWidth(), vp.Top() + 1);
}

void UListViewUIDel::GetBKColor(UListView*, int, bool selected, int focus, bool attended, bool even, unsigned& c1,
                                unsigned& c2, unsigned& c3, unsigned& c4)
{
    UItemColorGenerator::Instance()->GetBKColor(selected, focus, attended, even, c1, c2, c3, c4);
}
