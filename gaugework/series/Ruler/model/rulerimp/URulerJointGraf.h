#pragma once

// The three-line joint measurement (ruler type 98): base line, bony roof
// line and cartilage roof line placed one after the other, then the marks
// of the alpha angle (base and bony roof) and, when the first two lines
// are at least 43 degrees apart, of the beta angle (base and cartilage
// roof). Each line starts at the previous line's joint position, turned
// from the base line by the ruler's offsets. On an image turned by 90 or
// 270 degrees the base line starts upright. Re-activating edits the line
// nearer the cursor and erases the marks; stepping back from the base line
// cancels the measurement. The calculator gets the three lines.

#include "UMultipleOutlinerRuler.h"

class UAngleMarkDrawer;
class UJointDrawer;
class UJointDrawerAggregate;

class GAUGEWORK_EXPORT URulerJointGraf : public UMultipleOutlinerRuler
{
public:
    URulerJointGraf(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerJointGraf() override;

    using UMultipleOutlinerRuler::SimulateOnMouseLBDown;
    // The first click starts the ruler without making the finished rulers
    // mouse-transparent, and the cursor stays where the line was placed.
    void SimulateOnMouseLBDown(int x, int y) override;
    bool IsFinishing() override;
    void ReActive(int x, int y) override;
    bool IsInRect(const URect& rect) override;
    UOutliner* GetLastDrawer() override;
    UOutliner* GetDrawerForLastState() override;
    int GetDrawerCount() override;
    void OnOutlinerCancelled(UOutliner* p_drawer, CANCEL_STATE e_state) override;
    void OnOutlinerFinished(UOutliner* p_drawer) override;
    // Kind 0: the point receives the ruler's position. Never an answer.
    bool OnGetValue(int n_kind, void* p_value) override;
    virtual void UpdateAngleMark();

    // Whether the lines of an automatic measurement are placed by hand.
    virtual bool IsManualMode() const { return false; }

    UJointDrawer* GetJointDrawer(int n_line) const;
    // The mark drawer; for the automatic measurement the aggregate.
    UAngleMarkDrawer* GetAngleMarkDrawer() const { return m_pAngleMark; }
    // Only for the automatic measurement (type 151).
    UJointDrawerAggregate* GetAggregate() const { return m_pAggregate; }

protected:
    // The turns of the second and third lines from the base line.
    virtual int SecondLineOffset() const { return -55; }
    virtual int ThirdLineOffset() const { return -120; }
    // Places the second or third line when it has just become current.
    void PlaceNextLine();

    bool IsAutomatic() const;

    UJointDrawer* m_apJoints[3] = {};
    UAngleMarkDrawer* m_pAngleMark = nullptr;
    UJointDrawerAggregate* m_pAggregate = nullptr;
};
