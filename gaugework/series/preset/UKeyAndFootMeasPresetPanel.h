#pragma once

#include "GaugeworkExport.h"
#include "UMeasPresetPageTools.h"
#include "UPanelCtrl.h"

#include <cstdint>
#include <list>

class UTreeView;
struct UChildMessage;

// The panel with which a function key or the foot switch is bound to a
// measurement: one study of a package as a tree of studies, measurement
// ops and calculation ops. Picking a node below the shown study sends the
// chain of definition ids from the node up to the study to the parent
// (MSG_PRESET_BIND_MEAS_CHAIN); the parent stores the binding and shows a
// stored one again through ExpandNode. The panel itself stores nothing.
// Main task thread only.
class GAUGEWORK_EXPORT UKeyAndFootMeasPresetPanel : public UPanelCtrl
{
public:
    // Creates the tree view, hands it over (SetTreeView) and binds its
    // node-selected mail to OnTreeNodeSelected. Without a hook the panel
    // makes a tree over its whole area itself.
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;
    static constexpr int kMailQueueSize = 32;
    // The id of the tree the panel makes for itself.
    static constexpr int kOwnTreeId = 1;

    UKeyAndFootMeasPresetPanel(UObject* p_parent, int n_id, short n_x, short n_y, short n_width, short n_height);
    ~UKeyAndFootMeasPresetPanel() override;
    UKeyAndFootMeasPresetPanel(const UKeyAndFootMeasPresetPanel&) = delete;
    UKeyAndFootMeasPresetPanel& operator=(const UKeyAndFootMeasPresetPanel&) = delete;

    // For the view hook.
    void SetTreeView(UTreeView* p_tree) { m_pTreeView = p_tree; }
    UTreeView* GetTreeView() const { return m_pTreeView; }

    // Shows the definition with the id (normally the package's study for
    // the page's image type) as the whole tree, expanded; an id of no op
    // leaves the tree empty.
    void UpdateTreeView(int n_id);
    // Opens the tree along the ids, from the root's id down to the node to
    // show, and selects that node when the whole path matched.
    void ExpandNode(const std::list<int>& lst_ids);

    bool OnTreeNodeSelected(UChildMessage* p_msg);

private:
    // The selected node's id, then its parent's, up to the root's; the
    // number of ids (0 without a selection).
    int GetSelMeasItemChain(std::list<int64_t>& lst_chain) const;

    UTreeView* m_pTreeView = nullptr;
};
