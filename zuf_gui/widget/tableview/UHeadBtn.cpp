/*
 * Implements a header section's button, keeping its grip and sort arrow in place as size, caption
 * and order change. The grip is registered with a dispatcher shared by the header's buttons, and
 * its drag requests are passed up to the parent. Caption and arrow depend on each other:
 * GetTextPosi leaves room when mArrowShown is set, and PlaceArrow puts the arrow behind the
 * caption found that way. The dispatcher must outlive the button, because the destructor
 * unregisters the grip from it.
 */
#include "UHeadBtn.h"

#include "MenuCtrlGlyphs.h"
#include "RudevUrudev.h"
#include "UBolt.h"
#include "UBoltMouseMoveDispatcher.h"
#include "UChildMessage.h"
#include "UColorGroup.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "USinglePtn.h"

#include <algorithm>

namespace
{
void ReportHeadBtn(const char* what)
{
    UException::Assert(what, "", __FILE__, __LINE__);
}

// Room a shown arrow keeps beside a centred or right-aligned caption.
constexpr int kArrowRoom = 15;
} // namespace

UHeadBtn::UHeadBtn(UObject* parent, int id, int x, int y, int w, int h, UOrientation orientation, int boltSize,
                   UBoltMouseMoveDispatcher* dispatcher)
    : UButton(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(w), static_cast<short>(h)),
      mOrientation(orientation)
{
    // The grip covers the last boltSize pixels along the header's direction: a button 100 wide
    // with a grip of 4 has it at 96.
    if (orientation == Horizontal)
    {
        m_pBolt = new UBolt(this, -1, w - boltSize, 0, boltSize, h);
        m_pBolt->SetCursorType(static_cast<CursorList>(12));
    }
    else
    {
        m_pBolt = new UBolt(this, -1, 0, h - boltSize, w, boltSize);
        m_pBolt->SetCursorType(static_cast<CursorList>(13));
    }
    // A missing dispatcher is reported and leaves the grip unregistered; the button itself is
    // still built.
    if (dispatcher == nullptr)
        ReportHeadBtn("mouseMoveDispatcher");
    else
    {
        m_pBolt->SetDispatcher(dispatcher);
        dispatcher->AddBolt(m_pBolt);
    }
}

UHeadBtn::~UHeadBtn()
{
    if (m_pBolt != nullptr && m_pBolt->GetDispatcher() != nullptr)
        m_pBolt->GetDispatcher()->RemoveBolt(m_pBolt);
}

void UHeadBtn::HandleChildRequest(UChildMessage* request)
{
    if (request->Message == REQ_GRIP_DRAGGED)
    {
        // The parent's answer is handed back as the answer to the grip.
        request->Result = RequestToParent(REQ_GRIP_DRAGGED, request->WParam, request->LParam);
        return;
    }
    UWidget::HandleChildRequest(request);
}

void UHeadBtn::SetWidth(short w)
{
    // The difference has to be taken before the base class stores the new width. Going from 100 to
    // 130 moves the grip by 30, which keeps it on the far edge.
    const int change = w - GetWidth();
    UButton::SetWidth(w);
    if (mOrientation == Horizontal && m_pBolt != nullptr && change != 0)
        m_pBolt->MoveX(static_cast<short>(change));
    PlaceArrow();
}

void UHeadBtn::SetHeight(short h)
{
    const int change = h - GetHeight();
    UButton::SetHeight(h);
    if (mOrientation == Vertical && m_pBolt != nullptr && change != 0)
        m_pBolt->MoveY(static_cast<short>(change));
    PlaceArrow();
}

bool UHeadBtn::ShowArrow(int order)
{
    // Another order returns before anything is stored, so an arrow already shown stays as it was.
    const short* pattern = order == 1 ? UpCtrl : order == -1 ? DownCtrl : nullptr;
    if (pattern == nullptr)
    {
        ReportHeadBtn("false");
        return false;
    }
    mSortedOrder = order;
    const int pw = pattern[MenuCtrlGlyph::WidthIndex], ph = pattern[MenuCtrlGlyph::HeightIndex];
    // The arrow widget is made on first use and kept; later calls only load another pattern. Its x
    // of 0 is provisional until PlaceArrow runs.
    if (m_pSortPtn == nullptr)
        m_pSortPtn = new USinglePtn(this, -1, 0u, 0, (GetHeight() - ph) / 2, pw, ph, 0, 0);
    m_pSortPtn->LoadBitmap(pattern);
    const UColorGroup* group = RudevUrudev::GetSysColorGroup();
    m_pSortPtn->ChangeColor(group != nullptr ? group->GetSysColor(UString("HEADBUTTON_SORT_ARROW")) : 0);
    // Set before PlaceArrow, because GetTextPosi shifts a centred or right-aligned caption only
    // when the arrow counts as shown.
    mArrowShown = true;
    PlaceArrow();
    m_pSortPtn->Show();
    return true;
}

void UHeadBtn::HideArrow()
{
    if (m_pSortPtn != nullptr)
        m_pSortPtn->VisuallyHide();
    // mSortedOrder keeps its last value, so it is meaningful only together with mArrowShown.
    mArrowShown = false;
}

// Puts the arrow 2 pixels behind the caption, or 2 pixels from the far edge when the caption
// leaves too little room. With a width of 100, an arrow of 9 and a caption starting at 5, a
// caption 60 wide gives x 67 and one 90 wide gives 89.
void UHeadBtn::PlaceArrow()
{
    if (m_pSortPtn == nullptr || !mSortEnabled)
        return;
    const int w = GetWidth(), h = GetHeight();
    const int pw = m_pSortPtn->GetWidth(), ph = m_pSortPtn->GetHeight();
    const int y = (h - ph) / 2;
    int x = 0;
    if (w < pw + 2)
        x = w < pw ? 0 : w - pw;
    else
    {
        const char* caption = GetCaption();
        const int tx = GetTextPosi(UString(caption != nullptr ? caption : "")).GetX() - GetPosi()->GetX();
        const int cw = CaptionWidth();
        x = w < tx + cw + pw + 4 ? w - pw - 2 : tx + cw + 2;
    }
    m_pSortPtn->SetPosi(static_cast<short>(x), static_cast<short>(y));
}

UPoint UHeadBtn::GetTextPosi(const UString& text)
{
    const URect& bound = GetBoundRect();
    const int b = GetBorderStyle() != 0 ? 1 : 0;
    UFontDescriptor* font = GetTextFont();
    const int glyph = font != nullptr ? font->MaxGlyphHeight() : 0;
    // The height left beside one text line: a button 30 high without border and a glyph height of
    // 16 leave 14, so a centred caption starts 7 below the top.
    const int free = bound.Height() - 2 * b - glyph;
    int y = bound.Top() + b;
    switch (GetTextVAlign())
    {
    case 0: y += GetTextVMargin(); break;
    case 1: y += free / 2; break;
    case 2: y += free - GetTextVMargin(); break;
    default: ReportHeadBtn("false"); break;
    }
    const int width = font != nullptr ? font->GetStringDim(text).width : 0;
    const int w = GetWidth();
    const int x0 = GetPosi()->GetX();
    int x = bound.Left() + b;
    switch (GetTextHAlign())
    {
    case 0:
    {
        const bool corner = GetCornerEnable(static_cast<UCornerDirection>(0)) ||
                            GetCornerEnable(static_cast<UCornerDirection>(2));
        x = x0 + (corner ? LeftCornerRadius() : 0) + GetTextLeftMargin() + b;
        break;
    }
    // With a width of 100, a caption of 40 and a shown arrow the offset is (100 - 40 - 15) / 2 =
    // 22.
    case 1: x = bound.Left() + (w - width - (mArrowShown ? kArrowRoom : 0)) / 2; break;
    case 2:
    {
        const bool corner = GetCornerEnable(static_cast<UCornerDirection>(1)) ||
                            GetCornerEnable(static_cast<UCornerDirection>(3));
        x = bound.Right() - width - (corner ? RightCornerRadius() : 0) - b - std::max<int>(GetTextRightMargin(), 0) -
            (mArrowShown ? kArrowRoom : 0);
        break;
    }
    default: ReportHeadBtn("false"); break;
    }
    // A caption wider than the button would start left of it and is held at the left edge. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp requires.
    x = std::clamp(x, x0, std::max(x0, x0 + w - b));
    return UPoint(static_cast<short>(x), static_cast<short>(y));
}

// Measures from the caption's start to the arrow, or to the button's far edge when no arrow is
// shown, and never goes below 0.
int UHeadBtn::UserAreaWidth()
{
    const char* caption = GetCaption();
    const int start = GetTextPosi(UString(caption != nullptr ? caption : "")).GetX();
    const int end = mArrowShown && m_pSortPtn != nullptr ? m_pSortPtn->GetPosi()->GetX() : GetPosi()->GetX() + GetWidth();
    return std::max(end - start, 0);
}
