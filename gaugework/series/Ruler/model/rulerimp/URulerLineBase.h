#pragma once

// The base of the rulers drawn as one straight line (line, NT line, flow
// convergence radius and the line families built on them): start and end
// come from the drawer's line, and a shadow repeats the source's line. It
// also holds the steps other families share: the position and shadow steps
// on any drawer.

#include "USingleOutlinerRuler.h"

#include <cstdint>
#include <span>

class GAUGEWORK_EXPORT URulerLineBase : public USingleOutlinerRuler
{
public:
    URulerLineBase(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);

    UPoint GetStartPos() override;
    UPoint GetEndPos() override;
    void Shadow(URuler* p_source, UPoint offset) override;
    void RealTimeShadow(URuler* p_source, UPoint offset, bool b_show) override;

    // The end of the drawer's line (0 start, 1 end), or the default point
    // while the drawer has no line or an empty one.
    static UPoint LineEndOf(UOutliner* p_drawer, int n_end);
    // The shadow steps of a ruler whose drawer repeats its source's shape.
    static void ShadowOn(URuler* p_ruler, UOutliner* p_drawer, URuler* p_source, const UPoint& offset);
    // The frozen-image guard of a left click: when the ruler outputs one of
    // the meanings and its view shows a live image, the warning box is
    // shown, the message marked processed and false answered.
    static bool PassesFrozenGuard(URulerLineBase* p_ruler, UMessage* p_msg, std::span<const int32_t> meanings);
    static void RealTimeShadowOn(URuler* p_ruler, UOutliner* p_drawer, URuler* p_source, const UPoint& offset,
                                 bool b_show);
};
