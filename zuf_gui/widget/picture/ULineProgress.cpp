/*
 * Draws progress as a row of vertical bars whose width and colours come from the layout file and
 * can be overridden by setters. The setters only store a value and ask for a repaint; Paint
 * computes all positions anew from the current widget size, so nothing has to be updated on a
 * resize.
 */
#include "ULineProgress.h"

#include "UException.h"
#include "ULayoutInfoFileParser.h"
#include "UPainter.h"
#include "UZufGuiConfigManager.h"

namespace
{
int LayoutKey(const char* key)
{
    return UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue(key, 0);
}

// The cursor shown over the indicator, and the plain one.
constexpr int kHoverCursor = 4;
constexpr int kPlainCursor = 0;
} // namespace

ULineProgress::ULineProgress(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height),
      mTotalCount(0),
      mCurIndex(0),
      mLineWidth(LayoutKey("LineWidthInProgress")),
      mActiveLineColor(static_cast<unsigned>(LayoutKey("ActiveLineColorInProgress"))),
      mNormalLineColor(static_cast<unsigned>(LayoutKey("NormalLineColorInProgress"))),
      mBackGroudColor(static_cast<unsigned>(LayoutKey("BackGroudColorInProgress")))
{
    SetTransparentToParent(true);
}

ULineProgress::~ULineProgress() = default;

void ULineProgress::SetTotalCount(int count)
{
    // An unchanged count costs no repaint, whereas the width and colour setters repaint on every
    // call.
    if (count == mTotalCount)
    {
        return;
    }
    mTotalCount = count;
    Repaint();
}

void ULineProgress::SetCurIndex(int index)
{
    if (index == mCurIndex)
    {
        return;
    }
    mCurIndex = index;
    Repaint();
}

void ULineProgress::SetLineWidth(int width)
{
    mLineWidth = width;
    Repaint();
}

void ULineProgress::SetNormalLineColor(int colour)
{
    mNormalLineColor = static_cast<unsigned>(colour);
    Repaint();
}

void ULineProgress::SetActiveLineColor(int colour)
{
    mActiveLineColor = static_cast<unsigned>(colour);
    Repaint();
}

void ULineProgress::SetBackGroudColor(int colour)
{
    mBackGroudColor = static_cast<unsigned>(colour);
    Repaint();
}

void ULineProgress::OnMouseIn(UMessage* msg)
{
    UWidget::OnMouseIn(msg);
    SetCursorType(static_cast<CursorList>(kHoverCursor));
}

void ULineProgress::OnMouseOut()
{
    UWidget::OnMouseOut();
    SetCursorType(static_cast<CursorList>(kPlainCursor));
}

void ULineProgress::Paint(UPainter* painter)
{
    if (painter == nullptr)
    {
        return;
    }
    const int w = GetWidth();
    const int h = GetHeight();
    // The colours are drawn opaque, whatever alpha the keys give them.
    auto fill = [painter, h](int x, int width, unsigned colour) {
        painter->SetBrushColor(colour);
        // The right and bottom edges are inclusive, hence the - 1: a bar of width 12 at x 44
        // covers columns 44 to 55.
        painter->FillRectangle(x, 0, x + width - 1, h - 1);
    };
    fill(0, w, mBackGroudColor);
    if (mTotalCount > 1)
    {
        // The first bar starts at 0 and the rest of the width is shared between the bars. With w
        // 100 and 5 bars of 12, the gap is (100 - 60) / 4 = 10 and the bars start at 0, 22, 44, 66
        // and 88. A division remainder stays free at the right. The count above 1 keeps the
        // divisor from being zero.
        const int gap = (w - mTotalCount * mLineWidth) / (mTotalCount - 1);
        // Bars that would touch are reported and not drawn, leaving just the background: 10 bars
        // of 10 in a width of 100 give a gap of 0.
        if (gap < 1)
        {
            ZUF_ASSERT(false);
            return;
        }
        for (int i = 0; i < mTotalCount; ++i)
        {
            fill(i * (gap + mLineWidth), mLineWidth, i < mCurIndex ? mActiveLineColor : mNormalLineColor);
        }
    }
    else if (mTotalCount == 1)
    {
        fill((w - mLineWidth) / 2, mLineWidth, mCurIndex > 0 ? mActiveLineColor : mNormalLineColor);
    }
}
