#include "URulerStrainUIAdapter.h"

#include "UChildMessage.h"
#include "ULayoutInfoFile.h"
#include "URuler.h"
#include "URulerCanvas.h"

namespace
{
constexpr int kReqReActivate = 26590;
// The strain trace whose own region never takes the mouse.
constexpr int kTypeStrainTraceShell = 149;
} // namespace

URulerStrainUIAdapter::URulerStrainUIAdapter(UGraphObject* p_parent) : URulerUIAdapter(p_parent) {}

URulerStrainUIAdapter::~URulerStrainUIAdapter()
{
    // The group destroys the shell canvas.
    m_pShellCanvas = nullptr;
}

void* URulerStrainUIAdapter::SetGuiElement(int n_index, void* p_element)
{
    if (n_index != s_nShellVisibleElement)
        return URulerUIAdapter::SetGuiElement(n_index, p_element);
    const auto* p_show = static_cast<const bool*>(p_element);
    if (p_show != nullptr && m_pShellCanvas != nullptr)
    {
        m_pShellCanvas->SetCanBeVisible(*p_show);
        if (*p_show)
            m_pShellCanvas->Show();
        else
            m_pShellCanvas->Hide();
    }
    return nullptr;
}

void URulerStrainUIAdapter::SetAllInGroupPtnMouseTransparent(bool b_transparent)
{
    const bool b_canvas = RulerTypeValue() == kTypeStrainTraceShell ? true : b_transparent;
    SetPatternsTransparent(GetCanvas(), b_canvas);
    // The shell's pieces take the mouse only while the shell may be edited.
    const bool b_shell = !b_transparent && !m_bSupportEditShell ? true : b_transparent;
    SetPatternsTransparent(m_pShellCanvas, b_shell);
}

UGraphObject* URulerStrainUIAdapter::GetShellGraph()
{
    return m_pShellCanvas;
}

void URulerStrainUIAdapter::ChangeShellColor(uint32_t n_rgb)
{
    if (m_pShellCanvas != nullptr)
        m_pShellCanvas->ChangeColor(n_rgb);
}

void URulerStrainUIAdapter::ChangeShellColor(RULER_COLOR_TYPE e_type)
{
    uint32_t n_rgb = s_nWhite;
    if (e_type == RULER_COLOR_ACTIVE)
        n_rgb = static_cast<uint32_t>(ULayoutInfoFile::GetInstance()->GetKeyValue(s_szActiveColorKey));
    else if (e_type == RULER_COLOR_INACTIVE)
        n_rgb = static_cast<uint32_t>(ULayoutInfoFile::GetInstance()->GetKeyValue(s_szInactiveColorKey));
    ChangeShellColor(n_rgb);
}

void URulerStrainUIAdapter::SetSupportEditShell(bool b_support)
{
    m_bSupportEditShell = b_support;
}

void URulerStrainUIAdapter::HandleChildRequest(UChildMessage* p_request)
{
    // A click on the shell (the canvas of id 0) edits the shell, one on the
    // region the region.
    if (p_request->Message == kReqReActivate && m_bSupportEditShell && GetRuler() != nullptr)
        GetRuler()->PrepareRulerEdit(p_request->ChildId == 0);
    URulerUIAdapter::HandleChildRequest(p_request);
}
