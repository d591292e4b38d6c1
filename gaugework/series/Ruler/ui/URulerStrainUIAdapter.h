#pragma once

// The graphic half of the strain and elastography rulers: a ruler adapter
// with a second canvas for the shell drawn around the region. The shell's
// pieces take the mouse only while the shell may be edited.

#include "GaugeworkExport.h"
#include "URulerUIAdapter.h"

class GAUGEWORK_EXPORT URulerStrainUIAdapter : public URulerUIAdapter
{
public:
    // The element index that shows (true) or hides the shell canvas.
    static constexpr int s_nShellVisibleElement = 50;

    explicit URulerStrainUIAdapter(UGraphObject* p_parent);
    ~URulerStrainUIAdapter() override;

    // The shell canvas, a child of this group; one only.
    void SetShellCanvas(URulerCanvas* p_shell) { m_pShellCanvas = p_shell; }
    bool IsSupportEditShell() const { return m_bSupportEditShell; }

    void* SetGuiElement(int n_index, void* p_element) override;
    void SetAllInGroupPtnMouseTransparent(bool b_transparent) override;
    UGraphObject* GetShellGraph() override;
    void ChangeShellColor(uint32_t n_rgb) override;
    void ChangeShellColor(RULER_COLOR_TYPE e_type) override;
    void SetSupportEditShell(bool b_support) override;
    void HandleChildRequest(UChildMessage* p_request) override;

private:
    URulerCanvas* m_pShellCanvas = nullptr;
    bool m_bSupportEditShell = false;
};
