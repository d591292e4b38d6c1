#pragma once

#include "GaugeworkExport.h"
#include "UAbstractPage.h"

#include <list>

class UKeyAndFootMeasPresetPanel;

// A page of the function-key measurement panel: the tree of the current
// package's study for one image kind, in a tree panel that the page's form
// builder makes when the page is first constructed. The page asks its
// panel (MSG_PRESET_GET_VIEW_TYPE, answered with the study's id) which
// study to show.
class GAUGEWORK_EXPORT UFunctionMeasPageBase : public UAbstractPage
{
public:
    explicit UFunctionMeasPageBase(int n_id);
    ~UFunctionMeasPageBase() override;
    UFunctionMeasPageBase(const UFunctionMeasPageBase&) = delete;
    UFunctionMeasPageBase& operator=(const UFunctionMeasPageBase&) = delete;

    // For the form builder.
    void SetTreePanel(UKeyAndFootMeasPresetPanel* p_panel) { m_pTreePanel = p_panel; }
    UKeyAndFootMeasPresetPanel* GetTreePanel() const { return m_pTreePanel; }

    // Shows the study the panel answers; nothing before the tree panel
    // exists.
    void Refresh();
    // Opens the tree along the ids, from the study down.
    void ExpandNode(const std::list<int>& lst_ids);

private:
    UKeyAndFootMeasPresetPanel* m_pTreePanel = nullptr;
};
