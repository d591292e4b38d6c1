#pragma once

#include "UBitPtnBase.h"
#include "UException.h"
#include "UBitPtnDataStartegy.h"
#include "UPatternManager.h"

#include <algorithm>
#include <cstdint>

// Dot-buffer formats: the number of 16-bit values per dot.
enum BitPatternBitValueType : int
{
    TwoBit = 2,  // x, y
    FourBit = 4, // x, y, colour low half (green << 8 | blue), high half (alpha << 8 | red)
};

// The kind of dot data a pattern holds.
enum ImageBitIndexer : int
{
    SingleColorBit = 2,            // one colour, with an optional side line
    MultiColorBit = 4,             // a colour per dot, coloured pushes only
    EasyMultiColorBit = 8,         // a colour per dot, plain pushes take the current one
    SingleColorAttachAlphaBit = 16 // one colour with an alpha per dot
};

// A bit pattern holding its dots in a data strategy. Dots are given in
// absolute screen coordinates and kept relative to the pattern position, so
// moving the pattern moves them all. A push or pop on a shown pattern makes
// it active first and then changes only the pixels of those dots.
class ZUF_GUI_EXPORT UBitPattern : public UBitPtnBase
{
public:
    ~UBitPattern() override;

    // --- dots ------------------------------------------------------------------
    int Length() const;
    // The stored (relative) position of dot i.
    void GetDataPos(int i, UPoint& out) const { m_pDataStrategy->GetDataPos(i, out); }
    unsigned int GetDataColor(int i) const;
    // The stored position of the dot plus the boundary's top-left corner.
    UPoint operator[](int i) const;
    UPoint Front() const;
    UPoint Back() const;
    bool CanGetColor(int x, int y) const;

    // Dots outside the bound rectangle are dropped silently; a format the
    // strategy does not take is reported ("ret") and adds nothing.
    void PushBack(int x, int y);
    void PushBack(const short* dots, int num, BitPatternBitValueType type);
    void PushFront(int x, int y);
    void PushFront(const short* dots, int num, BitPatternBitValueType type);
    // A count below 0 or above Length() is reported and removes nothing.
    void PopBack(int n);
    void PopFront(int n);
    void Clear();

    // Active patterns only: count dots [start, start + n) into the map and
    // draw them through the manager, or take them out and restore what
    // belongs on their pixels.
    void PaintDotsToScreen(int start, int n);
    void EraseDotsFromScreen(int start, int n);
    // Counts every dot whose absolute point lies in box into the bound map
    // (the cell of the point less the boundary's top-left corner).
    void CountDotsIn(const URect& box);
    // The screen box of every pixel Paint writes (its dots with the paint
    // line width around them); empty without dots.
    URect PaintedBox();
    // Marks that box dirty: all that a change of the dots' colours alone
    // changes on the screen of a frozen pattern.
    void InvalidatePainted();

    // --- settings --------------------------------------------------------------
    // A new, empty strategy of the kind; no repaint.
    void SetImgBitNum(ImageBitIndexer kind);
    ImageBitIndexer GetImgBitNum() const { return m_nImgBitNum; }
    void SetExtendParam(int param);
    void SetPaintLineWidth(int width) { m_nPaintLineWidth = width; }
    // The mouse hit area follows: empty while transparent.
    void SetMouseTransparent(bool transparent) override;
    const URegion& GetExtendRegion() const { return mExtendRegion; }
    const UBitPtnDataStartegy* GetDataStrategy() const { return m_pDataStrategy; }

    // --- graphic object --------------------------------------------------------
    // The position only: the dots keep their relative places and nothing is
    // repainted (the concrete patterns add that).
    void SetPosi(short x, short y) override;
    // The frozen look: every dot in its colour, w x w pixels for a paint
    // line width w.
    void Paint(UPainter* painter) override;
    URegion GetExposedRegion() override { return mExposedRegion; }
    void SetExposedRegion(const URegion& region) override { mExposedRegion = region; }
    void ClipChild(UGraphObject*) override;
    void CoverRegion(URegion*) override;
    void ClippedByRegion(const URegion& r) override;
    void CoveredByRegion(const URegion& r) override;
    void CoveredByChild(const URegion& s) override;
    void ClippedByParent(const UGraphObject* parent) override;
    void DoNormalizeRect() override;
    bool CanReceiveMouseMove(short x, short y) override;
    // Shown, and the gesture's point in the hit area.
    bool CanProcessGesture(UGestureInfo* info) override;

    // Final: a walk erasing dots of a pattern of one colour takes that colour
    // for what this answers.
    unsigned int GetDotColor(int x, int y) final;
    void SetSideLinePenColor(unsigned int main, unsigned int side) override;
    void GenerateSideLine() override;
    void ClearSideLine() override;
    void OnPenColorChanged() override;

    virtual UBitPattern* Clone() = 0;
    virtual void LoadBitmap(const short* image) = 0;

protected:
    UBitPattern(UObject* parent, int id, unsigned int colour, int x, int y, int ex, int ey);

    // Final: the dot walks test mExposedRegion itself.
    URegion* GetExposedRegionImp() final { return &mExposedRegion; }
    void InitExtendRegion();
    void UpdateExtendRegionWhenPush(int start, int n);
    // Erases (when shown) and pushes the dots of a dot-sequence image at its
    // box's top-left corner: clears the old dots, then moves the bound
    // rectangle so that its corner is the box's (by dx, dy). False for an
    // image without dots, which leaves the rectangles where they were.
    bool BeginLoad(const short* image, int& dx, int& dy);
    // A move that takes the shown dots off the screen and draws them at the
    // new place (unfreezing first); the bound rectangle, and the boundary
    // when the pattern owns it, follow the change of position.
    void SetPosiDotByDot(short x, short y, URect* ownBoundary);
    // Frozen: the ordinary move (with the owned boundary); active: SetPosi.
    void MoveByDotByDot(const UPoint& d, URect* ownBoundary);
    // The dot-sequence image's dots pushed at the bound rectangle's corner.
    void PushImageDots(const short* image, BitPatternBitValueType type);

    // The dots of [start, start + n) inside the clip box with all maps
    // bound: onDot(manager, index, x, y, cell x, cell y). With readsCanvas
    // the canvas pixel of a dot some steps ahead is asked for (a hint only).
    template <bool readsCanvas, typename OnDot> void ForDotsOnScreen(int start, int n, OnDot onDot);

    int OriginX() const { return m_nEx; }
    int OriginY() const { return m_nEy; }

private:
    // PaintedBox relative to the pattern's position.
    URect DotsBox();
    void Push(const short* dots, int num, BitPatternBitValueType type, bool back);
    bool CheckInPutDataValidty(BitPatternBitValueType type) const;
    // Coloured dots into a single-colour pattern turn it into an alpha one.
    void AdjustStrategy(BitPatternBitValueType type);
    void Pop(int n, bool back);
    // Shown and active: the side-line change is drawn dot by dot; shown and
    // frozen: repainted; hidden: only the data changes.
    template <typename Change> void ChangeSideLine(Change change);
    // Every dot inside the clip box in row order (UBitPtnRowOrder), for a
    // walk over all the dots whose pixels and counts come out the same in
    // any order: onDot(manager, x, y, cell x, cell y). False, with nothing
    // done, where ForDotsOnScreen would not walk, and where the order could
    // still show in what is reported: a dot whose cell may lie outside the
    // map, or a clip box reaching past the canvas, gives a report per dot,
    // which would then come among the count reports at other places.
    template <typename OnDot> bool ForDotsByRow(OnDot onDot);
    // ForDotsByRow for a walk that puts an opaque pixel on every dot and
    // reads nothing but the canvas there, when every dot lands inside the
    // clip box and the one-rectangle exposed part, on cells of the map and
    // pixels the pattern manager lends it (UPatternManager::OpenDirectPixels):
    // onDot(pixels, x, y, cell x, cell y), none of them tested again. False,
    // with nothing done, otherwise.
    template <typename OnDot> bool ForDotsInsideByRow(OnDot onDot);
    // mExposedRegion.PtInRegion, inline for the one-rectangle region the
    // walks mostly meet.
    bool InExposed(int x, int y) const
    {
        if (mExposedRegion.Count() != 1)
            return mExposedRegion.PtInRegion(x, y);
        const URect& box = mExposedRegion.GetBoundRect();
        return box.Left() <= x && x < box.Right() && box.Top() <= y && y < box.Bottom();
    }

    UBitPtnDataStartegy* m_pDataStrategy = nullptr; // owned
    int m_nEx;
    int m_nEy;
    ImageBitIndexer m_nImgBitNum = SingleColorBit;
    URegion mExposedRegion;
    int m_nExtendParam = 3;
    int m_nPaintLineWidth = 1;
    URegion mExtendRegion;
    // DotsBox's last answer, good while the dots (their ring's stamp) and
    // the line width are what it was worked out from.
    URect m_DotsBox;
    uint64_t m_nDotsBoxStamp = 0;
    int m_nDotsBoxWidth = 0;
    bool m_bDotsBoxKnown = false;
};

template <bool readsCanvas, typename OnDot> inline void UBitPattern::ForDotsOnScreen(int start, int n, OnDot onDot)
{
    // clang-format off
    ZUF_ASSERT(mRefMap && mBoundary);
    // clang-format on
    if (mRefMap == nullptr || mBoundary == nullptr || GetClipRegion().IsEmpty() || n <= 0 || Frozen())
        return;
    UPatternManager* manager = GetPatternManager();
    if (manager == nullptr)
        return;
    // Every map is bound once around the whole walk, not per dot.
    BindMemory();
    manager->BindMemory();
    const URect clipBox = GetClipRegion().GetBoundRect();
    const UPoint posi = *GetPosi();
    const int end = std::min(start + n, Length());
    // The dots lie scattered over memory mostly not in the cache: the canvas
    // line of a dot some steps ahead is asked for while this one is put.
    constexpr int kAhead = 48;
    for (int i = std::max(start, 0); i < end; ++i)
    {
        if (readsCanvas && i + kAhead < end)
        {
            UPoint ahead;
            GetDataPos(i + kAhead, ahead);
            manager->PrefetchCanvas(posi.GetX() + ahead.GetX(), posi.GetY() + ahead.GetY());
        }
        UPoint p;
        GetDataPos(i, p);
        const int x = posi.GetX() + p.GetX();
        const int y = posi.GetY() + p.GetY();
        if (clipBox.PtInRect(x, y))
            onDot(manager, i, x, y, x - mBoundary->Left(), y - mBoundary->Top());
    }
    UnbindMemory();
    manager->UnbindMemory();
}
