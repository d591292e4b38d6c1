/*
 * Slides something along one axis between an origin and two end offsets, either following a drag
 * or running on timer ticks. A drag moves the offset directly; when it ends, the speed and
 * distance decide between going on to the end and falling back, and the interrupt then drives
 * OnInterrupt until a resting offset is reached. Each move goes out through DoMove as origin plus
 * offset. The movement flag and the gathered distance are static, so all processors share them,
 * and the first event of a gesture resets them.
 */
#include "UAnimationProcessor.h"

#include "UAnimationProcessorInterrupt.h"
#include "UException.h"
#include "UGestureInfo.h"
#include "ULayoutInfoFile.h"

#include <cstdlib>

bool UAnimationProcessor::s_bMovementStarted = false;
int UAnimationProcessor::s_nAccumulatedDistance = 0;

namespace
{
void ReportAnimation(const char* what)
{
    UException::Assert(what, "", __FILE__, __LINE__);
}

int LayoutKey(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key);
}
} // namespace

UAnimationProcessor::UAnimationProcessor(int origin, int backward, int forward, int critical,
                                         UOrientation orientation)
    : m_nOrigin(origin), m_nBackwardOffset(backward), m_nForwardOffset(forward), m_nCriticalOffset(critical),
      m_eOrientation(orientation), m_pInterrupt(new UAnimationProcessorInterrupt(this)),
      m_nAcceleration(LayoutKey("Animation_Acceleration")), m_nSweepThreshold(LayoutKey("Animation_Sweep_Threshold")),
      m_nInterval(LayoutKey("Animation_Interval")), m_nTriggerOffset(LayoutKey("TPPageMoveTriggeredMinOffset"))
{
    // A wrong offset is only reported; the values stay as given.
    if (!(m_nBackwardOffset <= 0 && m_nForwardOffset >= 0))
        ReportAnimation("m_nBackwardOffset <= 0 && m_nForwardOffset >= 0");
    if (m_nBackwardOffset == 0 && m_nForwardOffset == 0)
        ReportAnimation("m_nBackwardOffset !=0 || m_nForwardOffset !=0");
    if (m_nCriticalOffset < 0)
        ReportAnimation("m_nCriticalOffset >= 0");
}

// The copy gets an interrupt of its own that points back to it, since each processor deletes its
// interrupt when it goes.
UAnimationProcessor::UAnimationProcessor(const UAnimationProcessor& other)
    : m_nOffset(other.m_nOffset), m_nStep(other.m_nStep), m_bReturning(other.m_bReturning),
      m_bAnimating(other.m_bAnimating), m_bGestureEnded(other.m_bGestureEnded), m_bDirection(other.m_bDirection),
      m_nOrigin(other.m_nOrigin), m_nBackwardOffset(other.m_nBackwardOffset),
      m_nForwardOffset(other.m_nForwardOffset), m_nCriticalOffset(other.m_nCriticalOffset),
      m_eOrientation(other.m_eOrientation), m_pInterrupt(new UAnimationProcessorInterrupt(this)),
      m_nAcceleration(other.m_nAcceleration), m_nSweepThreshold(other.m_nSweepThreshold),
      m_nInterval(other.m_nInterval), m_nTriggerOffset(other.m_nTriggerOffset)
{
    // A running copy runs on its own ticks.
    if (m_bAnimating)
        m_pInterrupt->Register(Period(), false);
}

UAnimationProcessor& UAnimationProcessor::operator=(const UAnimationProcessor& other)
{
    if (this == &other)
        return *this;
    m_nOffset = other.m_nOffset;
    m_nStep = other.m_nStep;
    m_bReturning = other.m_bReturning;
    m_bAnimating = other.m_bAnimating;
    m_bGestureEnded = other.m_bGestureEnded;
    m_bDirection = other.m_bDirection;
    m_nOrigin = other.m_nOrigin;
    m_nBackwardOffset = other.m_nBackwardOffset;
    m_nForwardOffset = other.m_nForwardOffset;
    m_nCriticalOffset = other.m_nCriticalOffset;
    m_eOrientation = other.m_eOrientation;
    m_nAcceleration = other.m_nAcceleration;
    m_nSweepThreshold = other.m_nSweepThreshold;
    m_nInterval = other.m_nInterval;
    m_nTriggerOffset = other.m_nTriggerOffset;
    // The interrupt itself is not assigned; it is only brought in line with the copied running
    // state.
    if (m_bAnimating)
        m_pInterrupt->Register(Period(), false);
    else
        m_pInterrupt->Unregister();
    return *this;
}

UAnimationProcessor::~UAnimationProcessor()
{
    // Unregistered first, so that no registration outlives the interrupt.
    m_pInterrupt->Unregister();
    delete m_pInterrupt;
}

unsigned UAnimationProcessor::Period() const
{
    // A missing interval key would make the tick due on every pass.
    return m_nInterval >= 1 ? static_cast<unsigned>(m_nInterval) : 1u;
}

void UAnimationProcessor::SetBackwardOffset(int offset)
{
    if (offset > 0)
        ReportAnimation("backward_offset <= 0");
    m_nBackwardOffset = offset;
}

void UAnimationProcessor::SetForwardOffset(int offset)
{
    if (offset < 0)
        ReportAnimation("forward_offset >= 0");
    m_nForwardOffset = offset;
}

void UAnimationProcessor::SetCriticalOffset(int offset)
{
    if (offset < 0)
        ReportAnimation("m_nCriticalOffset >= 0");
    m_nCriticalOffset = offset;
}

UAnimationProcessor::AnimationPosi UAnimationProcessor::GetAnimationPosi() const
{
    // The origin is tested first, so an end whose offset is 0 is reported as the origin.
    if (m_nOffset == 0)
        return AtOrigin;
    if (m_nOffset == m_nBackwardOffset)
        return AtBackward;
    if (m_nOffset == m_nForwardOffset)
        return AtForward;
    return InBetween;
}

bool UAnimationProcessor::AtRest() const
{
    return m_nOffset == 0 || m_nOffset == m_nForwardOffset || m_nOffset == m_nBackwardOffset;
}

void UAnimationProcessor::StartAnimation()
{
    m_bAnimating = true;
    m_pInterrupt->Register(Period(), false);
}

void UAnimationProcessor::EndAnimation()
{
    m_pInterrupt->Unregister();
    m_bAnimating = false;
}

void UAnimationProcessor::BeforeAnimationBegin()
{
    BeforeGestureBegin();
    m_nStep = 0;
    m_bReturning = false;
    m_bAnimating = false;
    m_bGestureEnded = false;
    m_bDirection = false;
}

void UAnimationProcessor::CalOffset(int delta)
{
    if (delta == 0)
    {
        ReportAnimation("offset");
        return;
    }
    // Added in 64 bits so that a large step cannot overflow before it is clamped.
    const long long moved = static_cast<long long>(m_nOffset) + delta;
    if (!m_bReturning)
    {
        // Moving outwards stops at the ends: at offset 280 with a forward end of 300, a step of 35
        // is cut to 20.
        if (moved >= m_nForwardOffset)
            delta = m_nForwardOffset - m_nOffset;
        else if (moved <= m_nBackwardOffset)
            delta = m_nBackwardOffset - m_nOffset;
    }
    else if ((m_nOffset < 0 && moved >= 0) || (m_nOffset > 0 && moved <= 0))
        delta = -m_nOffset; // stop exactly at the origin
    m_nOffset += delta;
    DoMove(m_nOrigin + m_nOffset);
}

void UAnimationProcessor::CalAnimationOffset(int delta)
{
    CalOffset(delta);
    if (AtRest())
    {
        // The animation is ended before the hook runs, so the hook can start another slide; the Do
        // methods refuse while one is running.
        EndAnimation();
        AfterAnimationEnd();
    }
}

// Ignores drags while a slide is running. Otherwise the first event resets the gesture, the last
// or an already handled one finishes it, and those between move the offset when they run mainly
// along the axis; an exact diagonal is dropped.
void UAnimationProcessor::OnTPGesture(UGestureInfo* info)
{
    if (info == nullptr || m_bAnimating)
        return;
    if ((info->Flags & 1) != 0)
    {
        m_bGestureEnded = false;
        m_nOffset = 0;
        s_bMovementStarted = false;
        s_nAccumulatedDistance = 0;
        return;
    }
    if ((info->Flags & 2) != 0 || info->Handled)
    {
        if (!m_bGestureEnded && s_bMovementStarted)
            AfterGestureEnd();
        return;
    }
    if (m_bGestureEnded)
        return;
    const int dx = info->CurX - info->PrevX, dy = info->CurY - info->PrevY;
    int delta = 0;
    float speed = 0.0f;
    if (m_eOrientation == Horizontal)
    {
        if (!(std::abs(dy) < std::abs(dx)))
            return;
        delta = dx;
        speed = info->Value1;
    }
    else
    {
        if (!(std::abs(dx) < std::abs(dy)))
            return;
        delta = dy;
        speed = info->Value2;
    }
    // During the drag this holds the speed of the latest move; FinishGesture turns it into a
    // distance per tick.
    m_nStep = static_cast<int>(speed < 0 ? -speed : speed);
    s_nAccumulatedDistance += delta;
    if (!s_bMovementStarted)
    {
        // The sum is signed, so moves to and fro cancel out. With a trigger of 10, moves of 4, 4
        // and 4 start the slide at the third, and only that last 4 is applied, so nothing jumps.
        if (std::abs(s_nAccumulatedDistance) < m_nTriggerOffset)
            return;
        s_bMovementStarted = true;
        BeforeAnimationBegin();
        // The hook may call the slide off.
        if (!s_bMovementStarted)
            return;
    }
    CalGestureOffset(delta);
}

void UAnimationProcessor::AfterGestureEnd()
{
    if (m_bGestureEnded)
        return;
    m_bGestureEnded = true;
    if (m_nOffset == 0)
    {
        AfterAnimationEnd();
        return;
    }
    const int speed = m_nStep;
    // Falls back when the whole travel on that side is shorter than the critical offset, or when
    // the drag was both slow and short. With an end of 300 and a critical offset of 100, a slow
    // drag to 80 or exactly 100 returns and one to 150 goes on; a fast one goes on from 80 too.
    const bool fallBack = (m_nOffset < 0 && -m_nBackwardOffset < m_nCriticalOffset) ||
                          (m_nOffset > 0 && m_nForwardOffset < m_nCriticalOffset) ||
                          (speed < m_nSweepThreshold && std::abs(m_nOffset) <= m_nCriticalOffset);
    FinishGesture(fallBack);
}

void UAnimationProcessor::FinishGesture(bool fallBack)
{
    m_bReturning = fallBack;
    // True makes the offset grow: falling back from -40 grows towards 0, and going on from 40
    // grows towards the forward end.
    m_bDirection = fallBack ? m_nOffset <= 0 : m_nOffset > 0;
    // A speed of 900 with an interval of 20000 gives 18 per tick; the product is formed in 64 bits
    // to avoid overflow.
    m_nStep = static_cast<int>(static_cast<long long>(m_nStep) * m_nInterval / 1000000);
    StartAnimation();
}

void UAnimationProcessor::OnInterrupt()
{
    // The step grows on each tick: from 0 with an acceleration of 5, the offset runs 5, 15, 30.
    m_nStep += m_nAcceleration;
    // Without acceleration and speed the slide would stand still for ever.
    const int step = m_nStep >= 1 ? m_nStep : 1;
    CalAnimationOffset(m_bDirection ? step : -step);
}

void UAnimationProcessor::DoForward()
{
    if (m_bAnimating)
        return;
    BeforeGestureBegin();
    // The slide starts from the origin, whatever the offset was before.
    m_nOffset = 0;
    m_nStep = 0;
    m_bReturning = false;
    m_bGestureEnded = false;
    m_bDirection = true;
    StartAnimation();
}

void UAnimationProcessor::DoBackward()
{
    if (m_bAnimating)
        return;
    BeforeGestureBegin();
    m_nOffset = 0;
    m_nStep = 0;
    m_bReturning = false;
    m_bGestureEnded = false;
    m_bDirection = false;
    StartAnimation();
}

void UAnimationProcessor::DoToOrigin()
{
    // Unlike the other two, this slide starts from the current offset, so at 0 there is nothing to
    // do.
    if (m_bAnimating || m_nOffset == 0)
        return;
    BeforeGestureBegin();
    m_bDirection = m_nOffset <= 0;
    m_nStep = 0;
    m_bGestureEnded = false;
    m_bReturning = true;
    StartAnimation();
}

void UAnimationProcessor::DoStop()
{
    if (AtRest())
        return;
    // Stopped in mid-drag, the rest of that gesture is ignored until the next first event.
    if (!m_bAnimating)
        m_bGestureEnded = true;
    m_pInterrupt->Unregister();
    // Jumps to a resting place without sliding: with a critical offset of 100, 120 goes to the
    // forward end and 100 back to the origin.
    if (std::abs(m_nOffset) > m_nCriticalOffset)
        m_nOffset = m_nOffset <= 0 ? m_nBackwardOffset : m_nForwardOffset;
    else
        m_nOffset = 0;
    DoMove(m_nOrigin + m_nOffset);
    m_bAnimating = false;
    AfterAnimationEnd();
}
