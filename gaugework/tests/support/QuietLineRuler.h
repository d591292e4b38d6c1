#pragma once

// A line ruler of one scripted drawer that notes nothing, for benchmarks:
// with the test calculator when asked, so that every move runs the result
// cycle.

#include "LineTestCalculator.h"
#include "ScriptedOutliner.h"
#include "USingleOutlinerRuler.h"

namespace meas_test
{
class QuietLineRuler : public USingleOutlinerRuler
{
public:
    QuietLineRuler(UObject* p_view, const URulerInfo& info, URulerUIProxy* p_port, bool b_calculator)
        : USingleOutlinerRuler(p_view, 0, info, p_port)
    {
        auto* p_drawer = new ScriptedOutliner(this, 2);
        p_drawer->bNoting = false;
        BindDrawer(p_drawer);
        if (!b_calculator)
            return;
        auto* p_calculator = new LineTestCalculator(&m_info);
        p_calculator->bNoting = false;
        SetRulerCauculator(p_calculator);
    }
    const ScriptedOutliner* Drawer() const { return static_cast<const ScriptedOutliner*>(m_pOutliner); }
};
} // namespace meas_test
