/*
 * Keeps the top studies of a package as children and decides which one measures. PrepareMeas
 * resumes unfinished work if its view is still shown, and otherwise enters the top study of the
 * main view; a view-changed message switches later. Both paths end by publishing the package,
 * study and view, so that menus can follow. Studies are looked up through the definition graph and
 * created on first use, so a lookup can add a child. Requests from below for the application flag,
 * the package id or a top study are answered here.
 */
#include "UMeasPackage.h"

#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UClearResultFunctor.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UMeasMenuCreateInfo.h"
#include "UMeasPackDefEx.h"
#include "UMeasTopStudy.h"
#include "UMeasViewParser.h"
#include "UMessage.h"
#include "UUnFinishedStudy.h"

#include <cstdint>

namespace
{
constexpr int s_nPackLayerId = 2469;
// The dual-image default study never counts as work left to resume.
constexpr int32_t s_nPackDualImageStudy = 11000;

enum : int
{
    PACK_MSG_VIEW_MASK = 26132,
    PACK_MSG_VIEW_CHANGED = 26130,
    PACK_MSG_VIEW_TYPE = 26134,
    PACK_MSG_BC_VIEW_CHANGED = 26183,
    PACK_MSG_CLEAR_RESULTS = 26333,
    PACK_MSG_TOP_STUDY_STARTED = 5415,

    PACK_REQ_APP_FLAG = 26580,
    PACK_REQ_TOP_STUDY = 26581,
    PACK_REQ_PACKAGE_ID = 26583,
};

template <class T>
long long PackToParam(T* p_value)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}

MEAS_VIEW_TYPE PackViewOf(long long n_value) { return static_cast<MEAS_VIEW_TYPE>(n_value); }

// Whether the view is on screen; B and colour images show on the same
// view, so either bit answers for both.
bool PackIsViewShown(int64_t n_mask, MEAS_VIEW_TYPE e_view)
{
    constexpr int64_t n_bc_bits = (int64_t{1} << MEAS_VIEW_B) | (int64_t{1} << MEAS_VIEW_C);
    if (e_view == MEAS_VIEW_B || e_view == MEAS_VIEW_C)
        return (n_mask & n_bc_bits) != 0;
    // Shifting by a negative count or by 64 and more is undefined, and bit 63 is the sign, so only
    // views 0 to 62 are tested. View 3 is shown by a mask of 8, for example.
    if (e_view < 0 || e_view >= 63)
        return false;
    return (n_mask & (int64_t{1} << e_view)) != 0;
}
} // namespace

UMeasPackage::UMeasPackage(UObject* p_parent, int32_t n_pack_id, bool b_app)
    : UMeasControlBaseElement(p_parent, n_pack_id), m_bAppMeas(b_app)
{
}

UMeasPackage::~UMeasPackage()
{
    // The channels handed out to the package's controllers go back before
    // the controllers themselves go with the children.
    if (GetCurrrentChild() != nullptr)
        UMeasStudy::ResetChannelMng();
}

void UMeasPackage::HandleChildRequest(UChildMessage* p_request)
{
    switch (p_request->Message)
    {
    case PACK_REQ_APP_FLAG:
        p_request->Result = m_bAppMeas ? 1 : 0;
        break;
    case PACK_REQ_TOP_STUDY:
        // Asking for a top study can create it, so this request may change the tree.
        p_request->Result = PackToParam(FindTopStudyByViewType(PackViewOf(p_request->WParam)));
        break;
    case PACK_REQ_PACKAGE_ID:
        p_request->Result = GetMeasId();
        break;
    default:
        UObject::HandleChildRequest(p_request);
        break;
    }
}

void UMeasPackage::OnMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    switch (p_msg->Message)
    {
    case PACK_MSG_VIEW_CHANGED:
        // The switch does nothing when the study is already current, but the publication goes out
        // all the same.
        SwitchImageType(PackViewOf(p_msg->LParam));
        NotifyTopStudyStarted(PackViewOf(p_msg->LParam));
        break;
    case PACK_MSG_VIEW_TYPE:
    {
        auto* p_top = dynamic_cast<UMeasStudy*>(GetCurrrentChild());
        p_msg->Result = p_top != nullptr ? p_top->GetViewType() : UNDEF_MEAS_VIEW;
        break;
    }
    case PACK_MSG_BC_VIEW_CHANGED:
        OnBCViewTypeChanged();
        break;
    case PACK_MSG_CLEAR_RESULTS:
        ClearControllerResult();
        break;
    default:
        UMeasControlBaseElement::OnMessage(p_msg);
        break;
    }
}

void UMeasPackage::PrepareMeas()
{
    // The search also sets the current children on the path below the package, so it must run
    // before the study is prepared.
    UMeasStudy* p_unfinished = FindUnFinishedStudy();
    const MEAS_VIEW_TYPE e_main = QueryMainViewType();
    MEAS_VIEW_TYPE e_reported = e_main;
    if (p_unfinished != nullptr)
    {
        // The menu of the main view is brought up to date, but the work in
        // hand is resumed where it was left.
        UMeasTopStudy* p_top_study = FindTopStudyByViewType(e_main);
        ZUF_ASSERT(NULL != p_top_study);
        if (p_top_study != nullptr)
        {
            p_top_study->SetViewType(e_main);
            p_top_study->UpdateMenuEnableState();
        }
        // This is the package's direct child on the path to the unfinished work, not necessarily
        // the unfinished study itself, so it can become the package's current child.
        p_unfinished->PrepareMeas();
        SetCurrentChild(p_unfinished);
        e_reported = p_unfinished->GetViewType();
    }
    else
    {
        UMeasTopStudy* p_top_study = FindTopStudyByViewType(e_main);
        ZUF_ASSERT(NULL != p_top_study);
        // The overload with a study enters it even if it is already current; the one with only a
        // view would return early in that case.
        if (p_top_study != nullptr)
            SwitchImageType(p_top_study, e_main);
    }
    NotifyTopStudyStarted(e_reported);
}

void UMeasPackage::CollectNotifyInfo(UMeasMenuCreateInfo& info, MEAS_VIEW_TYPE e_view_type)
{
    info.m_nPackageId = GetMeasId();
    UMeasTopStudy* p_top_study = FindTopStudyByViewType(e_view_type);
    info.m_nStudyId = p_top_study != nullptr ? p_top_study->GetMeasId() : -1;
    info.m_eViewType = e_view_type;
    info.m_bAppMeas = m_bAppMeas;
}

// The path is package definition, study definition for the view, then child by node id. Views that
// share a definition share one child, which keeps its former view type until a caller sets
// another. Null comes back when a definition is missing or the child found is not a top study.
UMeasTopStudy* UMeasPackage::FindTopStudyByViewType(MEAS_VIEW_TYPE e_view_type)
{
    UMeasPackDefEx* p_pack_def = UMeasDefManagerEx::GetInstance()->GetPackDef(GetMeasId());
    ZUF_ASSERT(p_pack_def);
    if (p_pack_def == nullptr)
        return nullptr;
    UMeasStudyDefEx* p_study_def = p_pack_def->GetStudy4Image(e_view_type);
    ZUF_ASSERT(p_study_def);
    if (p_study_def == nullptr)
        return nullptr;
    const int32_t n_study_id = p_study_def->GetNodeId();
    if (UMeasControlBaseElement* p_child = FindChild(n_study_id))
        return dynamic_cast<UMeasTopStudy*>(p_child);
    // The pointer is not stored here: the package is passed as parent, and later lookups go
    // through FindChild.
    return new UMeasTopStudy(this, n_study_id, e_view_type);
}

void UMeasPackage::SwitchImageType(UMeasStudy* p_top_study, MEAS_VIEW_TYPE e_view_type)
{
    // The view is set before the study is entered, so that it starts on the right image.
    // SwitchMeas needs the old current child, so the new one is set only afterwards. The study
    // must not be null.
    p_top_study->SetViewType(e_view_type);
    SwitchMeas(GetCurrrentChild(), p_top_study);
    SetCurrentChild(p_top_study);
}

void UMeasPackage::SwitchImageType(MEAS_VIEW_TYPE e_view_type)
{
    UMeasTopStudy* p_found = FindTopStudyByViewType(e_view_type);
    if (p_found == nullptr)
        return;
    auto* p_current = dynamic_cast<UMeasStudy*>(GetCurrrentChild());
    // The same definition node means the measurement goes on undisturbed, and the study keeps the
    // view type it has.
    if (p_current != nullptr && p_current->GetMeasId() == p_found->GetMeasId())
        return;
    SwitchImageType(p_found, e_view_type);
}

void UMeasPackage::NotifyTopStudyStarted(MEAS_VIEW_TYPE e_view_type)
{
    // The record lives on the stack and is sent as an address, so a receiver that needs it after
    // the publication must copy it.
    UMeasMenuCreateInfo info;
    CollectNotifyInfo(info, e_view_type);
    PublishMessage(PACK_MSG_TOP_STUDY_STARTED, 0, PackToParam(&info));
}

int64_t UMeasPackage::QueryViewMask() { return SendSyncMessage(s_nPackLayerId, PACK_MSG_VIEW_MASK, 0, 0); }

MEAS_VIEW_TYPE UMeasPackage::QueryMainViewType()
{
    return UMeasViewParser::GetHighestPriViewType(static_cast<int>(QueryViewMask()));
}

void UMeasPackage::OnBCViewTypeChanged()
{
    if (auto* p_top = dynamic_cast<UMeasStudy*>(GetCurrrentChild()))
        p_top->UpdateMenuEnableState();
}

UMeasStudy* UMeasPackage::FindUnFinishedStudy()
{
    UUnFinishedStudy finder;
    Travel(this, finder);
    UMeasStudy* p_found = finder.GetStudy();
    if (p_found == nullptr || p_found->GetMeasId() == s_nPackDualImageStudy)
        return nullptr;
    // Unfinished work on a view that is no longer shown is not resumed; the package then starts on
    // the main view.
    if (!PackIsViewShown(QueryViewMask(), p_found->GetViewType()))
        return nullptr;
    // The chain from the package down to the study is made the current one.
    UMeasControlBaseElement* p_node = p_found;
    auto* p_parent = dynamic_cast<UMeasControlBaseElement*>(p_node->Parent());
    // For a path package, A, B, found study, the loop makes the study current in B, then B current
    // in A, and A is returned. The package's own current child is left to the caller. If the climb
    // ends anywhere but at this package, the answer is null.
    while (p_parent != nullptr && p_parent != this)
    {
        p_parent->SetCurrentChild(p_node);
        p_node = p_parent;
        p_parent = dynamic_cast<UMeasControlBaseElement*>(p_node->Parent());
    }
    return p_parent == this ? dynamic_cast<UMeasStudy*>(p_node) : nullptr;
}

void UMeasPackage::ClearControllerResult()
{
    UClearResultFunctor functor;
    Travel(this, functor);
}
