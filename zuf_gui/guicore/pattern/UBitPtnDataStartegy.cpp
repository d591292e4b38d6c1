/*
 * Keeps a pattern's dots in the queue mDots and answers colour questions from it. The
 * single-colour strategy goes by a dot's type and two shared colours, the others by the colour
 * stored in each dot. The single-colour strategy also looks dots up through mIndex, which must be
 * forgotten whenever mDots changes, or it would answer for the old sequence. Side line dots share
 * the queue with the pattern dots and are told apart by type alone.
 */
#include "UBitPtnDataStartegy.h"

#include "UException.h"
#include "UShapeGenerator.h"

#include <vector>

namespace
{
UPoint PointOf(const UBitPtnDot& dot)
{
    return UPoint(static_cast<int16_t>(dot.mX), static_cast<int16_t>(dot.mY));
}
} // namespace

void UBitPtnDataStartegy::Front(UPoint& out) const
{
    out = PointOf(mDots.HeadSlot());
}

void UBitPtnDataStartegy::Back(UPoint& out) const
{
    out = PointOf(mDots.TailSlot());
}

void UBitPtnDataStartegy::PushBackInside(const short* xy, int num, const URect& bound, const UPoint& origin)
{
    for (int i = 0; i < num; ++i)
    {
        const short* dot = xy + 2L * i;
        // The test uses the pair as given, before the origin is taken off: with origin (10, 5), a
        // pair (12, 9) inside bound is stored as (2, 4).
        if (bound.PtInRect(dot[0], dot[1]))
            PushBack(dot[0] - origin.GetX(), dot[1] - origin.GetY());
    }
}

// --- single colour ---------------------------------------------------------------

void USingleColorBitPtnData::PushBack(int x, int y)
{
    mIndex.Forget();
    mDots.PushBack(UBitPtnDot(x, y, mMainColour, UBitPtnDot::DOT_PATTERN));
}

void USingleColorBitPtnData::PushBackInside(const short* xy, int num, const URect& bound, const UPoint& origin)
{
    mIndex.Forget();
    const int dx = origin.GetX();
    const int dy = origin.GetY();
    const unsigned int colour = mMainColour;
    // Stores the same dots as the base version, but forgets the index once for the batch and needs
    // no virtual call per dot.
    mDots.PushBackEach(
        num, [xy, bound](int i) { return bound.PtInRect(xy[2 * i], xy[2 * i + 1]); },
        [xy, dx, dy, colour](int i) {
            return UBitPtnDot(xy[2 * i] - dx, xy[2 * i + 1] - dy, colour, UBitPtnDot::DOT_PATTERN);
        });
}

void USingleColorBitPtnData::PushFront(int x, int y)
{
    mIndex.Forget();
    mDots.PushFront(UBitPtnDot(x, y, mMainColour, UBitPtnDot::DOT_PATTERN));
}

void USingleColorBitPtnData::PopFront(int n)
{
    mIndex.Forget();
    UBitPtnDataStartegy::PopFront(n);
}

void USingleColorBitPtnData::PopBack(int n)
{
    mIndex.Forget();
    UBitPtnDataStartegy::PopBack(n);
}

void USingleColorBitPtnData::PushBack(int, int, unsigned int)
{
    ZUF_ASSERT(false);
}

void USingleColorBitPtnData::PushFront(int, int, unsigned int)
{
    ZUF_ASSERT(false);
}

void USingleColorBitPtnData::SetColor(unsigned int colour)
{
    // With both colours equal, UniformColour answers true and GenerateSideLine does nothing until
    // SetSideLinePenColor sets them apart.
    mMainColour = colour;
    mSideColour = colour;
}

void USingleColorBitPtnData::SetSideLinePenColor(unsigned int main, unsigned int side)
{
    mMainColour = main;
    mSideColour = side;
}

unsigned int USingleColorBitPtnData::GetDataColor(int i) const
{
    // Goes by type and not by the dot's own mColour, which a colour change leaves as it was; so a
    // change costs no walk over the dots.
    return mDots.At(i).mType == UBitPtnDot::DOT_SIDE_LINE ? mSideColour : mMainColour;
}

unsigned int USingleColorBitPtnData::GetDotColor(int x, int y) const
{
    // In these cases the answer is the same for every point, so the index is not asked.
    if (mMainColour == mSideColour || mDots.Length() == 0)
        return mMainColour;
    // The first dot at the point tells.
    const int first = mIndex.FirstAt(mDots, x, y);
    if (first >= 0 && mDots.At(first).mType == UBitPtnDot::DOT_SIDE_LINE)
        return mSideColour;
    return mMainColour;
}

bool USingleColorBitPtnData::CanGetColor(int x, int y) const
{
    return mIndex.FirstAt(mDots, x, y) >= 0;
}

std::vector<UPoint> USingleColorBitPtnData::KeepPatternDots()
{
    // The positions are copied out first because Clear empties the queue they are read from.
    std::vector<UPoint> dots;
    for (int i = 0; i < mDots.Length(); ++i)
        if (mDots.At(i).mType == UBitPtnDot::DOT_PATTERN)
            dots.push_back(PointOf(mDots.At(i)));
    mIndex.Forget();
    mDots.Clear();
    for (const UPoint& p : dots)
        mDots.PushBack(UBitPtnDot(p.GetX(), p.GetY(), mMainColour, UBitPtnDot::DOT_PATTERN));
    return dots;
}

void USingleColorBitPtnData::GenerateSideLine()
{
    if (mMainColour == mSideColour)
        return;
    // Removes an earlier side line too, so a second call neither doubles it nor draws an outline
    // around the outline.
    const std::vector<UPoint> dots = KeepPatternDots();
    std::vector<UPoint> side;
    USingleColorSideLineGenerator().CreateSideLine(side, dots);
    mIndex.Forget();
    // Appended behind the pattern dots, so that where both share a point the first dot, which
    // GetDotColor goes by, is a pattern dot.
    for (const UPoint& p : side)
        mDots.PushBack(UBitPtnDot(p.GetX(), p.GetY(), mSideColour, UBitPtnDot::DOT_SIDE_LINE));
    mHasSideLine = true;
}

void USingleColorBitPtnData::ClearSideLine()
{
    if (mMainColour == mSideColour)
        return;
    KeepPatternDots();
    mHasSideLine = false;
}

// --- a colour per dot -------------------------------------------------------------

void UMultiColorBitPtnData::PushBack(int, int)
{
    // There is no current colour to give the dot here; subclasses that have one override this.
    ZUF_ASSERT(false);
}

void UMultiColorBitPtnData::PushFront(int, int)
{
    ZUF_ASSERT(false);
}

void UMultiColorBitPtnData::PushBack(int x, int y, unsigned int colour)
{
    mDots.PushBack(UBitPtnDot(x, y, colour, UBitPtnDot::DOT_PATTERN));
}

void UMultiColorBitPtnData::PushFront(int x, int y, unsigned int colour)
{
    mDots.PushFront(UBitPtnDot(x, y, colour, UBitPtnDot::DOT_PATTERN));
}

void UMultiColorBitPtnData::SetColor(unsigned int)
{
    ZUF_ASSERT(false);
}

unsigned int UMultiColorBitPtnData::GetDotColor(int x, int y) const
{
    // Searched from the back so that the later of two dots on a point wins. Each question walks
    // the queue, as no index is kept here.
    for (int i = mDots.Length() - 1; i >= 0; --i)
        if (mDots.At(i).mX == x && mDots.At(i).mY == y)
            return mDots.At(i).mColour;
    ZUF_ASSERT(false);
    return 0;
}

unsigned int UMultiColorBitPtnData::GetDataColor(int i) const
{
    return mDots.At(i).mColour;
}

void UEasyMultiColorBitPtnData::PushBack(int x, int y)
{
    UMultiColorBitPtnData::PushBack(x, y, mCurrentColour);
}

void UEasyMultiColorBitPtnData::PushFront(int x, int y)
{
    UMultiColorBitPtnData::PushFront(x, y, mCurrentColour);
}

void USingleColorAttachAlphaBitPtnData::PushBack(int x, int y)
{
    UMultiColorBitPtnData::PushBack(x, y, mCommonColour);
}

void USingleColorAttachAlphaBitPtnData::PushFront(int x, int y)
{
    UMultiColorBitPtnData::PushFront(x, y, mCommonColour);
}

void USingleColorAttachAlphaBitPtnData::SetColor(unsigned int colour)
{
    for (int i = 0; i < mDots.Length(); ++i)
    {
        UBitPtnDot& dot = mDots.At(i);
        // Alpha comes from the dot and the rest from the new colour: 0x80FF0000 changed to
        // 0xFF00FF00 becomes 0x8000FF00.
        dot.mColour = (dot.mColour & 0xFF000000u) | (colour & 0xFFFFFFu);
    }
    // Kept whole, so later uncoloured pushes take this colour's alpha as well.
    mCommonColour = colour;
}
