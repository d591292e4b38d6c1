/*
 * Builds a measurement page from a package spec and keeps its method panel in step with the
 * current item. SetSpec has to come before Construct or Build, since both do nothing without a
 * spec. Build fills the view first and then derives a route of ids from the spec's current
 * children for the panel. Later changes arrive as a sync message carrying such a route, and both
 * ways end in UpdateMethodPanel.
 */
#include "UTouchPadMeasPage.h"

#include "UException.h"
#include "UMeasStudyDesc.h"
#include "UMeasTouchSupport.h"
#include "UMessage.h"
#include "UTouchMeasItemPackageSpec.h"
#include "UTouchPadMeasMethodPanel.h"
#include "UTouchPadMeasScrollableCtrlBox.h"
#include "UTouchPadMeasView.h"

namespace
{
// Messages carry pointers as integers, so the object pointed to must stay alive until the call
// returns.
long long PageAddress(const void* p) { return static_cast<long long>(reinterpret_cast<intptr_t>(p)); }
} // namespace

UTouchPadMeasPage::UTouchPadMeasPage() : UAbstractPage(0) { SubscribeMessage(MSG_BEGIN_END); }

UTouchPadMeasPage::~UTouchPadMeasPage()
{
    // The page only refers to the spec; the pointer is dropped and nothing is deleted.
    m_pSpec = nullptr;
    UnSubscribeMessage(MSG_BEGIN_END);
}

// A null spec leaves the panel flag as it was, so IsMethodPanelWanted keeps the answer of the last
// real spec.
void UTouchPadMeasPage::SetSpec(UTouchMeasItemPackageSpec* spec)
{
    m_pSpec = spec;
    if (spec != nullptr)
        m_bMethodPanelWanted = spec->m_bMethodPanel;
}

// The plain page: the box fills the whole page from y 0 and no method panel is made, whatever the
// spec asks for.
void UTouchPadMeasPage::Construct()
{
    if (m_pSpec == nullptr)
        return;
    m_pBox = new UTouchPadMeasScrollableCtrlBox(this, 0, GetWidth(), GetHeight(), true, false);
    UTouchPadMeasView* p_view = m_pBox->GetMeasView();
    if (p_view == nullptr)
        ZUF_ASSERT_MSG(false, "p_view");
    else
        p_view->Populate(m_pSpec);
}

void UTouchPadMeasPage::Build(int y, int width, int height, bool compactInput, bool narrowInput, int panelX)
{
    if (m_pSpec == nullptr)
        return;
    m_pBox = new UTouchPadMeasScrollableCtrlBox(this, y, width, height, compactInput, narrowInput);
    UTouchPadMeasView* p_view = m_pBox->GetMeasView();
    if (p_view == nullptr)
        ZUF_ASSERT_MSG(false, "p_view");
    else
        p_view->Populate(m_pSpec);
    if (!m_bMethodPanelWanted)
        return;
    m_pMethodPanel = new UTouchPadMeasMethodPanel(this, panelX, GetHeight() - 130);
    // This is read after Populate, which may have cleared a current item whose function is off.
    // Without a current child the panel exists but stays hidden until a message brings a route.
    if (m_pSpec->GetCurrentChildId() < 1)
    {
        m_pMethodPanel->Hide();
        return;
    }
    // The route is collected from the outside in, and inserting at the front turns it innermost
    // first. Spec 3 with current study 5 and its current item 9 gives {3}, {5, 3}, then {9, 5, 3}.
    // A last study without a current child is not added.
    std::vector<int32_t> vec_route;
    UTouchStudyItem* p_spec = m_pSpec;
    while (p_spec != nullptr && p_spec->GetCurrentChildId() > 0)
    {
        vec_route.insert(vec_route.begin(), p_spec->GetMeasId());
        UTouchMeasItemBase* p_current = p_spec->GetCurrentChild();
        if (p_current == nullptr)
            break;
        if (!p_current->IsStudy())
        {
            vec_route.insert(vec_route.begin(), p_current->GetMeasId());
            break;
        }
        p_spec = static_cast<UTouchStudyItem*>(p_current);
    }
    if (!vec_route.empty())
        UpdateMethodPanel(vec_route, true);
}

// The first id is the item and the second the study around it. A route of one id yields no
// function id, so the panel is hidden and emptied just as for show being false.
void UTouchPadMeasPage::UpdateMethodPanel(const std::vector<int32_t>& route, bool show)
{
    if (m_pMethodPanel == nullptr || route.empty())
        return;
    int32_t n_func = -1;
    int32_t n_ruler = -1;
    const int32_t n_item = route[0];
    if (route.size() >= 2)
    {
        const int32_t n_study = route[1];
        n_func = meastouch::FuncIdFor(n_item, n_study, -1);
        // The request passes the address of this local vector, so it has to outlive the AskObject
        // call.
        const std::vector<int32_t> vec_study{n_study};
        const auto* p_desc = reinterpret_cast<const UMeasStudyDesc*>(static_cast<intptr_t>(
            meastouch::AskObject(meastouch::kMeasManagerId, meastouch::kMsgStudyDesc, 0, PageAddress(&vec_study))));
        RULER_TYPE e_ruler{};
        // If the study has no ruler for the item, n_ruler stays -1 and Fill falls back to the
        // operation's ruler.
        if (p_desc != nullptr && p_desc->GetRulerType(n_item, e_ruler))
            n_ruler = static_cast<int32_t>(e_ruler);
    }
    if (show && n_func != -1)
    {
        m_pMethodPanel->Fill(n_item, n_func, n_ruler);
        m_pMethodPanel->Hide();
        m_pMethodPanel->SetCanBeVisible(true);
        m_pMethodPanel->Show();
        return;
    }
    m_pMethodPanel->Hide();
    m_pMethodPanel->SetCanBeVisible(false);
    m_pMethodPanel->Empty();
}

void UTouchPadMeasPage::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message == MSG_BEGIN_END)
    {
        const auto* p_route = reinterpret_cast<const std::vector<int32_t>*>(static_cast<intptr_t>(msg->LParam));
        // A null route is ignored; a nonzero WParam asks for the panel to be shown.
        if (p_route != nullptr)
            UpdateMethodPanel(*p_route, msg->WParam != 0);
        return;
    }
    UAbstractPage::HandleSyncMessage(msg);
}
