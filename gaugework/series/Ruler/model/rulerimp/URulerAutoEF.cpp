/*
 * Builds a drawer with two endocardium trace drawers, decides at construction whether the result
 * may be edited, and keeps buttons, drawer and result window in step with that state. Questions
 * about the source go to the owning controller first, then to the image interface. Mouse moves
 * pass region and capture checks before they reach the drawer. Ending the edit makes the ruler
 * read-only, and the calculator's input depends on whether the controller already holds results.
 */
#include "URulerAutoEF.h"

#include "AutoEFEndoDrawerShapeInfo.h"
#include "UAutoEFDrawer.h"
#include "UAutoEFEndocardiumTraceDrawer.h"
#include "UBasicControllerInterface.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMessage.h"
#include "UMail.h"
#include "UMetricsManager.h"
#include "UObserverFactory.h"
#include "UObserverFactoryFetcher.h"
#include "UPointExport.h"
#include "URulerCanvas.h"

#include <cstdint>

namespace
{
constexpr int kLayerId = 2469;
constexpr int kMsgAcceptButton = 26192;
constexpr int kMsgSliceButton = 26193;
constexpr int kMsgResultViewPlace = 26203;
constexpr int kResultViewId = 2476;
constexpr int kMsgResultViewBound = 26351;
constexpr int kResultWindowId = 2477;
constexpr int kMsgMarkGroup = 26488;
constexpr int kPubRefreshResults = 5422;
constexpr int kManagerId = 2471;
constexpr int kMsgIsBackApplication = 26622;
constexpr int kMsgLeaveAutoEF = 26204;
constexpr int kMouseResManagerId = 16781322;
constexpr int kMsgMouseMove = 16781364;
// wParam of 26193: show the button, editable (high byte) or not.
constexpr short kSliceEditable = 0x101;
constexpr short kSliceFixed = 1;

long long ToParam(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

int16_t MsgX(const UMessage* p_msg)
{
    // The signed cast keeps negative coordinates: a low word of 0xFFF6 reads as -10.
    return static_cast<int16_t>(p_msg->LParam & 0xFFFF);
}

int16_t MsgY(const UMessage* p_msg)
{
    return static_cast<int16_t>((p_msg->LParam >> 16) & 0xFFFF);
}

long long PackPoint(int x, int y)
{
    // Each half goes through uint16_t so that a negative x can't spill into y: (-1, 2) packs to
    // 0x2FFFF, which MsgX and MsgY read back as -1 and 2.
    return static_cast<long long>(static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16 | static_cast<uint16_t>(x));
}

// Left and top inclusive, right and bottom exclusive.
bool Contains(const URect& rect, int x, int y)
{
    return rect.PtInRect(x, y);
}

UMeasImgInterface* ImgInterface()
{
    return UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
}

UDrawerObserver* NewObserver(URulerUIProxy* p_port)
{
    return URuler::NewCanvasObserver(1, p_port != nullptr ? p_port->GetCanvas() : nullptr);
}
} // namespace

URulerAutoEF::URulerAutoEF(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    const UGUID* p_img = GetViewImage();
    m_pAutoEFDrawer = new UAutoEFDrawer(this, p_img != nullptr ? *p_img : UGUID(0));
    AttachObserver(m_pAutoEFDrawer, 1);
    m_pAutoEFDrawer->SetPenStyle(LINE_TYPE(0));
    ApplyCursorShapeMng(m_pAutoEFDrawer, m_info);
    // The trace drawers must exist before the loop below fetches them by index, 0 for end-diastole
    // and 1 for end-systole.
    m_pAutoEFDrawer->CreateEndocardiumTraceDrawers(NewObserver(GetUIProxy()), NewObserver(GetUIProxy()));
    for (int i = 0; i < 2; ++i)
    {
        UAutoEFEndocardiumTraceDrawer* p_trace = m_pAutoEFDrawer->GetEndocardiumTraceDrawer(i);
        ApplyCursorShapeMng(p_trace, m_info);
        p_trace->CreateSegmentDrawer(this, NewObserver(GetUIProxy()));
    }

    const bool b_from_file = IsFromFile();
    // The cine question is asked only when the file question was answered no; either source makes
    // the ruler read-only.
    const bool b_from_cine = !b_from_file && IsFromCineFile();
    m_bEditable = !b_from_file && !b_from_cine;
    ShowButtons(m_bEditable);
    m_pAutoEFDrawer->SetEdOrEsFrameEditable(m_bEditable);
    NotifyResult(m_bEditable);
    // The first message is the left operand, so it is sent even for a read-only ruler; the result
    // view is placed only for an editable one.
    if (SendSyncMessage(kManagerId, kMsgIsBackApplication, 0, 0) != 1 && m_bEditable)
        SendSyncMessage(kLayerId, kMsgResultViewPlace, 0, 0);
    BindDrawer(m_pAutoEFDrawer);
}

URulerAutoEF::~URulerAutoEF()
{
    // Destroyed in the middle of an adjustment, the ruler has the controller drop its results,
    // since they no longer match a completed contour edit.
    if (m_pAutoEFDrawer != nullptr && m_pAutoEFDrawer->IsAdjusting() && m_info.m_pOwner != nullptr)
        ResetControllerResults();
    m_pAutoEFDrawer = nullptr;
    SendSyncMessage(kLayerId, kMsgAcceptButton, 0, 0);
    SendSyncMessage(kLayerId, kMsgSliceButton, 0, 0);
}

long long URulerAutoEF::AskController(int n_message, long long n_param)
{
    // An owner that is missing or is no UObject yields 0, which the callers read as "no".
    auto* p_controller = dynamic_cast<UObject*>(m_info.m_pOwner);
    return p_controller != nullptr ? p_controller->RequestToParent(n_message, 0, n_param) : 0;
}

bool URulerAutoEF::IsFromFile()
{
    // A controller that identifies itself has the final say; the image interface is consulted only
    // without one, and a null interface means false.
    if (AskController(s_nReqIsAutoEFController, 0) != 0)
        return AskController(s_nReqFromFile, 0) == 1;
    UMeasImgInterface* p_img = ImgInterface();
    return p_img != nullptr && p_img->IsAutoEFFrmFile();
}

bool URulerAutoEF::IsFromCineFile()
{
    if (AskController(s_nReqIsAutoEFController, 0) != 0)
        return AskController(s_nReqFromCineFile, 0) == 1;
    UMeasImgInterface* p_img = ImgInterface();
    return p_img != nullptr && p_img->IsAutoEFFromCineFile();
}

bool URulerAutoEF::ControllerHoldsResults()
{
    return AskController(s_nReqResults, 0) > 0;
}

void URulerAutoEF::ResetControllerResults()
{
    AskController(s_nReqResults, -1);
}

void URulerAutoEF::ShowButtons(bool b_editable)
{
    if (m_pAutoEFDrawer == nullptr)
        return;
    if (b_editable)
    {
        SendSyncMessage(kLayerId, kMsgAcceptButton, 0, 1);
        // The layer receives the address of m_rcSliceButton, so this object must outlive the
        // layer's use of it. MouseMove tests the pointer against the same rectangle.
        SendSyncMessage(kLayerId, kMsgSliceButton, kSliceEditable, ToParam(&m_rcSliceButton));
        return;
    }
    SendSyncMessage(kLayerId, kMsgAcceptButton, 0, 0);
    SendSyncMessage(kLayerId, kMsgSliceButton, kSliceFixed, 0);
    SetRulerFinishColor();
}

void URulerAutoEF::NotifyResult(bool b_editable)
{
    PublishMessage(kPubRefreshResults, 0, 1);
    // Group 0 is sent when the result is read-only or has no owner.
    const long long n_group = b_editable && m_info.m_pOwner != nullptr ? m_info.m_pOwner->GetGroupId() : 0;
    SendSyncMessage(kResultWindowId, kMsgMarkGroup, 0, n_group);
}

void URulerAutoEF::MouseMove(UMessage* p_msg)
{
    if (p_msg == nullptr || m_pAutoEFDrawer == nullptr)
        return;
    int x = MsgX(p_msg);
    int y = MsgY(p_msg);
    // A repeated position or an unselected ruler returns without marking the message as handled.
    if (GetCursorLastPosi().EqualTo(x, y) || !m_bSelected)
        return;
    const bool b_in_region = IsInMeasRegion(static_cast<int16_t>(x), static_cast<int16_t>(y));
    if (m_pAutoEFDrawer->IsAdjusting())
    {
        // During an adjustment a move outside the region is swallowed: the message counts as
        // handled, but cursor and drawer stay where they were.
        if (!b_in_region)
        {
            UMail::MessageBeHandled(p_msg);
            return;
        }
    }
    else if (b_in_region)
    {
        // Capture comes first and is given up again below if the pointer lies over the slice
        // button or the result view, so those two can receive the mouse.
        if (GetCapturingResStatus() != RES_USING && !m_pAutoEFDrawer->IsMouseResRequiredByBackEnd())
            CaptureMouse();
        URect view_bound;
        SendSyncMessage(kResultViewId, kMsgResultViewBound, 0, ToParam(&view_bound));
        if (Contains(m_rcSliceButton, x, y) || Contains(view_bound, x, y))
            ReleaseMouseRes();
    }
    else
        ReleaseMouseRes();
    // Correction precedes packing, so the message, the cursor and the drawer work with one
    // position.
    m_pAutoEFDrawer->CorrectCursorPos(x, y);
    p_msg->LParam = PackPoint(x, y);
    SetCursorPos(x, y);
    m_pAutoEFDrawer->OnMouseMove(x, y);
    if (IsTemp())
        HandleFirstPointMove(UPoint(static_cast<int16_t>(x), static_cast<int16_t>(y)));
    // Read back instead of reusing x and y, so that the message and the last position carry what
    // the cursor holds after the drawer's move.
    const UPoint cursor = GetCursorPosi();
    SetCursorLastPosi(cursor);
    p_msg->LParam = PackPoint(cursor.GetX(), cursor.GetY());
    UMail::MessageBeHandled(p_msg);
}

void URulerAutoEF::OnRulerBack(UMessage*)
{
    if (!IsFinished())
        PostMessage(kManagerId, kMsgLeaveAutoEF, 0, 0);
}

void URulerAutoEF::SimulateOnMouseLBDown(int x, int y)
{
    // Both coordinates must be negative to end the editing: (-1, 5) is still an ordinary click,
    // (-1, -1) is not.
    if (x >= 0 || y >= 0)
    {
        USingleOutlinerRuler::SimulateOnMouseLBDown(x, y);
        return;
    }
    // The end of editing.
    if (m_pAutoEFDrawer != nullptr)
        m_pAutoEFDrawer->EndAdjusting();
    USingleOutlinerRuler::SimulateOnMouseLBDown(x, y);
    if (m_pAutoEFDrawer != nullptr)
    {
        // Brings flag, buttons, drawer and result window to the read-only state the constructor
        // sets up for file results.
        m_bEditable = false;
        ShowButtons(false);
        m_pAutoEFDrawer->SetEdOrEsFrameEditable(false);
        NotifyResult(false);
    }
    const UPoint cursor = GetCursorPosi();
    int n_width = 0;
    if (m_pUIProxy != nullptr)
    {
        const URect bound = m_pUIProxy->GetBoundRect();
        n_width = bound.Right() - bound.Left();
    }
    // Shifts the cursor left by half the canvas width: at x 500 with a width of 800 it lands on
    // 100. Without a proxy the width is 0 and the cursor stays.
    SetCursorPos(cursor.GetX() - n_width / 2, cursor.GetY());
    SendSyncMessage(kMouseResManagerId, kMsgMouseMove, 0, 0);
}

bool URulerAutoEF::IsResultInstant()
{
    if (IsFinished())
        return true;
    if (m_pAutoEFDrawer == nullptr)
        return false;
    // Results held by the controller suppress the instant result, except while a contour is being
    // adjusted.
    return m_info.m_pOwner == nullptr || !ControllerHoldsResults() || m_pAutoEFDrawer->IsAdjusting();
}

void URulerAutoEF::OutputResult()
{
    USingleOutlinerRuler::OutputResult();
    // The result window is notified on the first output only; the flag is not cleared again in
    // this class.
    if (m_bResultsNotified)
        return;
    NotifyResult(m_pAutoEFDrawer != nullptr && m_pAutoEFDrawer->IsEdOrEsFrameEditable());
    m_bResultsNotified = true;
}

void URulerAutoEF::SupplyInfoForCalculator(DrawerShapeInfo** pp_infos, int n_count)
{
    if (pp_infos == nullptr || n_count < 1 || m_pAutoEFDrawer == nullptr || IsFromFile())
        return;
    if (ControllerHoldsResults())
    {
        // Only the contour being edited is measured again; the controller
        // keeps the other's results.
        auto* p_record = dynamic_cast<AutoEFEndoDrawerShapeInfo*>(pp_infos[0]);
        UAutoEFEndocardiumTraceDrawer* p_ed = m_pAutoEFDrawer->GetEndocardiumTraceDrawer(0);
        UAutoEFEndocardiumTraceDrawer* p_es = m_pAutoEFDrawer->GetEndocardiumTraceDrawer(1);
        if (p_record == nullptr)
            return;
        // Editing the end-diastolic contour (drawer 0) blanks phase 1, and editing the
        // end-systolic one blanks phase 0. With neither in edit the record is left as it came.
        if (p_ed != nullptr && p_ed->m_bEdit)
            p_record->m_aPhases[1] = AutoEFEndoDrawerShapeInfo::Phase();
        else if (p_es != nullptr && p_es->m_bEdit)
            p_record->m_aPhases[0] = AutoEFEndoDrawerShapeInfo::Phase();
        return;
    }
    // A failed update leaves the caller's record untouched.
    if (!m_pAutoEFDrawer->UpdateDrawersWithEdAndEsFrame())
        return;
    // The slot owns its record, so the old one is deleted before the replacement goes in, and
    // ownership of the new one passes to the array.
    delete pp_infos[0];
    pp_infos[0] = m_pAutoEFDrawer->GetDrawerShapeInfo();
    m_pAutoEFDrawer->ReInitDrawers();
    Freeze();
}

bool URulerAutoEF::IsCursorAutoReposit()
{
    // Keeps the cursor under the user's control while a contour is being dragged.
    if (m_pAutoEFDrawer != nullptr && m_pAutoEFDrawer->IsAdjusting())
        return false;
    return USingleOutlinerRuler::IsCursorAutoReposit();
}

void URulerAutoEF::CollectMeasCase()
{
    UMetricsManager::Instance()->IncreaseMachineInfo("Use_Case_Auto_EF", 1);
}

void URulerAutoEF::ParseCommand(URulerCmd*)
{
    if (m_pAutoEFDrawer == nullptr)
        return;
    const UPoint end = m_pAutoEFDrawer->GetLastLongAxisEndPoint();
    // The command's content is not used. With the long axis ending at (300, 200) the move goes to
    // (400, 100), and the click at (0, 0) takes the ordinary branch because neither coordinate is
    // negative.
    SimulateOnMouseMove(end.GetX() + 100, end.GetY() - 100);
    SimulateOnMouseLBDown(0, 0);
    NotifyResult(m_pAutoEFDrawer->IsEdOrEsFrameEditable());
}

void URulerAutoEF::UpdateEndocardiums()
{
    if (m_pAutoEFDrawer == nullptr)
        return;
    if (m_pAutoEFDrawer->IsAdjusting() && m_info.m_pOwner != nullptr)
    {
        // The reset precedes the shape notification, so a ControllerHoldsResults query made during
        // it comes after the drop request.
        ResetControllerResults();
        OnShapeUpdated(m_pAutoEFDrawer);
    }
    // Runs whether or not an adjustment is in progress.
    m_pAutoEFDrawer->UpdateEndocardiums();
}
