#pragma once

#include "UPoint.h"
#include "URect.h"
#include "USinglePtn.h"
#include "ZufGuiExport.h"

struct UGestureInfo;

// A 300 x 300 touch handle drawn as a short line pointing out from its
// centre. A pan that begins in the central circle drags the handle around
// its move area; one that begins outside turns the line about the centre in
// whole steps. Moves and taps are sent to a target object; the handle keeps
// the angle.
class ZUF_GUI_EXPORT ULocationRotationWidget : public USinglePtn
{
public:
    static constexpr int kSize = 300;
    // To the target: the handle moved (lParam: dy << 16 | dx & 0xFFFF).
    static constexpr int MSG_MOVED = 0x1001034;
    // To the target: the handle was tapped.
    static constexpr int MSG_TAPPED = 0x1001036;

    ULocationRotationWidget(UObject* parent, int id, int x, int y, int targetId, int rotationStep, int centreSize,
                            int startAngle);
    ~ULocationRotationWidget() override;

    // Stored and the handle moved inside; an area smaller than the handle
    // is reported and stored all the same.
    void LimitMoveArea(const URect& area);
    const URect& GetMoveArea() const { return m_MoveArea; }
    // The centre.
    UPoint GetFocusPos();
    bool CanProcessGesture(UGestureInfo* info) override;
    void TPGesture(UMessage* msg) override;
    virtual void OnGesturePan(UGestureInfo* info);
    virtual void OnRotation(short steps);
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;

    float GetAngle() const { return m_fAngle; }
    int GetAngleRemainder() const { return m_nAngleRemainder; }
    bool IsRotating() const { return m_bRotating; }
    // Where the line runs, from the inner to the outer end.
    void GetLineEnds(UPoint& inner, UPoint& outer);

protected:
    // Draws the line again at the current angle.
    void Refresh();

private:
    // The whole steps of the turn from one point to another about the
    // centre; what is left of a step stays for the next turn.
    short CaculateRotationAngel(const UPoint& from, const UPoint& to);
    bool PointInCenterWidget(const UPoint& p);
    void GetCorrectPos(int& x, int& y) const;
    // The radius of the central circle.
    int CentreRadius() const;
    void SendToTarget(int message, long long lParam);

    int m_nTargetId;
    URect m_MoveArea;
    bool m_bPressed;
    bool m_bMoved;
    bool m_bRotating;
    int m_nRotationStep;
    int m_nAngleRemainder;
    float m_fAngle;
    int m_nCentreSize;
};
