#pragma once

// The graph result window (object 2468), child of the result view: it
// holds the two graph result groups of the histogram and profile windows.
// Here only what the result view asks of it: its visibility, its colours,
// its two groups and the clearing of its sub-windows.

#include "GaugeworkExport.h"
#include "UDockWidget.h"
#include "UMeasGraphResultGroup.h"

#include <array>

class GAUGEWORK_EXPORT UGraphResultWindow : public UDockWidget
{
public:
    static constexpr int s_nId = 2468;
    static constexpr int s_nGroupCount = 2;

    explicit UGraphResultWindow(UObject* p_parent);
    ~UGraphResultWindow() override;

    const char* GetClassName() const override { return "UGraphResultWindow"; }
    // Empties both sub-windows' groups.
    void DeleteSubWindows();
    // Redraws the elastography colour map of the shown groups; the groups
    // carry their map, so nothing is kept here.
    void UpdateGraphElastoMap();
    // The sub-windows' panels take the background colour.
    void SetSubWindowColour(unsigned n_colour);
    UMeasGraphResultGroup& GetGroup(int n_index) { return m_aGroups[static_cast<size_t>(n_index)]; }
    unsigned GetSubWindowColour() const { return m_nSubWindowColour; }
    int GetElastoMapUpdates() const { return m_nElastoMapUpdates; }

private:
    std::array<UMeasGraphResultGroup, s_nGroupCount> m_aGroups;
    unsigned m_nSubWindowColour = 0;
    int m_nElastoMapUpdates = 0;
};
