#pragma once

// The facial angle (ruler type 102): a fold line of three points, then the
// mark of the angle between its two segments. Re-activating erases the
// mark and edits the fold line.

#include "UMultipleOutlinerRuler.h"

class UAngleMarkDrawer;
class UFacialAngleDrawer;
class ULine;

class GAUGEWORK_EXPORT URulerFacialAngle : public UMultipleOutlinerRuler
{
public:
    URulerFacialAngle(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerFacialAngle() override;

    bool IsFinishing() override;
    void ReActive(int x, int y) override;
    bool IsInRect(const URect& rect) override;
    UOutliner* GetDrawerForLastState() override;
    void OnOutlinerFinished(UOutliner* p_drawer) override;
    // Kind 0: the point receives the ruler's position. Never an answer.
    bool OnGetValue(int n_kind, void* p_value) override;

    // The mark on the bisector of the first segment and the second one
    // turned round; nothing while a segment is missing or empty.
    void UpdateAngleMark();
    // The direction of a line from its start to its end in whole degrees,
    // counted from +x toward the top of the screen (0 to 359), except that
    // a level line gives 0 running left and 180 running right. Reports an
    // empty or missing line and answers 0.
    static int16_t LineAngle(const ULine* p_line);

    UFacialAngleDrawer* GetFacialDrawer() const { return m_pFacialDrawer; }
    UAngleMarkDrawer* GetAngleMarkDrawer() const { return m_pAngleMark; }

private:
    UFacialAngleDrawer* m_pFacialDrawer = nullptr;
    UAngleMarkDrawer* m_pAngleMark = nullptr;
};
