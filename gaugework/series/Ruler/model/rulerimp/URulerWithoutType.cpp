/*
 * Runs the contour of a breast or thyroid lesion as a graph group with its own drawer, without the
 * usual ruler base. Mouse events and messages are routed to the drawer, while the serving
 * controller supplies the lesion and is told when a contour is done. Two flags carry the state:
 * m_bEditing says whether a press goes to the drawer or reopens the contour, and m_bBound says
 * whether a saved shape is tied to an image frame. Finish binds the shape and ends editing;
 * ReActivate drops the shape and starts editing again.
 */
#include "URulerWithoutType.h"

#include "UException.h"
#include "UKeenBreastDrawerTrace.h"
#include "UMeasCursorShapeMng.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMessage.h"
#include "UChildMessage.h"
#include "UDBMeasManage.h"
#include "UFrmControllerData.h"
#include "UFrmRulerData.h"
#include "UMeasDataManager.h"
#include "UMeasParamMng.h"
#include "UMeasQualifier.h"
#include "UMeasResultConvertor.h"
#include "UMeasValue.h"
#include "USysTimer.h"
#include "UUnivMeasData.h"
#include "UMouseMessages.h"
#include "UMouseResApplicant.h"
#include "URuler.h"
#include "UShapePersistObject.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace
{
// Looked up afresh at each use. The result can be null, and the callers here check for that.
UMeasImgInterface* ImgInterface()
{
    return UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
}

constexpr int kMsgChangeAnchor = 0x8000;
constexpr int kMsgEncoder = 0x100100D;
constexpr int kEncoderBackwards = 3;
// The help text that asks for the lesion display instead of being shown.
constexpr const char* kDisplayInfo = "DisPlay info";
// The ruler record kind of the contour in a frame record.
constexpr int kContourRecordKind = 6;
constexpr const char* kContourRecordName = "KeenBreastRuler";
constexpr int32_t kLesionUnit = 13000;

// The qualifier text of a lesion side; empty for a side not named.
std::string SideQualifier(bool b_breast, int n_side)
{
    // The same number means different sides for the two organs: 1 gives left for a breast but
    // right for a thyroid, and 0 names a side only for a thyroid.
    if (b_breast)
    {
        if (n_side == 1)
            return "Loc=Left";
        if (n_side == 2)
            return "Loc=Right";
        return "";
    }
    switch (n_side)
    {
    case 0: return "Position=Right\\Thmus\\Left;PositionProperty=Left";
    case 1: return "Position=Right\\Thmus\\Left;PositionProperty=Right";
    case 2: return "Position=Right\\Thmus\\Left;PositionProperty=Thmus";
    default: return "";
    }
}
} // namespace

URulerWithoutType::URulerWithoutType(UGraphObject* p_group, const URect& region, bool b_breast, bool b_thyroid,
                                     bool b_review, int n_drawer_option)
    : UGraphGroup(p_group, s_nObjectId, 0, 0), m_rcRegion(region), m_bBreast(b_breast),
      m_bThyroid(b_thyroid), m_bReview(b_review)
{
    SetCursorType(CursorList(0));
    SetMouseTransparent(false);
    // Must exist before MoveCursorToStart below, because SetCursorPos asserts and gives up without
    // it.
    m_pMouseApplicant = new UMouseResApplicant(this, ID_MOUSE_RES_MANAGER);
    SendSyncMessage(s_nLayerId, s_nLayerRulerCreated, 0, 0);

    const UGUID img = ActiveBImg();
    // A review shows an existing contour, so no analysis is started for it. If both organ flags
    // are set, breast wins, as in ServingCtrl.
    if (!m_bReview && ImgInterface() != nullptr)
    {
        if (m_bBreast)
            ImgInterface()->StartAIForKeenBreast();
        else if (m_bThyroid)
            ImgInterface()->StartAIForKeenThyroid();
    }

    std::vector<int> lesion;
    // The controller fills the vector through its address. With neither organ flag set nothing is
    // sent and the drawer gets an empty lesion.
    AskServing(s_nCtrlLesionParams, 0, reinterpret_cast<intptr_t>(&lesion));

    m_pDrawer = new UKeenBreastDrawerTrace(this, img, lesion, m_bBreast, m_bThyroid, m_bReview, n_drawer_option);
    m_pDrawer->SetCanvasRegion(m_rcRegion);
    m_pDrawer->SetPenStyle(LINE_TYPE(0));
    const int n_cursor_size = URuler::PresetCursorSize();
    m_pDrawer->SetCursorShapeMng(new UMeasCursorShapeMng(1, URuler::CursorShapeSize(n_cursor_size)));
    m_pDrawer->SetStarkSize(n_cursor_size);
    if (!m_bReview)
        m_pDrawer->SetToFirstState();

    ShowRuler(true);
    MoveCursorToStart();
    SubscribeMessage(s_nMsgFinish);
    SubscribeMessage(s_nMsgEdit);
}

URulerWithoutType::~URulerWithoutType()
{
    // Unsubscribed before the drawer goes, since both the edit and the finish handler use it.
    UnSubscribeMessage(s_nMsgFinish);
    UnSubscribeMessage(s_nMsgEdit);
    delete m_pDrawer;
    m_pDrawer = nullptr;
    delete m_pMouseApplicant;
    m_pMouseApplicant = nullptr;
    // The group owns the saved shapes, so they are deleted here.
    for (UShapePersistObject* p_object : m_vecPersist)
        delete p_object;
    m_vecPersist.clear();
    SendSyncMessage(s_nHelpBarId, s_nHelpBarRelease, 0, 0);
}

UGUID URulerWithoutType::ActiveBImg() const
{
    return ImgInterface() != nullptr ? ImgInterface()->GetActiveBImg() : UGUID(0);
}

int URulerWithoutType::ServingCtrl() const
{
    if (m_bBreast)
        return s_nBreastCtrlId;
    if (m_bThyroid)
        return s_nThyroidCtrlId;
    return 0;
}

// A result of 0 can mean either that no controller serves this ruler or that the controller
// answered 0. Callers that need a clear yes compare with 1.
long long URulerWithoutType::AskServing(int n_message, short n_wparam, long long n_lparam)
{
    const int n_ctrl = ServingCtrl();
    if (n_ctrl == 0)
        return 0;
    return SendSyncMessage(n_ctrl, n_message, n_wparam, n_lparam);
}

void URulerWithoutType::MoveCursorToStart()
{
    const UPoint start = m_pDrawer->GetXYPosition();
    SetCursorPos(start.GetX(), start.GetY());
}

void URulerWithoutType::ShowRuler(bool b_show)
{
    SetCanBeVisible(b_show);
    if (b_show)
        Show();
    else
        Hide();
}

void URulerWithoutType::SetChildrenTransparent(bool b_transparent)
{
    // Reaches direct children only, and skips those that are not graph nodes because the cast
    // below would be invalid for them.
    for (auto it = LBegin(); it != LEnd(); ++it)
    {
        if ((*it)->IsGraphNode())
            static_cast<UGraphObject*>(*it)->SetMouseTransparent(b_transparent);
    }
}

void URulerWithoutType::CaptureMouse()
{
    m_pMouseApplicant->CaptureMouseRes(true, false, PRIORITY_NORMAL, true, nullptr, false, nullptr, 0, nullptr);
}

// --- mouse -------------------------------------------------------------------

void URulerWithoutType::MouseMove(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    int x = MouseMsgX(p_msg->LParam);
    int y = MouseMsgY(p_msg->LParam);
    // Drops a move that reports the position already held. The stored point is the corrected one
    // from the previous move, not the raw one.
    if (m_ptLastCursor.EqualTo(x, y))
        return;
    m_pDrawer->CorrectCursorPos(x, y);
    // The corrected position is written back, so whoever reads the message afterwards sees the
    // same point as the cursor and the drawer.
    p_msg->LParam = MakeMouseLParam(static_cast<short>(x), static_cast<short>(y));
    SetCursorPos(x, y);
    m_pDrawer->OnMouseMove(x, y);
    m_ptLastCursor = UPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

void URulerWithoutType::MouseLBDown(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    // Outside editing, a press only reopens the contour at that point; it is not also passed on as
    // a drawing click.
    if (!m_bEditing)
        ReActivate(MouseMsgX(p_msg->LParam), MouseMsgY(p_msg->LParam));
    else
        m_pDrawer->OnMouseLBDown(MouseMsgX(p_msg->LParam), MouseMsgY(p_msg->LParam));
}

void URulerWithoutType::MouseLBDoubleClick(UMessage* p_msg)
{
    if (p_msg != nullptr)
        m_pDrawer->OnMouseLBDoubleDown(MouseMsgX(p_msg->LParam), MouseMsgY(p_msg->LParam));
}

// --- messages ----------------------------------------------------------------

void URulerWithoutType::HandleMessage(UMessage* p_msg)
{
    if (p_msg != nullptr && p_msg->Message == kMsgEncoder)
    {
        // The amount carries no direction of its own; WParam does. An amount of 2 with WParam 3
        // turns the drawer by -2, with another WParam by 2.
        const int n_amount = static_cast<int>(p_msg->LParam);
        m_pDrawer->OnRotate(p_msg->WParam == kEncoderBackwards ? -n_amount : n_amount);
    }
    else if (p_msg != nullptr && p_msg->Message == kMsgChangeAnchor && m_pDrawer->OnChangeAnchor())
    {
        // An anchor change that the drawer accepts ends here. A refused one goes on to the base,
        // as does an encoder message even after the drawer has turned.
        return;
    }
    UGraphGroup::HandleMessage(p_msg);
}

void URulerWithoutType::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request == nullptr)
        return;
    switch (p_request->Message)
    {
    // A child may start an edit only while none is running.
    case s_nReqCanEdit: p_request->Result = m_bEditing ? 0 : 1; return;
    case s_nReqReActivateAt:
        ReActivate(MouseMsgX(p_request->LParam), MouseMsgY(p_request->LParam));
        return;
    case s_nReqCursorNormal: SetCursorType(CursorList(0)); return;
    case s_nReqCursorEdit: SetCursorType(CursorList(4)); return;
    default: UGraphGroup::HandleChildRequest(p_request); return;
    }
}

void URulerWithoutType::HandleSubscribedMessage(UMessage* p_msg)
{
    if (p_msg != nullptr && (p_msg->Message == s_nMsgEdit || p_msg->Message == s_nMsgFinish))
        HandleSyncMessage(p_msg);
    else
        UGraphGroup::HandleSubscribedMessage(p_msg);
}

void URulerWithoutType::Edit()
{
    if (m_bReview)
        return;
    // When the controller does not answer 1, old results are cleared and rulers are hidden. The
    // last of the three messages is addressed to this group's own id, where an LParam of 0 hides
    // it.
    if (AskServing(s_nCtrlQueryState, 1, 0) != 1)
    {
        SendSyncMessage(s_nLayerId, s_nLayerClearResults, 0, 0);
        SendSyncMessage(s_nLayerId, s_nLayerShowRulers, 0, 0);
        SendSyncMessage(s_nObjectId, s_nLayerShowRulers, 0, 0);
    }
    // In its first state the drawer has no contour to edit, so neither the editing flag nor the
    // mouse is taken.
    if (!m_pDrawer->IsInFirstState())
    {
        m_bEditing = true;
        SetMouseTransparent(false);
        CaptureMouse();
    }
}

void URulerWithoutType::FinishFromController()
{
    if (m_bReview)
        return;
    SendSyncMessage(s_nLayerId, s_nLayerShowRulers, 0, 1);
    // An open edit is closed by a click at the last cursor position. Finish then runs through
    // OnOutlinerFinished when the drawer reports its end, so it must not be called here as well.
    if (m_pDrawer->IsInEdit())
    {
        const UPoint cursor = m_ptLastCursor;
        m_pDrawer->OnMouseLBDown(cursor.GetX(), cursor.GetY());
        return;
    }
    // Cleared before Finish on purpose: Finish tells the controller that the contour is done only
    // while this flag is set, so this path sends no such message.
    m_bEditing = false;
    Finish();
    SendSyncMessage(s_nLayerId, s_nLayerPtnTransparent, 0, 0);
}

void URulerWithoutType::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    switch (p_msg->Message)
    {
    case s_nMsgEdit: Edit(); return;
    case s_nMsgFinish: FinishFromController(); return;
    case s_nMsgLoad:
        // LParam holds the address of the shape. If Load binds it, the BindShape call inside
        // Finish returns at once and leaves the loaded frame number alone.
        Load(reinterpret_cast<const UShapePersistObject*>(static_cast<intptr_t>(p_msg->LParam)));
        Finish();
        return;
    case s_nMsgStore:
        // A contour still being edited is not stored; the request is dropped without an answer.
        if (m_bEditing)
            return;
        StoreLesionRecord();
        StoreContour(p_msg->LParam);
        SetChildrenTransparent(true);
        SendSyncMessage(s_nLayerId, s_nLayerPtnTransparent, 0, 0);
        return;
    case s_nMsgFinishNow: Finish(); return;
    case s_nLayerShowRulers:
        if (p_msg->LParam == 0)
            ShowRuler(false);
        else if (m_pDrawer->IsInFirstState())
            ShowRuler(ShapeOnCurrentFrame());
        else
            ShowRuler(true);
        return;
    case s_nMsgCursorToStart: MoveCursorToStart(); return;
    case s_nMsgIsFirstState: p_msg->Result = m_pDrawer->IsInFirstState() ? 1 : 0; return;
    case s_nLayerPtnTransparent:
        // LParam chooses the target and WParam has opposite senses: for the group itself a
        // non-zero WParam means transparent, for the children 0 does.
        if (p_msg->LParam != 0)
            SetMouseTransparent(p_msg->WParam != 0);
        else
            SetChildrenTransparent(p_msg->WParam == 0);
        return;
    // Hands out the address of a member, which is valid only as long as this object lives.
    case s_nMsgRegion: p_msg->Result = reinterpret_cast<intptr_t>(&m_rcRegion); return;
    case s_nMsgFeedClick: m_pDrawer->OnMouseLBDown(m_ptLastCursor.GetX(), m_ptLastCursor.GetY()); return;
    case s_nMsgIsReview: p_msg->Result = m_bReview ? 1 : 0; return;
    default: UGraphGroup::HandleSyncMessage(p_msg); return;
    }
}

// --- finishing, binding and re-activation --------------------------------------

void URulerWithoutType::Finish()
{
    // Ends an editing round, whether it comes from the drawer, the controller or a load. The group
    // lets the mouse through again and gives up the capture before the shape is bound.
    SetMouseTransparent(true);
    m_pMouseApplicant->ReleaseRes();
    BindShape();
    const bool b_finished = m_pDrawer->IsDrawerFinished();
    // The children keep reacting to the mouse only in a review that is not being edited.
    if (!(m_bReview && !m_bEditing))
        SetChildrenTransparent(true);
    // Sent after BindShape, so a controller that asks for the contour in reply finds it already
    // bound where binding was possible. The flag is cleared afterwards because this test needs it.
    if (m_bEditing && !m_bReview)
        AskServing(s_nCtrlContourDone, 0, 0);
    m_bEditing = false;
    // The counterpart of the state 1 that ReActivate publishes.
    if (b_finished)
        PublishMessage(s_nPubContourState, 0, 0);
}

int URulerWithoutType::CurrentFrame() const
{
    UMeasImgInterface* p_img = ImgInterface();
    return p_img != nullptr ? p_img->GetCurrentFRMNo(ActiveBImg()) : UShapePersistObject::kNoFrame;
}

void URulerWithoutType::BindShape()
{
    UMeasImgInterface* p_img = ImgInterface();
    // A shape is bound once; only ReActivate clears the flag and allows a new binding.
    if (p_img == nullptr || m_bBound)
        return;
    const UGUID img = ActiveBImg();
    if (!p_img->CanBindImg(img))
        return;
    UShapePersistObject* p_own = m_vecPersist.empty() ? nullptr : m_vecPersist.front();
    // With nothing saved yet the pointer goes in as null and the drawer supplies the object. It
    // then joins m_vecPersist, and the group owns it.
    if (!m_pDrawer->Save(p_own) || p_own == nullptr)
        return;
    if (m_vecPersist.empty())
        m_vecPersist.push_back(p_own);
    if (static_cast<int>(p_img->GetImgType(img)) == 0 && !p_img->IsElastoOn(img))
    {
        // Fills in only a frame that is not yet known: 0 becomes the current frame, 12 stays 12,
        // and the "all frames" mark is kept.
        if (p_own->m_nFrmNo != UShapePersistObject::kAllFrames && p_own->m_nFrmNo <= 0)
            p_own->m_nFrmNo = CurrentFrame();
    }
    m_bBound = true;
    // On a live image the shape belongs to no single frame, so this overrides whatever number was
    // set above.
    if (!p_img->IsImgFrozen())
        p_own->m_nFrmNo = UShapePersistObject::kAllFrames;
}

int URulerWithoutType::GetBoundFrame() const
{
    return m_bBound && !m_vecPersist.empty() ? m_vecPersist.front()->m_nFrmNo : UShapePersistObject::kNoFrame;
}

bool URulerWithoutType::ShapeOnCurrentFrame() const
{
    if (m_vecPersist.empty())
        return false;
    const int n_frame = m_vecPersist.front()->m_nFrmNo;
    return n_frame == UShapePersistObject::kAllFrames || n_frame == CurrentFrame();
}

void URulerWithoutType::ReActivate(int x, int y)
{
    PublishMessage(s_nPubContourState, 1, 0);
    m_bEditing = true;
    SetMouseTransparent(false);
    SetChildrenTransparent(true);
    CaptureMouse();
    // The saved shape no longer matches once the contour changes. It is deleted and the flag reset
    // so that the next Finish saves and binds the new one.
    if (m_bBound)
    {
        delete m_vecPersist.front();
        m_vecPersist.clear();
        m_bBound = false;
    }
    m_pDrawer->ReActive(x, y);
    m_pDrawer->SetInEdit(true);
}

void URulerWithoutType::Save(UShapePersistObject** pp_out, int& n_count, int n_for)
{
    if (pp_out == nullptr)
    {
        UException::Assert("p_shape", "", __FILE__, __LINE__);
        return;
    }
    // Set to 1 before anything is saved and left so even if the drawer supplies no object. Callers
    // have to test pp_out[0], as StoreContour does.
    n_count = 1;
    m_pDrawer->Save(pp_out[0]);
    UShapePersistObject* p_out = pp_out[0];
    const UShapePersistObject* p_own = m_vecPersist.empty() ? nullptr : m_vecPersist.front();
    if (p_out == nullptr)
        return;
    UMeasImgInterface* p_img = ImgInterface();
    if (n_for == 0 && p_img != nullptr)
    {
        const UGUID img = ActiveBImg();
        if (static_cast<int>(p_img->GetImgType(img)) == 0 && !p_img->IsElastoOn(img))
        {
            // The frame bound earlier wins over the one on display, so a contour drawn on frame 12
            // keeps 12 even if another frame is showing. The current frame is used only if no
            // valid one is held.
            const bool b_own_frame = p_own != nullptr && (p_own->m_nFrmNo == UShapePersistObject::kAllFrames ||
                                                          p_own->m_nFrmNo > 0);
            p_out->m_nFrmNo = b_own_frame ? p_own->m_nFrmNo : CurrentFrame();
        }
    }
    else if (n_for == 1 && p_own != nullptr)
    {
        *p_out = *p_own;
    }
}

void URulerWithoutType::Load(const UShapePersistObject* p_shape)
{
    // If the drawer rejects the shape, neither the saved copy nor the visibility changes.
    if (p_shape == nullptr || !m_pDrawer->Load(p_shape))
        return;
    if (!m_bBound)
    {
        UShapePersistObject* p_own = nullptr;
        if (m_pDrawer->Save(p_own) && p_own != nullptr)
        {
            // The object comes from the drawer, so the frame numbers are copied from the loaded
            // shape; on a live image the first then gives way to "all frames".
            p_own->m_nFrmNo = p_shape->m_nFrmNo;
            p_own->m_nFrmNo2 = p_shape->m_nFrmNo2;
            UMeasImgInterface* p_img = ImgInterface();
            if (p_img != nullptr && !p_img->IsImgFrozen())
                p_own->m_nFrmNo = UShapePersistObject::kAllFrames;
            m_vecPersist.push_back(p_own);
            m_bBound = true;
        }
    }
    const int n_frame = p_shape->m_nFrmNo;
    // Visibility follows the frame of the loaded shape, not the number in the saved copy, which
    // may have been changed above.
    ShowRuler(n_frame == UShapePersistObject::kAllFrames || n_frame == CurrentFrame());
}

void URulerWithoutType::StoreLesionRecord()
{
    // Asks both controllers directly instead of using m_bBreast and m_bThyroid, so the record
    // follows the analysis being served at this moment.
    const bool b_breast = SendSyncMessage(s_nBreastCtrlId, s_nCtrlIsServing, 0, 0) == 1;
    const bool b_thyroid = SendSyncMessage(s_nThyroidCtrlId, s_nCtrlIsServing, 0, 0) == 1;
    // A lesion of both analyses, or of neither, is no lesion to file.
    if (b_breast == b_thyroid)
        return;
    const int n_ctrl = b_breast ? s_nBreastCtrlId : s_nThyroidCtrlId;
    std::vector<int> lesion;
    SendSyncMessage(n_ctrl, s_nCtrlLesionParams, 0, reinterpret_cast<intptr_t>(&lesion));
    // Entry 0 is the side and entry 1 the item offset; a missing entry counts as 0.
    const int n_side = lesion.size() > 0 ? lesion[0] : 0;
    const int n_offset = lesion.size() > 1 ? lesion[1] : 0;

    UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_store == nullptr)
        return;
    const std::string str_side = SideQualifier(b_breast, n_side);
    UMeasQualifier qualifier(str_side);
    UUnivMeasData record;
    record.m_nItemParam = 18;
    record.m_nOpId = -1;
    record.m_uid = UGUID();
    record.m_nItemId = n_offset + (b_breast ? s_nBreastItemBase : s_nThyroidItemBase);
    // The side text is used only if it is non-empty and parses; otherwise the qualifier object
    // builds the string.
    record.m_strQualifier =
        (!str_side.empty() && qualifier.ParseQualifierString()) ? str_side : qualifier.CreateQualifierString();
    record.m_bValid = true;
    UResultDataItem entry;
    entry.m_nKind = UMeasResultConvertor::KIND_VALUE;
    entry.m_nUnit = kLesionUnit;
    entry.m_nValueType = MEAS_VALUE_INT;
    entry.m_nDataFlag = 2;
    entry.m_date = USysTimer::CurrentDate();
    record.m_vecData.push_back(entry);

    // Three records are saved that differ only in sequence number and value: sequence 0 carries
    // values[0], and so on. One record object is reused, with its single entry overwritten on each
    // pass.
    const std::array<int32_t, 3> values = UMeasParamMng::GetInstance()->GetMassPositionValues();
    for (int32_t n_sequence = 0; n_sequence < 3; ++n_sequence)
    {
        record.m_nMeasSequence = n_sequence;
        record.m_vecData.front().m_value.nValue = values[n_sequence];
        p_store->SaveData(&record, true, nullptr);
    }
}

void URulerWithoutType::StoreContour(long long n_list)
{
    auto* p_list = reinterpret_cast<std::vector<UFrmControllerData*>*>(static_cast<intptr_t>(n_list));
    // Nothing is added without a list to fill, without contour data in the drawer, or when the
    // controller does not answer 1.
    if (p_list == nullptr || !m_pDrawer->HasEroseData() || AskServing(s_nCtrlQueryState, 1, 0) != 1)
        return;
    UShapePersistObject* p_shape[1] = {nullptr};
    int n_count = 0;
    Save(p_shape, n_count, 0);
    if (p_shape[0] == nullptr)
        return;
    auto* p_ruler = new UFrmRulerData();
    p_ruler->m_nRulerType = kContourRecordKind;
    p_ruler->m_nShapeCount = 1;
    // The shape passes to the ruler record, that to the controller record, and that to the
    // caller's list. Nothing is freed here, so the chain lives on through the list.
    p_ruler->m_apShape[0] = p_shape[0];
    auto* p_controller = new UFrmControllerData();
    p_controller->m_strGuid = kContourRecordName;
    p_controller->m_vecRuler.push_back(p_ruler);
    p_list->push_back(p_controller);
}

// --- drawer events -----------------------------------------------------------

void URulerWithoutType::OnOutlinerFinished(UOutliner*)
{
    Finish();
}

void URulerWithoutType::OnHelpInfoUpdated(const char* sz_help)
{
    // This text is a signal, not a message for the user, so it goes to the layer and never reaches
    // the help bar. LParam is 0 for breast and 1 otherwise.
    if (sz_help != nullptr && std::strcmp(sz_help, kDisplayInfo) == 0)
    {
        SendSyncMessage(s_nLayerId, s_nLayerDisplayInfo, 0, m_bBreast ? 0 : 1);
        return;
    }
    SendSyncMessage(s_nHelpBarId, s_nHelpBarShow, 0, reinterpret_cast<intptr_t>(sz_help));
}

void URulerWithoutType::SetCursorPos(int x, int y)
{
    if (m_pMouseApplicant == nullptr)
    {
        UException::Assert("m_pMouseApplicant", "", __FILE__, __LINE__);
        return;
    }
    m_pMouseApplicant->SetCursorPosi(x, y);
}

void URulerWithoutType::ReturnResultFromAlgorithm(void* p_result)
{
    // The result pointer is passed on unread; with no serving controller it goes nowhere.
    AskServing(s_nCtrlAlgorithmResult, 0, reinterpret_cast<intptr_t>(p_result));
}
