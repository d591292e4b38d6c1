/*
 * Detects follicles in an image and lets the user edit their outlines. ExeCommand has the image
 * service fill the data request's result; the drawer reads that result and calls back here to make
 * or sweep one canvas pattern per follicle. Mouse, gesture and pattern events are then steered to
 * the drawer. Three flags govern this: whether editing is on, whether the cursor is shown and
 * whether the mouse is over a pattern. The operation mode, 0 or 1, lives in the data request and
 * selects the captions.
 */
#include "URulerKeenFLC.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UCursor.h"
#include "UException.h"
#include "UInGroupPtn.h"
#include "UKeenFLCDataRequestImpl.h"
#include "UKeenFLCOutLineDrawer.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasImgInterface_FLC.h"
#include "UMeasParamMng.h"
#include "UMessage.h"
#include "URulerKeenFLCCanvas.h"
#include "UShapePersistObject.h"
#include "UTrackBallInfo.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace
{
// The low 16 bits are read as signed, so 0xFFFF means -1 and not 65535.
int16_t MsgX(const UMessage* p_msg)
{
    return static_cast<int16_t>(p_msg->LParam & 0xFFFF);
}

int16_t MsgY(const UMessage* p_msg)
{
    return static_cast<int16_t>((p_msg->LParam >> 16) & 0xFFFF);
}

// The inverse of MsgX and MsgY. Both values are cut to unsigned 16 bits first, since the sign bits
// of a negative x would overwrite y: x -1 and y 2 give 0x2FFFF.
long long PackPoint(int x, int y)
{
    return static_cast<long long>(static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16 |
                                  static_cast<uint16_t>(x));
}

UMeasImgInterface* ImgInterface()
{
    return UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
}

UCursor* ScreenCursor()
{
    UAbstractScreen* p_screen = RudevUrudev::GetScreen();
    return p_screen != nullptr ? p_screen->GetCursor() : nullptr;
}

// Falls back to the untranslated text when the translation is null, as a string must not be built
// from a null pointer.
std::string Translated(const char* sz_text)
{
    const char* sz = NLSTranslate(const_cast<char*>(sz_text));
    return sz != nullptr ? std::string(sz) : std::string(sz_text);
}

// (0, 0) stands for "no position" in the callers, so a real point there is treated as missing too.
bool IsZero(const UPoint& p)
{
    return p.GetX() == 0 && p.GetY() == 0;
}
} // namespace

URulerKeenFLC::URulerKeenFLC(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    AllocPersistObjects(1);
    const UGUID* p_image = GetViewImage();
    m_img = p_image != nullptr ? *p_image : UGUID(0);
    // The request must exist before the drawer, which is given a pointer to it.
    m_pDataRequest = new UKeenFLCDataRequestImpl(m_img);
    m_pDrawer = new UKeenFLCOutLineDrawer(this, m_pDataRequest);
    // Both callbacks capture this ruler, so the destructor has to detach them before the ruler
    // goes.
    m_pDrawer->SetPatternMaker(
        [this](int, int32_t n_number, const std::vector<UPoint>& outline) { return MakePattern(n_number, outline); });
    m_pDrawer->SetPatternSweeper([this](const std::vector<int>& live) { SweepPatterns(live); });

    if (UMeasImgInterface* p_img = ImgInterface())
        m_rcImage = p_img->GetImgBoundRect(m_img);
    UGraphObject* p_graph = GetUIProxy() != nullptr ? GetUIProxy()->GetGraphObject() : nullptr;
    // Under a graphic object the canvas goes with it; a ruler without one
    // keeps it itself.
    m_bOwnsCanvas = p_graph == nullptr;
    // Sized from the image bounds, which therefore have to be fetched first.
    m_pCanvas = new URulerKeenFLCCanvas(p_graph, 0, 0xFFFFFF, 0, 0, m_rcImage.Width(), m_rcImage.Height(), this);
    m_pCanvas->SetCanBeVisible(true);
    m_pCanvas->Show();

    AttachObserver(m_pDrawer, 1);
    ApplyCursorShapeMng(m_pDrawer, m_info);
    BindDrawer(m_pDrawer);
    m_bCursorVisible = true;
}

URulerKeenFLC::~URulerKeenFLC()
{
    // The cursor belongs to the screen, not the ruler, and would stay hidden if the ruler went
    // while hiding it.
    ShowScreenCursor();
    if (m_bOwnsCanvas)
        delete m_pCanvas;
    m_pCanvas = nullptr;
    // The base deletes the drawer after the request has gone.
    if (m_pDrawer != nullptr)
    {
        m_pDrawer->SetDataInterface(nullptr);
        m_pDrawer->SetPatternMaker(nullptr);
        m_pDrawer->SetPatternSweeper(nullptr);
    }
    m_pDrawer = nullptr;
    // The patterns were added through the canvas, so the map drops its pointers without deleting
    // them.
    m_mapFolliclePatterns.clear();
    delete m_pDataRequest;
    m_pDataRequest = nullptr;
}

// Keeps one pattern per follicle number and reuses it on later calls. Returns the pattern's id, or
// 0 when there is no canvas or it yields no pattern.
int URulerKeenFLC::MakePattern(int32_t n_number, const std::vector<UPoint>& outline)
{
    if (m_pCanvas == nullptr)
        return 0;
    // The lookup inserts a null entry for a new number, and the reference fills it in place. If no
    // pattern can be made, that entry is erased again so that no null stays in the map.
    UInGroupPtn*& p_pattern = m_mapFolliclePatterns[n_number];
    if (p_pattern == nullptr)
        p_pattern = m_pCanvas->AddBitPtn(0, 0, 0);
    if (p_pattern == nullptr)
    {
        m_mapFolliclePatterns.erase(n_number);
        return 0;
    }
    // A reused pattern still holds its former outline, to which the new points would otherwise be
    // added.
    p_pattern->Clear();
    for (const UPoint& p : outline)
        p_pattern->PushBack(p.GetX(), p.GetY());
    p_pattern->SetMouseTransparent(!m_bEditMode);
    return p_pattern->GetId();
}

// Removes the patterns whose id is not in the live list. With follicles 1 and 2 on patterns 11 and
// 12 and a live list of 12, pattern 11 leaves both canvas and map. The iterator comes from erase,
// as the erased one is no longer valid.
void URulerKeenFLC::SweepPatterns(const std::vector<int>& live)
{
    for (auto it = m_mapFolliclePatterns.begin(); it != m_mapFolliclePatterns.end();)
    {
        if (it->second != nullptr && std::find(live.begin(), live.end(), it->second->GetId()) != live.end())
        {
            ++it;
            continue;
        }
        if (m_pCanvas != nullptr && it->second != nullptr)
            m_pCanvas->RemoveBitPtn(it->second);
        it = m_mapFolliclePatterns.erase(it);
    }
}

void URulerKeenFLC::ReleaseMouseRes()
{
    // The ruler keeps the mouse while it lives.
}

void URulerKeenFLC::DeleteRulerData(int n_number)
{
    UMeasImgInterface* p_img = ImgInterface();
    UMeasImgInterface_FLC* p_flc = p_img != nullptr ? p_img->QueryFLCImgInterface() : nullptr;
    if (p_flc != nullptr && m_pDataRequest != nullptr)
    {
        // The service is handed the result itself, so the redraw below works from the updated
        // list. Each interface obtained by a query is released after use.
        p_flc->DeleteFollicle(m_img, n_number, &m_pDataRequest->GetResult());
        p_img->RelFLCImgInterface(p_flc);
    }
    if (m_pDrawer != nullptr)
        m_pDrawer->DrawOutLineData(-1, -1);
    OnShapeUpdated(m_pDrawer);
}

void URulerKeenFLC::UpdateRuler(int16_t n_type)
{
    if (n_type == s_nUpdateShownCount && m_pDataRequest != nullptr)
    {
        const auto& follicles = m_pDataRequest->GetResult().vecFollicles;
        // Follicles beyond the configured count are deleted, not just hidden: with a count of 3
        // and five follicles, those at index 3 and 4 go. A negative count is taken as 0 and
        // removes them all.
        const size_t n_shown = static_cast<size_t>(std::max(0, UMeasParamMng::GetInstance()->GetFLCResultShowNum()));
        std::vector<int32_t> numbers;
        for (size_t i = n_shown; i < follicles.size(); ++i)
            if (follicles[i] != nullptr)
                numbers.push_back(follicles[i]->nNumber);
        // Numbers first: the service may shorten the list on each delete.
        UMeasImgInterface* p_img = ImgInterface();
        UMeasImgInterface_FLC* p_flc = p_img != nullptr ? p_img->QueryFLCImgInterface() : nullptr;
        if (p_flc != nullptr)
        {
            for (int32_t n : numbers)
                p_flc->DeleteFollicle(m_img, n, &m_pDataRequest->GetResult());
            p_img->RelFLCImgInterface(p_flc);
        }
    }
    if (m_pDrawer == nullptr || GetUIProxy() == nullptr)
        return;
    if (m_bEditMode)
        UpdateTrackBallCaptions();
    if (n_type != s_nUpdateNoRedraw)
        m_pDrawer->DrawOutLineData(-1, -1);
    // The drawer gets the last position again so that its edit state matches the changed outlines,
    // but not while the cursor is hidden or over a pattern.
    const UPoint last = GetCursorLastPosi();
    if (!IsZero(last) && m_bCursorVisible && !m_bMouseInPattern)
        ReplayCursor(last);
    OnShapeUpdated(m_pDrawer);
}

void URulerKeenFLC::MouseMove(UMessage* p_msg)
{
    if (p_msg == nullptr || m_pDrawer == nullptr)
        return;
    int x = MsgX(p_msg);
    int y = MsgY(p_msg);
    if (GetCursorLastPosi().EqualTo(x, y))
        return;
    if (!IsInMeasRegion(static_cast<int16_t>(x), static_cast<int16_t>(y)))
        return;
    m_pDrawer->CorrectCursorPos(x, y);
    // The corrected position is written back, so whoever reads the message afterwards sees the
    // same point as the cursor.
    p_msg->LParam = PackPoint(x, y);
    SetCursorPos(x, y);
    // A move the adapters mark with 1 while the cursor is hidden comes from
    // the ruler's own cursor handling and does not edit.
    if (p_msg->WParam != 1 || m_bCursorVisible)
    {
        if (!m_bCursorVisible)
            RestoreCursor();
        m_pDrawer->OnMouseMove(x, y);
        if (!m_bStarted)
            HandleFirstPointMove(UPoint(static_cast<int16_t>(x), static_cast<int16_t>(y)));
    }
    // Recorded even when the move was not passed to the drawer, because later replays and the
    // repeat test above rely on it.
    SetCursorLastPosi(GetCursorPosi());
    RealTimeShell();
}

void URulerKeenFLC::MouseLBDown(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    const UPoint point(MsgX(p_msg), MsgY(p_msg));
    // In the D and ECG views the click must lie in the matching region, and without an image
    // interface it is refused. Other views pass it on unchecked.
    bool b_pass = true;
    const int n_view = GetViewTypeOfView();
    if (n_view == s_nViewD || n_view == s_nViewECG)
    {
        UMeasImgInterface* p_img = ImgInterface();
        b_pass = p_img != nullptr &&
                 (n_view == s_nViewD ? p_img->IsInSpectrumRegion(m_img, point) : p_img->IsInECGRegion(m_img, point));
    }
    if (b_pass && GetUIProxy() != nullptr && GetUIProxy()->IsVisible() && m_pDrawer != nullptr)
    {
        m_pDrawer->OnMouseLBDown(point.GetX(), point.GetY());
        if (!IsShadowRuler())
            OutputShadow(m_bStarted);
        if (!m_bInGesture)
            RePositCursor();
        // During a drag or an edit the patterns let the mouse through, so the following events
        // reach the ruler instead of an outline under the cursor.
        SetPatternsTransparent(m_pDrawer->IsInDrag() || m_pDrawer->IsInEdit());
    }
    // Counted even when the click was refused above.
    ++p_msg->Count;
}

void URulerKeenFLC::ExeCommand()
{
    if (m_pDataRequest == nullptr || m_pDrawer == nullptr)
        return;
    size_t n_found = 0;
    UMeasImgInterface* p_img = ImgInterface();
    UMeasImgInterface_FLC* p_flc = p_img != nullptr ? p_img->QueryFLCImgInterface() : nullptr;
    if (p_flc != nullptr)
    {
        p_flc->DetectFollicles(m_img, &m_pDataRequest->GetResult(), UMeasParamMng::GetInstance()->GetFLCResultShowNum());
        p_img->RelFLCImgInterface(p_flc);
    }
    // Taken from the result and not from the service call, so without a service it counts whatever
    // the result already holds.
    n_found = m_pDataRequest->GetResult().vecFollicles.size();

    // Set before the simulated events, since an unstarted ruler would treat a move as the search
    // for its first point.
    m_bStarted = true;
    const URect region = GetMeasRegion();
    SimulateOnMouseLBDown(region.Left(), region.Top());
    SimulateOnMouseMove(region.Left(), region.Top());

    m_bEditMode = true;
    SetPatternsTransparent(false);
    m_pDrawer->ChangeEditStatus(true);
    // The cursor stays hidden until a move not marked with 1, a gesture or leaving a pattern calls
    // RestoreCursor.
    m_bCursorVisible = false;
    HideScreenCursor();

    // The middle of the image: left 100 and right 500 give x 300.
    SetCursorPos(m_rcImage.Left() + (m_rcImage.Right() - m_rcImage.Left()) / 2,
                 m_rcImage.Top() + (m_rcImage.Bottom() - m_rcImage.Top()) / 2);
    UpdateTrackBallCaptions();
    // Edit mode is already on at this point, so the user can still work on an image where nothing
    // was found.
    if (n_found == 0)
        PostMessage(s_nLayerId, s_nMsgNoFollicle, 0, 0);
}

void URulerKeenFLC::OnMouseIn(UMessage*)
{
    UpdateTrackBallCaptions();
    // OnMouseOut shows the cursor without touching the flag, so the flag still tells here which
    // state to return to.
    if (m_bCursorVisible)
        ShowScreenCursor();
    else
        HideScreenCursor();
    if (m_pDrawer != nullptr && !m_pDrawer->IsInDrag())
        SetPatternsTransparent(!m_bEditMode);
}

void URulerKeenFLC::OnMouseOut()
{
    // When the mouse is over a pattern, the drawer keeps its current edit status.
    if (!m_bMouseInPattern && m_pDrawer != nullptr)
        m_pDrawer->ResetCurEditStatus();
    ShowScreenCursor();
    if (m_pDrawer != nullptr && !m_pDrawer->IsInDrag())
        SetPatternsTransparent(!m_bEditMode);
}

void URulerKeenFLC::OnChange(UMessage*)
{
    if (m_pDataRequest == nullptr || m_pDrawer == nullptr)
        return;
    // Any mode other than 0 also goes to 0. The unfinished edit of the old mode is dropped next,
    // and the last position is replayed so that the drawer judges it in the new mode.
    m_pDataRequest->SetOperationMode(m_pDataRequest->GetOperationMode() == 0 ? 1 : 0);
    m_pDrawer->ResetCurEditStatus();
    if (!m_pDrawer->IsInDrag())
        SetPatternsTransparent(!m_bEditMode);
    const UPoint last = GetCursorLastPosi();
    if (m_rcImage.PtInRect(last.GetX(), last.GetY()))
        ReplayCursor(last);
    UpdateTrackBallCaptions();
}

void URulerKeenFLC::SetMeasure()
{
    // Detection, not a placement, starts this ruler.
    if (m_pDrawer != nullptr)
        m_pDrawer->EraseEditFlag();
}

void URulerKeenFLC::Load(const UShapePersistObject** pp_objects, int n_count, LoadFrom_What e_from, int n_value)
{
    UMeasParamMng::GetInstance()->SetResultWinState(true);
    // The frame number is read before the base loads and written back afterwards, so the loaded
    // object keeps it whatever the base stores there. -1 means there was none to keep.
    const int n_frame = (pp_objects != nullptr && n_count > 0 && pp_objects[0] != nullptr)
                            ? pp_objects[0]->m_nFrmNo
                            : -1;
    USingleOutlinerRuler::Load(pp_objects, n_count, e_from, n_value);
    if (n_frame != -1 && m_pPersistObjects != nullptr && m_pPersistObjects[0] != nullptr)
        m_pPersistObjects[0]->m_nFrmNo = n_frame;
}

void URulerKeenFLC::OnRulerVisible(bool b_visible, bool b_check_region)
{
    USingleOutlinerRuler::OnRulerVisible(b_visible, b_check_region);
    // Outside edit mode there are no captions or cursor state to adjust.
    if (!m_bEditMode)
        return;
    if (!b_visible)
    {
        ShowScreenCursor();
        if (m_pDrawer != nullptr)
            m_pDrawer->EraseEditFlag();
        if (GetUIProxy() != nullptr)
        {
            GetUIProxy()->ReleaseMouseRes();
            // An empty info replaces the captions, which would otherwise stay on the track ball
            // for a hidden ruler.
            GetUIProxy()->CaptureMouseWithTrackBallInfo(UTrackBallInfo());
        }
        return;
    }
    UpdateTrackBallCaptions();
    UpdateRuler(-1);
    ParentRequest(s_nReqRefresh, 0, 0);
}

// Translates a gesture into clicks and moves. LParam points at two 32-bit values, the state and
// the packed position. Bit 1 begins, exactly 4 moves and bit 2 ends, so states 1, 4, 2 give a
// click, a move and a second click, while 1, 2 give a single click.
void URulerKeenFLC::ProcessGesture(UMessage* p_msg)
{
    if (p_msg == nullptr || p_msg->LParam == 0)
        return;
    const auto* p_info = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(p_msg->LParam));
    const int32_t n_state = p_info[0];
    const int32_t n_pos = p_info[1];
    const int x = static_cast<int16_t>(n_pos & 0xFFFF);
    const int y = static_cast<int16_t>((n_pos >> 16) & 0xFFFF);
    m_bInGesture = true;
    // The handlers change the message they get, so they work on a copy. WParam is cleared because
    // MouseMove ignores moves marked 1 while the cursor is hidden.
    UMessage msg = *p_msg;
    msg.WParam = 0;
    msg.LParam = PackPoint(x, y);
    if ((n_state & 1) != 0)
    {
        if (m_pDataRequest != nullptr && m_pDataRequest->GetOperationMode() == 1)
            PublishMessage(s_nPubGesture, 4, 0);
        if (m_pDrawer != nullptr)
            m_pDrawer->ResetCurEditStatus();
        m_bGestureMoved = false;
        MouseLBDown(&msg);
        if (!m_bCursorVisible)
            RestoreCursor();
        SetCursorPos(x, y);
    }
    if (n_state == 4)
    {
        MouseMove(&msg);
        m_bGestureMoved = true;
    }
    if ((n_state & 2) != 0)
    {
        // The closing click is made only after a move; a plain tap has already had its click at
        // the start.
        if (m_bGestureMoved)
        {
            msg.LParam = PackPoint(x, y);
            MouseLBDown(&msg);
            SetCursorPos(x, y);
            m_bGestureMoved = false;
        }
        PublishMessage(s_nPubGesture, 5, 0);
        const UPoint last = GetCursorLastPosi();
        if (!IsZero(last) && m_bCursorVisible)
            ReplayCursor(last);
    }
    m_bInGesture = false;
}

void URulerKeenFLC::SetRulerFinishColor()
{
    if (m_pDrawer != nullptr)
        m_pDrawer->SetFinishColor();
}

bool URulerKeenFLC::OnAsynMessage(UMessage* p_msg)
{
    if (p_msg != nullptr && (p_msg->Message == s_nMsgChangeKey || p_msg->Message == s_nMsgAnchorChange))
    {
        OnChange(p_msg);
        return true;
    }
    return USingleOutlinerRuler::OnAsynMessage(p_msg);
}

// Switching on while the ruler is not visible stores the mode and erases the edit flag; captions
// and refresh then follow from OnRulerVisible when it is shown.
void URulerKeenFLC::SetEditMode(bool b_on)
{
    m_bEditMode = b_on;
    SetPatternsTransparent(!b_on);
    if (m_pDrawer != nullptr)
        m_pDrawer->ChangeEditStatus(b_on);
    if (!b_on)
    {
        ShowScreenCursor();
        m_bCursorVisible = true;
        if (GetUIProxy() != nullptr)
            GetUIProxy()->ReleaseMouseRes();
    }
    if (b_on && GetUIProxy() != nullptr && GetUIProxy()->IsVisible())
    {
        UpdateTrackBallCaptions();
        UCursor* p_cursor = ScreenCursor();
        // Here the real screen position is replayed, not the stored last one; (0, 0) also covers a
        // missing cursor.
        const UPoint at = p_cursor != nullptr ? UPoint(p_cursor->GetPosiX(), p_cursor->GetPosiY()) : UPoint(0, 0);
        if (!IsZero(at) && m_bCursorVisible && !m_bMouseInPattern)
            ReplayCursor(at);
        ParentRequest(s_nReqRefresh, 0, 0);
        return;
    }
    if (m_pDrawer != nullptr)
        m_pDrawer->EraseEditFlag();
}

void URulerKeenFLC::OnNotifyOutlinerStatus(UOutliner*, SHAPEDRAW_STATE state)
{
    switch (state)
    {
    case SHAPEDRAW_START:
        SetPatternsTransparent(!m_bEditMode);
        break;
    case SHAPEDRAW_STEP:
        ParentRequest(s_nReqRefresh, 0, 0);
        break;
    case SHAPEDRAW_FINISHED:
        // The patterns take the mouse from now on, so that clicking an outline can start a drag.
        SetPatternsTransparent(false);
        ParentRequest(s_nReqRefresh, 0, 0);
        UpdateTrackBallCaptions();
        break;
    default:
        break;
    }
}

void URulerKeenFLC::OnOutlinerFinished(UOutliner* p_drawer)
{
    if (p_drawer != nullptr)
        p_drawer->SetSelected(false);
    FinishMeasure();
    CollectMeasCase();
    if (m_pCanvas != nullptr)
    {
        m_pCanvas->SetCanBeVisible(true);
        m_pCanvas->Show();
    }
}

// Starts a drag at the outline point nearest to the click. The pattern id leads to the follicle
// number and that to the points; an unknown pattern, or no point within s_nDragReach, leaves
// everything as it was.
void URulerKeenFLC::OnPatternClicked(int n_pattern, const UPoint& point)
{
    if (m_pDataRequest == nullptr || m_pDrawer == nullptr)
        return;
    const auto& patterns = m_pDataRequest->GetPatternMap();
    const auto it = patterns.find(n_pattern);
    if (it == patterns.end())
        return;
    bool b_found = false;
    UPoint best;
    // Distances are compared squared, in 64 bits so that the products do not overflow. A point
    // exactly at the reach still counts, as the test below accepts equality.
    int64_t n_best = int64_t(s_nDragReach) * s_nDragReach;
    for (const auto& p : m_pDataRequest->GetResult().vecFollicles)
    {
        if (p == nullptr || p->nNumber != it->second)
            continue;
        // The shortest of the three lengths limits the loop: 10 x values, 8 y values and a count
        // of 9 give 8 points.
        const size_t n = std::min({p->vecX.size(), p->vecY.size(), static_cast<size_t>(std::max(0, p->nPointNum))});
        for (size_t i = 0; i < n; ++i)
        {
            const int64_t dx = int64_t(p->vecX[i]) - point.GetX();
            const int64_t dy = int64_t(p->vecY[i]) - point.GetY();
            const int64_t d = dx * dx + dy * dy;
            // Ties go to the later point.
            if (d <= n_best)
            {
                n_best = d;
                best = UPoint(static_cast<int16_t>(p->vecX[i]), static_cast<int16_t>(p->vecY[i]));
                b_found = true;
            }
        }
    }
    if (!b_found || IsZero(best))
        return;
    // Otherwise the outlines would catch the mouse while one of them is being dragged.
    SetPatternsTransparent(true);
    m_pDrawer->EnterDragEditStatus(n_pattern, best);
    m_pDrawer->EraseEditFlag();
    m_pDrawer->DrawOutLineData(-1, -1);
    ParentRequest(s_nReqRefresh, 0, 0);
}

void URulerKeenFLC::OnPatternMouseIn(int)
{
    // While this is set, UpdateRuler and SetEditMode do not replay the cursor, so the drawer sets
    // up no edit under an outline.
    m_bMouseInPattern = true;
    if (m_pDrawer != nullptr)
        m_pDrawer->EraseEditFlag();
}

void URulerKeenFLC::OnPatternMouseOut(int)
{
    m_bMouseInPattern = false;
    if (!m_bCursorVisible)
        RestoreCursor();
}

// The current mode's pair is written large with the other below it: mode 1 puts Merge/Split at
// size 12 above Add/Del at size 10. Other values read like mode 0.
std::string URulerKeenFLC::CaptionText(int n_mode)
{
    const std::string add = Translated("Add/Del");
    const std::string merge = Translated("Merge/Split");
    const std::string& large = n_mode == 1 ? merge : add;
    const std::string& small = n_mode == 1 ? add : merge;
    return "<size=12>" + large + "</size>\n<size=10>" + small + "</size>";
}

void URulerKeenFLC::UpdateTrackBallCaptions()
{
    if (GetUIProxy() == nullptr || m_pDataRequest == nullptr)
        return;
    // The old captions are released before the new ones are captured; for a mode other than 0 or 1
    // nothing is captured again.
    GetUIProxy()->ReleaseMouseRes();
    const int n_mode = m_pDataRequest->GetOperationMode();
    if (n_mode != 0 && n_mode != 1)
        return;
    const std::string text = CaptionText(n_mode);
    GetUIProxy()->CaptureMouseWithTrackBallInfo(UTrackBallInfo("", "Change", text.c_str(), text.c_str(), -1));
}

// Sets whether the follicle patterns let the mouse through. Patterns on the canvas that the
// request's map does not know are made transparent whatever the argument says.
void URulerKeenFLC::SetPatternsTransparent(bool b_transparent)
{
    if (m_pCanvas == nullptr || m_pDataRequest == nullptr)
        return;
    const auto& patterns = m_pDataRequest->GetPatternMap();
    // The callback captures nothing, so its data travels through the untyped pointer.
    struct Context
    {
        const std::map<int, int32_t>* pMap;
        bool bTransparent;
    } context{&patterns, b_transparent};
    m_pCanvas->TravelInGroup(
        [](UInGroupPtn* p_child, void* p_data) {
            if (p_child == nullptr)
            {
                UException::Assert("p_child", "", __FILE__, __LINE__);
                return true;
            }
            const auto* p = static_cast<const Context*>(p_data);
            if (std::string(p_child->GetClassName()) != "UInGroupPtn")
                return true;
            if (p->pMap->count(p_child->GetId()) == 0)
            {
                p_child->SetMouseTransparent(true);
                return true;
            }
            if (p_child->GetMouseTransparent() != p->bTransparent)
            {
                const bool b_shown = p_child->IsVisible();
                // A pattern is hidden while its setting changes and shown again only if it was
                // visible, so this call reveals none. Patterns already set as wanted are skipped.
                p_child->Hide();
                p_child->SetMouseTransparent(p->bTransparent);
                if (b_shown)
                    p_child->Show();
            }
            return true;
        },
        &context);
}

// Gives the drawer a move at the point without moving the cursor or changing the stored last
// position.
void URulerKeenFLC::ReplayCursor(const UPoint& point)
{
    if (m_pDrawer == nullptr)
        return;
    m_pDrawer->OnMouseMove(point.GetX(), point.GetY());
    if (!m_bStarted)
        HandleFirstPointMove(point);
}

// Acts on the screen cursor alone; m_bCursorVisible keeps the state the ruler wants, and
// RestoreCursor is the one that changes both.
void URulerKeenFLC::ShowScreenCursor()
{
    if (UCursor* p = ScreenCursor(); p != nullptr && !p->IsShown())
        p->Show();
}

void URulerKeenFLC::HideScreenCursor()
{
    if (UCursor* p = ScreenCursor(); p != nullptr && p->IsShown())
        p->Hide();
}

void URulerKeenFLC::RestoreCursor()
{
    ShowScreenCursor();
    ParentRequest(s_nReqRefresh, 0, 0);
    m_bCursorVisible = true;
    UpdateTrackBallCaptions();
}
