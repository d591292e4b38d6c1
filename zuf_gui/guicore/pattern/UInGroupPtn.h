#pragma once

#include "UBitPattern.h"

class UBitPtnGroup;

// A pattern of a UBitPtnGroup: it borrows the group's map and boundary and
// has no frozen or active state of its own; every freeze or unfreeze goes
// to the group. Made under anything else it is reported and draws nothing.
class ZUF_GUI_EXPORT UInGroupPtn : public UBitPattern
{
public:
    // Placed at (x, y) of the group, kept as the origin offset; the bound
    // rectangle is the group's.
    UInGroupPtn(UObject* group, int id, int x, int y);
    UInGroupPtn(UObject* group, int id, int x, int y, int w, int h);
    ~UInGroupPtn() override;

    const char* GetClassName() const override { return "UInGroupPtn"; }
    void SetPosi(short x, short y) override;
    void MoveBy(const UPoint& d) override;
    void Show() override;
    void VisuallyHide() override;
    void Paint(UPainter* painter) override;
    void Freeze() override;
    void Unfreeze() override;
    bool ItemIn(const UBitPtnBase* p) override;
    void InitRefMap() override;
    UBitPattern* Clone() override;
    void LoadBitmap(const short* image) override;

    void SetBoundary(URect* boundary) { mBoundary = boundary; }
    void SetRefMap(URefCountMap* map) { mRefMap = map; }
    // The parent group; null while the pattern has no group's map.
    UBitPtnGroup* Group() const;
    // A holder's pointer that the pattern clears when it is deleted, for a
    // holder that the group may outlive or not: the group deletes its
    // children with itself. One watcher at a time; null forgets it.
    void WatchDeletion(UInGroupPtn** slot) { m_ppDeletionWatch = slot; }

private:
    void Join();

    UInGroupPtn** m_ppDeletionWatch = nullptr;
};
