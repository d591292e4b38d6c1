#pragma once

// The trend graph of the automatic VTI measurement: three value lists
// (one per child graph) with their labels. The measurement layer shows
// and hides the widget and its child graphs and lets them be visible or
// not; it asks whether any list holds a value and has the lists reloaded.
// Where the values come from is the concrete widget's: it implements
// Refresh. At most one widget exists; KeenVTIGraphWidgetSlot holds it.

#include "GaugeworkExport.h"

#include <array>
#include <string>
#include <vector>

class GAUGEWORK_EXPORT UMeasKeenVTIGraphWidget
{
public:
    static constexpr int s_nGraphs = 3;

    // One child graph: shown or hidden, and allowed to be visible or not;
    // it is visible only when both hold.
    class GAUGEWORK_EXPORT Graph
    {
    public:
        void Show() { m_bShown = true; }
        void Hide() { m_bShown = false; }
        void SetCanBeVisible(bool b_can) { m_bCanBeVisible = b_can; }
        bool IsShown() const { return m_bShown; }
        bool CanBeVisible() const { return m_bCanBeVisible; }
        bool IsVisible() const { return m_bShown && m_bCanBeVisible; }

    private:
        bool m_bShown = false;
        bool m_bCanBeVisible = true;
    };

    UMeasKeenVTIGraphWidget() = default;
    UMeasKeenVTIGraphWidget(const UMeasKeenVTIGraphWidget&) = delete;
    UMeasKeenVTIGraphWidget& operator=(const UMeasKeenVTIGraphWidget&) = delete;
    virtual ~UMeasKeenVTIGraphWidget();

    // Reloads the three value lists and their labels.
    virtual void Refresh() = 0;
    // True when any of the three lists holds a value above -1.
    bool IsKeenVTI() const;
    Graph& GetGraph(int n_index);
    void Show() { m_bShown = true; }
    void Hide() { m_bShown = false; }
    void SetCanBeVisible(bool b_can) { m_bCanBeVisible = b_can; }
    bool IsShown() const { return m_bShown; }
    bool CanBeVisible() const { return m_bCanBeVisible; }
    const std::vector<float>& GetValues(int n_index) const;
    const std::string& GetLabel(int n_index) const;

protected:
    std::array<std::vector<float>, s_nGraphs> m_aValues;
    std::array<std::string, s_nGraphs> m_aLabels;

private:
    std::array<Graph, s_nGraphs> m_aGraphs;
    bool m_bShown = false;
    bool m_bCanBeVisible = true;
};

// The address of the process-wide pointer to the one widget; the pointer
// is null while there is none.
GAUGEWORK_EXPORT UMeasKeenVTIGraphWidget** KeenVTIGraphWidgetSlot();
