#pragma once

// The point marks of the automatic Zuvavir calculation: reticles at the
// peak, the trough and the end of a single cycle, drawn in the drawer's
// pen and colour. Reticles gather until EraseAll takes them all away.
// Kind 0 is a cross (arms of 5 pixels), kind 2 a square of 7 pixels,
// kind 4 a bar of 11 pixels with end ticks of 7; other kinds draw
// nothing.

#include "UOutliner.h"

#include <utility>
#include <vector>

class OUTLINER_EXPORT UPWAutoLabelDrawer : public UOutliner
{
public:
    explicit UPWAutoLabelDrawer(IOutlinerEventHandler* p_handler);

    void DrawReticle(const UPoint& point, int n_kind);
    void EraseAll() override;
    void DrawMarks(UPointExport* p_canvas) const override;
    // The reticles drawn since the last erasing: point and kind.
    const std::vector<std::pair<UPoint, int>>& GetReticles() const { return m_vecReticles; }
    // The segments of one reticle.
    static std::vector<std::pair<UPoint, UPoint>> ReticleSegments(const UPoint& point, int n_kind);

    // An automatic trace record: the reticles' points with their kinds as
    // values.
    bool Save(UShapePersistObject*& p_shape) const override;
    bool Load(const UShapePersistObject* p_shape) override;

private:
    std::vector<std::pair<UPoint, int>> m_vecReticles;
};
