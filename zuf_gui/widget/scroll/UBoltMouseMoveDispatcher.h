#pragma once

#include "ZufGuiExport.h"

#include <vector>

class UBolt;

// Makes thin column dividers easy to hit: of all dividers it knows, only
// the one nearest to the pointer (within the induce margin) takes mouse
// moves. The choice is kept for the last point, so the many dividers of a
// header compute it once per pointer move.
class ZUF_GUI_EXPORT UBoltMouseMoveDispatcher
{
public:
    // Orientation 1 compares dividers along x (a horizontal header), 0
    // along y.
    explicit UBoltMouseMoveDispatcher(int orientation = 1);
    virtual ~UBoltMouseMoveDispatcher();
    UBoltMouseMoveDispatcher(const UBoltMouseMoveDispatcher&) = delete;
    UBoltMouseMoveDispatcher& operator=(const UBoltMouseMoveDispatcher&) = delete;

    void AddBolt(UBolt* item);
    // Called by a divider leaving.
    void RemoveBolt(UBolt* item);
    void AssignHabitat(short x, short y);
    void Invalidate() { mHabitatAssigned = false; }

    bool IsAssigned() const { return mHabitatAssigned; }
    bool IsLastPoint(short x, short y) const { return x == m_nLastX && y == m_nLastY; }
    UBolt* GetChosen() const { return m_pChosen; }
    int GetInduceMargin() const { return m_nInduceMargin; }
    const std::vector<UBolt*>& GetItems() const { return mItemList; }

private:
    std::vector<UBolt*> mItemList; // not owned
    int m_nOrientation;
    int m_nInduceMargin;
    short m_nLastX = -1;
    short m_nLastY = -1;
    UBolt* m_pChosen = nullptr;
    bool mHabitatAssigned = false;
};
