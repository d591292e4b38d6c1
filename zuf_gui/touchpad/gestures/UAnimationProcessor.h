#pragma once

#include "UBorderProperty.h"
#include "ZufGuiExport.h"

struct UGestureInfo;
class UAnimationProcessorInterrupt;

// Turns a one-finger drag into a one-dimensional slide between three rest
// positions: the origin (offset 0), the forward end (a positive offset) and
// the backward end (a negative one). The slide follows the finger, clamped
// to the ends; when the finger lifts it completes to the end it travels to
// or falls back to the origin, by distance and speed, as an accelerating
// animation on a periodic interrupt. The owner places its widgets through
// the hooks. Not a framework object: the owner holds it.
class ZUF_GUI_EXPORT UAnimationProcessor
{
public:
    enum AnimationPosi : int
    {
        AtOrigin = 0,
        AtBackward = 1,
        AtForward = 2,
        InBetween = 3,
    };

    UAnimationProcessor(int origin, int backward, int forward, int critical, UOrientation orientation);
    // Every value and flag; the copy makes its own interrupt.
    UAnimationProcessor(const UAnimationProcessor& other);
    UAnimationProcessor& operator=(const UAnimationProcessor& other);
    virtual ~UAnimationProcessor();

    // The finger has lifted.
    virtual void AfterGestureEnd();
    // Places the owner's widget at an absolute position (origin + offset).
    virtual void DoMove(int position) = 0;
    // The slide is about to start.
    virtual void BeforeGestureBegin() {}
    // The slide has come to rest.
    virtual void AfterAnimationEnd() {}

    void SetBackwardOffset(int offset);
    void SetForwardOffset(int offset);
    void SetCriticalOffset(int offset);
    void SetOrigin(int origin) { m_nOrigin = origin; }
    void OnTPGesture(UGestureInfo* info);
    void DoForward();
    void DoBackward();
    void DoToOrigin();
    void DoStop();
    AnimationPosi GetAnimationPosi() const;
    // One tick of the running animation.
    void OnInterrupt();

    int GetOffset() const { return m_nOffset; }
    int GetStep() const { return m_nStep; }
    bool IsAnimating() const { return m_bAnimating; }
    bool IsReturning() const { return m_bReturning; }
    bool IsGestureEnded() const { return m_bGestureEnded; }
    int GetBackwardOffset() const { return m_nBackwardOffset; }
    int GetForwardOffset() const { return m_nForwardOffset; }
    int GetCriticalOffset() const { return m_nCriticalOffset; }
    int GetInterval() const { return m_nInterval; }
    int GetAcceleration() const { return m_nAcceleration; }
    UAnimationProcessorInterrupt* GetInterrupt() const { return m_pInterrupt; }

protected:
    void StartAnimation();
    void CalOffset(int delta);
    void CalGestureOffset(int delta) { CalOffset(delta); }
    void CalAnimationOffset(int delta);
    void BeforeAnimationBegin();
    // Marks the gesture ended and starts the fall back or the completion.
    void FinishGesture(bool fallBack);

    int m_nOffset = 0;
    int m_nStep = 0;
    bool m_bReturning = false;
    bool m_bAnimating = false;
    bool m_bGestureEnded = false;
    bool m_bDirection = false;
    int m_nOrigin;
    int m_nBackwardOffset;
    int m_nForwardOffset;
    int m_nCriticalOffset;
    UOrientation m_eOrientation;
    UAnimationProcessorInterrupt* m_pInterrupt;
    int m_nAcceleration;
    int m_nSweepThreshold;
    int m_nInterval;
    int m_nTriggerOffset;

private:
    void EndAnimation();
    bool AtRest() const;
    // The registration period: the tick interval, at least one.
    unsigned Period() const;

    // One gesture at a time drives the processors of the process.
    static bool s_bMovementStarted;
    static int s_nAccumulatedDistance;
};
