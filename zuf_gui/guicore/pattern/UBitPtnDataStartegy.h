#pragma once

#include "UBitPtnDotIndex.h"
#include "UBitPtnDotQueue.h"
#include "UBitPtnRowOrder.h"
#include "UPoint.h"
#include "URect.h"

#include <vector>

// How a bit pattern keeps its dots and their colours. Positions are
// relative to the pattern. A request a strategy does not serve is reported
// ("false") and changes nothing. Made and owned by UBitPattern only.
class ZUF_GUI_EXPORT UBitPtnDataStartegy
{
public:
    UBitPtnDataStartegy() = default;
    UBitPtnDataStartegy(const UBitPtnDataStartegy&) = delete;
    UBitPtnDataStartegy& operator=(const UBitPtnDataStartegy&) = delete;
    virtual ~UBitPtnDataStartegy() = default;

    virtual int Length() const { return mDots.Length(); }
    virtual void PushBack(int x, int y) = 0;
    virtual void PushBack(int x, int y, unsigned int colour) = 0;
    virtual void PushFront(int x, int y) = 0;
    virtual void PushFront(int x, int y, unsigned int colour) = 0;
    // PushBack(x - origin x, y - origin y) for every (x, y) pair of xy
    // inside bound, in order: one call for a batch of plain dots.
    virtual void PushBackInside(const short* xy, int num, const URect& bound, const UPoint& origin);
    // A count above the length or below 0 is refused.
    virtual void PopFront(int n) { mDots.PopFront(n); }
    virtual void PopBack(int n) { mDots.PopBack(n); }
    // Read without a length check (see UBitPtnDotQueue).
    virtual void Front(UPoint& out) const;
    virtual void Back(UPoint& out) const;
    virtual void SetColor(unsigned int colour) = 0;
    virtual void SetSideLinePenColor(unsigned int, unsigned int) {}
    virtual unsigned int GetDotColor(int x, int y) const = 0;
    virtual unsigned int GetDataColor(int i) const = 0;
    // True, with the colour, when GetDataColor gives that one colour for
    // every dot: asked once by a walk instead of once per dot.
    virtual bool UniformColour(unsigned int& colour) const { return false; }
    virtual bool CanGetColor(int x, int y) const = 0;
    // The same for every strategy; inline, since a pattern walk reads every dot.
    void GetDataPos(int i, UPoint& out) const
    {
        const UBitPtnDot& dot = mDots.At(i);
        out = UPoint(static_cast<int16_t>(dot.mX), static_cast<int16_t>(dot.mY));
    }
    virtual void GenerateSideLine() {}
    virtual void ClearSideLine() {}
    virtual bool HasSideLine() const { return false; }

    // The dot sequence, for tests and for strategies that take over the
    // dots of another.
    const UBitPtnDotQueue& Dots() const { return mDots; }
    // The dots' positions sorted by row and column, made again on the first
    // question after the dots change.
    const UBitPtnRowOrder& RowOrder() const
    {
        mRowOrder.Update(mDots);
        return mRowOrder;
    }

protected:
    UBitPtnDotQueue mDots;

private:
    mutable UBitPtnRowOrder mRowOrder;
};

// One main colour for every dot, and an optional side line: the one-pixel
// outline touching the dots at a side, drawn in a second colour.
class ZUF_GUI_EXPORT USingleColorBitPtnData : public UBitPtnDataStartegy
{
public:
    explicit USingleColorBitPtnData(unsigned int colour) : mMainColour(colour), mSideColour(colour) {}

    void PushBack(int x, int y) override;
    void PushBack(int x, int y, unsigned int colour) override;
    void PushFront(int x, int y) override;
    void PushFront(int x, int y, unsigned int colour) override;
    void PushBackInside(const short* xy, int num, const URect& bound, const UPoint& origin) override;
    void PopFront(int n) override;
    void PopBack(int n) override;
    void SetColor(unsigned int colour) override;
    void SetSideLinePenColor(unsigned int main, unsigned int side) override;
    unsigned int GetDotColor(int x, int y) const override;
    unsigned int GetDataColor(int i) const override;
    // While the side line's colour is the main one.
    bool UniformColour(unsigned int& colour) const override
    {
        colour = mMainColour;
        return mMainColour == mSideColour;
    }
    bool CanGetColor(int x, int y) const override;
    // Only while the two colours differ.
    void GenerateSideLine() override;
    void ClearSideLine() override;
    bool HasSideLine() const override { return mHasSideLine; }

private:
    // The pattern dots again, in order and in the main colour.
    std::vector<UPoint> KeepPatternDots();

    unsigned int mMainColour;
    unsigned int mSideColour;
    bool mHasSideLine = false;
    // The first dot at a point, for the colour and presence questions a
    // screen walk asks per pixel; forgotten on every change of the dots.
    mutable UBitPtnDotIndex mIndex;
};

// A colour per dot; only coloured pushes are taken.
class ZUF_GUI_EXPORT UMultiColorBitPtnData : public UBitPtnDataStartegy
{
public:
    UMultiColorBitPtnData() = default;

    void PushBack(int x, int y) override;
    void PushBack(int x, int y, unsigned int colour) override;
    void PushFront(int x, int y) override;
    void PushFront(int x, int y, unsigned int colour) override;
    void SetColor(unsigned int colour) override;
    // The colour of the dot pushed last at the back on the point; none is
    // reported and gives 0.
    unsigned int GetDotColor(int x, int y) const override;
    unsigned int GetDataColor(int i) const override;
    bool CanGetColor(int, int) const override { return false; }
};

// A colour per dot; an uncoloured push takes the current colour.
class ZUF_GUI_EXPORT UEasyMultiColorBitPtnData : public UMultiColorBitPtnData
{
public:
    explicit UEasyMultiColorBitPtnData(unsigned int colour) : mCurrentColour(colour) {}

    using UMultiColorBitPtnData::PushBack;
    using UMultiColorBitPtnData::PushFront;
    void PushBack(int x, int y) override;
    void PushFront(int x, int y) override;
    // Later pushes only; the dots keep theirs.
    void SetColor(unsigned int colour) override { mCurrentColour = colour; }

private:
    unsigned int mCurrentColour;
};

// One colour with an alpha per dot: a colour change keeps every dot's alpha.
class ZUF_GUI_EXPORT USingleColorAttachAlphaBitPtnData : public UMultiColorBitPtnData
{
public:
    USingleColorAttachAlphaBitPtnData() = default;

    using UMultiColorBitPtnData::PushBack;
    using UMultiColorBitPtnData::PushFront;
    void PushBack(int x, int y) override;
    void PushFront(int x, int y) override;
    void SetColor(unsigned int colour) override;

private:
    // Opaque black, the pen colour a pattern starts with, until the first
    // colour change.
    unsigned int mCommonColour = 0xFF000000u;
};
