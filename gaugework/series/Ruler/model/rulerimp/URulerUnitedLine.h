#pragma once

// The united line (ruler type 142): a reference line with landmark points,
// measured by their distances from it. The angle of the reference line is
// shared by every united-line drawer; the ruler's controller keeps it from
// one ruler to the next (read at creation, handed back at destruction).

#include "USingleOutlinerRuler.h"

class UUnitedLineDrawer;

class GAUGEWORK_EXPORT URulerUnitedLine : public USingleOutlinerRuler
{
public:
    URulerUnitedLine(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerUnitedLine() override;

    bool IsInRect(const URect& rect) override;
    bool IsCursorAutoReposit() override;

    UUnitedLineDrawer* GetUnitedLineDrawer() const { return m_pUnitedLineDrawer; }

private:
    UUnitedLineDrawer* m_pUnitedLineDrawer = nullptr;
};
