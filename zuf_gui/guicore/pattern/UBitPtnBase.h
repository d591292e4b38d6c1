#pragma once

#include "UGraphObject.h"
#include "URefCountMap.h"


// The base of every bit pattern: a graphic object whose look is a sequence
// of dots. While frozen it paints through the ordinary repaint like any
// object; while active (its reference-count map allocated) its pattern
// manager lists it and every change is written to the output device dot by
// dot, with what lies below restored from the manager's canvas.
//
// The concrete pattern (or group) owns the boundary rectangle the map
// covers and sets mBoundary and mRefMap. GUI thread only.
class ZUF_GUI_EXPORT UBitPtnBase : public UGraphObject
{
public:
    ~UBitPtnBase() override;

    void PopToTop() override;
    void PushToBottom() override;
    bool IsBackGroundTransparent() const override { return true; }

    virtual void Freeze();
    virtual void Unfreeze();
    // Stored with alpha 0xFF; false when it equals the current pen colour.
    virtual bool SetPenColor(unsigned int colour);
    virtual void ChangeColor(unsigned int colour) { SetPenColor(colour); }
    virtual bool PtInExposedRegion(int x, int y) const;
    virtual bool HasValidExposedReg() const;
    virtual unsigned int GetDotColor(int x, int y);
    // Whether p is this pattern or the unit (group) it is listed under.
    virtual bool ItemIn(const UBitPtnBase* p);
    virtual void SetSideLinePenColor(unsigned int, unsigned int) {}
    virtual void GenerateSideLine() {}
    virtual void ClearSideLine() {}
    // Counts the visible dots into the bound map.
    virtual void InitRefMap() = 0;
    virtual void OnPenColorChanged() = 0;

    unsigned int PenColor() const { return mPenColor; }
    const URect& BoundRect() const;
    // Dots of the pattern on the pixel while active; 0 outside the boundary.
    // Inline: the manager asks it for every dot it puts or takes off.
    int Count(int x, int y) const
    {
        if (mBoundary == nullptr || mRefMap == nullptr)
            return ReportNoMap();
        if (!mBoundary->PtInRect(x, y))
            return 0;
        return mRefMap->Count(x - mBoundary->Left(), y - mBoundary->Top());
    }
    bool Frozen() const;
    void BindMemory();
    void UnbindMemory();
    URefCountMap* RefMap() const { return mRefMap; }
    // The boundary, null without one (BoundRect reports that).
    const URect* Boundary() const { return mBoundary; }

private:
    // Count's report for a pattern without a boundary or map (always 0).
    int ReportNoMap() const;

protected:
    UBitPtnBase(UObject* parent, int id, unsigned int colour, int x, int y, int ex, int ey);

    unsigned int mPenColor;
    URefCountMap* mRefMap = nullptr; // owned, except by an in-group pattern
    URect* mBoundary = nullptr;      // owned by the concrete pattern or group
};
