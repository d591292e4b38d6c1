/*
 * Holds a fixed table of row entries and the caret's pixel position. Resize sizes the table and
 * empties it; SetLine compares before it stores, so a row with unchanged content gets no new
 * repaint mark.
 */
#include "UEditView.h"

#include "UException.h"

#include <algorithm>
#include <limits>

namespace
{
// Clamped, not wrapped: 40000 becomes 32767 instead of a negative coordinate.
int16_t ToShort(int value)
{
    return static_cast<int16_t>(
        std::clamp(value, int(std::numeric_limits<int16_t>::min()), int(std::numeric_limits<int16_t>::max())));
}
} // namespace

UEditView::UEditView(int maxLineCount, int textWidth, UFontDescriptor* font)
    : mLineCount(0), mMaxLineCount(0), mTextWidth(textWidth), mCaretX(0), mCaretY(0), mFont(font)
{
    Resize(maxLineCount);
}

void UEditView::SetCaretPos(int x, int y)
{
    mCaretX = ToShort(x);
    mCaretY = ToShort(y);
}

const UEditViewLine& UEditView::GetLine(int index) const
{
    return const_cast<UEditView*>(this)->GetLine(index);
}

UEditViewLine& UEditView::GetLine(int index)
{
    static UEditViewLine none;
    ZUF_ASSERT(index >= 0 && index < mMaxLineCount);
    if (index < 0 || index >= mMaxLineCount)
    {
        // The fallback entry is shared by calls with a bad index, so it is emptied first and shows
        // nothing an earlier caller wrote to it.
        none = UEditViewLine();
        return none;
    }
    return mLines[static_cast<size_t>(index)];
}

void UEditView::SetLine(int index, const UEditViewLine& line)
{
    ZUF_ASSERT(index >= 0 && index < mMaxLineCount);
    if (index < 0 || index >= mMaxLineCount)
        return;
    UEditViewLine& entry = mLines[static_cast<size_t>(index)];
    if (entry.SameContent(line))
        return;
    entry = line;
    entry.repaint = true;
    entry.changeFrom = 0;
}

void UEditView::Resize(int maxLineCount)
{
    mMaxLineCount = std::max(maxLineCount, 0);
    mLines.assign(static_cast<size_t>(mMaxLineCount), UEditViewLine());
    // The old rows are gone, so none counts as filled.
    mLineCount = 0;
}
