#pragma once

// The hip angle rulers: a base line and an inclination line placed one
// after the other, then the mark of the angle between them. On an image
// turned by 90 or 270 degrees the base line starts upright. Re-activating
// edits the line nearer the cursor; stepping back from the base line
// cancels the measurement. The calculator gets the two lines.

#include "UMultipleOutlinerRuler.h"

class UAngleMarkDrawer;
class UJointDrawer;

class GAUGEWORK_EXPORT URulerHipAngle : public UMultipleOutlinerRuler
{
public:
    // Variant 0 marks the alpha angle, 1 the beta angle.
    URulerHipAngle(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port, int n_variant);
    ~URulerHipAngle() override;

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
    // Kind 0: the point receives the ruler's position. Never an answer.
    bool OnGetValue(int n_kind, void* p_value) override;

    UJointDrawer* GetJointDrawer1() const { return m_pJointDrawer1; }
    UJointDrawer* GetJointDrawer2() const { return m_pJointDrawer2; }
    UAngleMarkDrawer* GetAngleMarkDrawer() const { return m_pAngleMark; }
    int GetVariant() const { return m_nVariant; }

protected:
    UJointDrawer* m_pJointDrawer1 = nullptr;
    UJointDrawer* m_pJointDrawer2 = nullptr;
    UAngleMarkDrawer* m_pAngleMark = nullptr;
    int m_nVariant;
};
