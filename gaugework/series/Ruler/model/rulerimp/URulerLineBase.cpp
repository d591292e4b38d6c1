/*
 * Gives straight-line rulers their end points and shadows, working from drawers instead of stored
 * coordinates. GetStartPos and GetEndPos go through LineEndOf, while Shadow and RealTimeShadow
 * pass this ruler and its drawer to the static ShadowOn and RealTimeShadowOn, which a ruler
 * outside this class can call with its own drawer. PassesFrozenGuard is a separate step for a
 * derived ruler to run before it takes a click.
 */
#include "URulerLineBase.h"

#include "UMail.h"
#include "UMeasPresetInfoAccessor.h"
#include "UOutliner.h"
#include "UTwoAnchorDrawer.h"

URulerLineBase::URulerLineBase(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
}

UPoint URulerLineBase::LineEndOf(UOutliner* p_drawer, int n_end)
{
    const auto* p_line_drawer = dynamic_cast<UTwoAnchorDrawer*>(p_drawer);
    ULine line;
    // A null drawer or one of another kind fails the cast and ends here too, so a caller cannot
    // tell a missing line from one that really lies at the default point.
    if (p_line_drawer == nullptr || !p_line_drawer->GetLine(line) || line.IsEmpty())
        return UPoint(s_nDefaultPosX, s_nDefaultPosY);
    return n_end == 0 ? line.GetStart() : line.GetEnd();
}

UPoint URulerLineBase::GetStartPos()
{
    return LineEndOf(m_pOutliner, 0);
}

UPoint URulerLineBase::GetEndPos()
{
    return LineEndOf(m_pOutliner, 1);
}

void URulerLineBase::ShadowOn(URuler* p_ruler, UOutliner* p_drawer, URuler* p_source, const UPoint& offset)
{
    if (p_ruler == nullptr || p_drawer == nullptr || !p_ruler->IsFinished())
        return;
    p_ruler->ChangeColor(RULER_COLOR_INACTIVE);
    // By now a finished ruler has taken the inactive colour, even when there is no source to copy.
    if (p_source == nullptr)
        return;
    p_drawer->SetToLastState();
    p_drawer->Shadow(p_source->GetOutliner(0), offset);
}

void URulerLineBase::RealTimeShadowOn(URuler* p_ruler, UOutliner* p_drawer, URuler* p_source, const UPoint& offset,
                                      bool b_show)
{
    if (p_ruler == nullptr || p_drawer == nullptr)
        return;
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    uint32_t n_color = p_preset != nullptr ? p_preset->GetSimulatedCursorColor() : 0;
    if (b_show)
    {
        // A finished ruler takes the resting colour and an unfinished one keeps the simulated
        // cursor colour; without presets both get 0.
        if (p_ruler->IsFinished() && p_preset != nullptr)
            n_color = p_preset->GetRestingRulerColor();
        p_ruler->ChangeColor(n_color);
        if (p_source != nullptr)
        {
            p_drawer->SetToLastState();
            p_drawer->Shadow(p_source->GetOutliner(0), offset);
        }
        return;
    }
    // When hidden, the shape is wiped and a simulated cursor stands in, at the source's last
    // cursor position plus the offset: (120, 80) with (5, -10) gives (125, 70).
    p_drawer->ClearShapeInfo();
    p_drawer->EraseAll();
    if (p_source == nullptr)
        return;
    UPoint last;
    if (p_source->GetUIProxy() != nullptr)
        p_source->GetUIProxy()->GetCursorLastPosi(last);
    const UPoint at(static_cast<int16_t>(last.GetX() + offset.GetX()), static_cast<int16_t>(last.GetY() + offset.GetY()));
    p_drawer->ShowSimulatedCursor(n_color, p_drawer->GetFirstStarMarkHandlerIndex(), at, true);
}

void URulerLineBase::Shadow(URuler* p_source, UPoint offset)
{
    ShadowOn(this, m_pOutliner, p_source, offset);
}

void URulerLineBase::RealTimeShadow(URuler* p_source, UPoint offset, bool b_show)
{
    RealTimeShadowOn(this, m_pOutliner, p_source, offset, b_show);
}

bool URulerLineBase::PassesFrozenGuard(URulerLineBase* p_ruler, UMessage* p_msg, std::span<const int32_t> meanings)
{
    if (p_ruler == nullptr)
        return false;
    bool b_guarded = false;
    for (int32_t meaning : meanings)
    {
        if (p_ruler->CheckResultType(meaning))
        {
            b_guarded = true;
            break;
        }
    }
    // CheckImageFrozen is asked only for a guarded ruler; the others pass whatever the image is
    // doing.
    if (!b_guarded || p_ruler->CheckImageFrozen())
        return true;
    if (p_msg != nullptr)
        UMail::MessageBeHandled(p_msg);
    return false;
}
