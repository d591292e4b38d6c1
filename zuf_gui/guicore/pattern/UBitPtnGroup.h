#pragma once

#include "UBitPtnBase.h"

#include <vector>

class UInGroupPtn;
class URectangle;

// Several in-group patterns sharing one rectangle and one map: listed in
// the pattern manager as one unit, they move, freeze and repaint together.
// Ruler canvases and marks derive from it. The group never paints itself;
// its children are UInGroupPtn objects only.
class ZUF_GUI_EXPORT UBitPtnGroup : public UBitPtnBase
{
public:
    UBitPtnGroup(UObject* parent, int id, unsigned int colour, int x, int y, int w, int h);
    ~UBitPtnGroup() override;

    const char* GetClassName() const override { return "UBitPtnGroup"; }
    void SetPosi(short x, short y) override;
    void MoveBy(const UPoint& d) override;
    void VisuallyHide() override;
    URegion GetExposedRegion() override { return URegion(); }
    void SetExposedRegion(const URegion&) override {}
    void CoverRegion(URegion*) override {}
    void CoveredByChild(const URegion&) override {}
    void ClipChild(UGraphObject* child) override;
    void ClippedByParent(const UGraphObject* parent) override;
    void ClippedByRegion(const URegion& r) override;
    void CoveredByRegion(const URegion& r) override;
    void ParentHide() override;
    void DoNormalizeRect() override;
    void DoClippedByParent(URegion& r) override;
    void Freeze() override;
    void Unfreeze() override;
    bool PtInExposedRegion(int x, int y) const override;
    bool HasValidExposedReg() const override;
    // The colour of the last child with a shown dot there, else the pen's.
    unsigned int GetDotColor(int x, int y) override;
    void SetSideLinePenColor(unsigned int main, unsigned int side) override;
    void GenerateSideLine() override;
    void ClearSideLine() override;
    void InitRefMap() override;
    void OnPenColorChanged() override;

    virtual UInGroupPtn* AddBitPtn(int id, int x, int y);
    // One rectangle shared by the whole program; the next call overwrites it.
    virtual URectangle& GetRect();

    // The child borrows the group's map and boundary and takes its pen
    // colour and in-group mouse transparency.
    void AcceptChildPtn(UInGroupPtn* child);
    // Deletes a child of this group and nulls the caller's pointer; any
    // other object is left alone.
    void RemoveBitPtn(UInGroupPtn*& child);
    void SetInGroupPtnMouseTransparent(bool transparent);
    // A holder's pointer to this group that the group clears when it is
    // deleted, for a holder that may outlive it or not and has nothing of
    // the group's yet that would tell it (an export that makes its piece at
    // its first drawing). Any number of holders; ForgetDeletion takes one
    // back, as its holder goes first.
    void WatchDeletion(UBitPtnGroup** slot);
    void ForgetDeletion(UBitPtnGroup** slot);

    // Calls fn for each child from the first to the last; stops with false
    // at the first call that answers false.
    bool TravelInGroup(bool (*fn)(UInGroupPtn* child, void* data), void* data);
    bool TravelInGroup(bool (*fn)(UInGroupPtn* child, void* data, void* data2), void* data, void* data2);

private:
    void EraseChildren();
    void PaintChildren();
    void InvalidateChildren();

    URect m_Boundary;
    bool m_bInGroupMouseTransparent;
    std::vector<UBitPtnGroup**> m_DeletionWatches;
};
