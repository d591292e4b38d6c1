/*
 * Stands between a ruler and the graphic tree. Events that reach the group are passed to the ruler
 * given by GetRuler(), while the ruler's calls through the port act on the canvas, the group or
 * the mouse applicant. Without a ruler, events are dropped or left to a base class. A colour map
 * that is not empty takes precedence over the layout colours. The last cursor position must be
 * kept current through SetCursorLastPosi, since a touch press is applied there and not under the
 * finger.
 */
#include "URulerUIAdapter.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UChildMessage.h"
#include "UCursor.h"
#include "UCursorToolButtonSpec.h"
#include "UException.h"
#include "UFindnGroupPtnFunctor.h"
#include "ULayoutInfoFile.h"
#include "UMessage.h"
#include "UMouseResApplicant.h"
#include "URuler.h"
#include "URulerCanvas.h"
#include "URulerCaptureStyle.h"
#include "UTrackBallInfo.h"

namespace
{
constexpr int kReqRestingColor = 26548;
constexpr int kReqViewMouseOut = 26549;
constexpr int kToolButtonGroup = 0x100101C;
// The boundary tested in HandleChildRequest: the pieces' requests, such as 26548, lie below it and
// so can reach the ruler.
constexpr int kFirstToolkitRequest = 0x1000000;

uint32_t LayoutColor(const char* sz_key)
{
    return static_cast<uint32_t>(ULayoutInfoFile::GetInstance()->GetKeyValue(sz_key));
}

// The cursor as the screen reports it. A missing screen or cursor gives (0, 0), which a caller
// cannot tell from a cursor really in that corner.
UPoint ScreenCursor()
{
    UAbstractScreen* p_screen = RudevUrudev::GetScreen();
    UCursor* p_cursor = p_screen != nullptr ? p_screen->GetCursor() : nullptr;
    if (p_cursor == nullptr)
        return UPoint(0, 0);
    return UPoint(p_cursor->GetPosiX(), p_cursor->GetPosiY());
}

// Like ScreenCursor, but asks the object for its cursor, so the two may answer from different
// sources.
UPoint CursorOf(UGraphObject* p_object)
{
    UCursor* p_cursor = p_object->GetCursor();
    if (p_cursor == nullptr)
        return UPoint(0, 0);
    return UPoint(p_cursor->GetPosiX(), p_cursor->GetPosiY());
}

// Packs y into the upper and x into the lower 16 bits, the layout MouseLBDown unpacks: (100, 50)
// becomes 0x00320064. The step through uint16_t keeps a negative x from spreading its sign bits
// over y; -5 is stored as 0xFFFB and read back as -5.
long long PackPoint(const UPoint& point)
{
    return static_cast<long long>((static_cast<uint32_t>(static_cast<uint16_t>(point.GetY())) << 16) |
                                  static_cast<uint16_t>(point.GetX()));
}
} // namespace

// A null parent is accepted and gives a group of size 0 by 0. The canvas is made in the body, once
// the base group exists, because it takes its size from the group's own rectangle.
URulerUIAdapter::URulerUIAdapter(UGraphObject* p_parent)
    : UGraphGroup(p_parent, -1, 0, 0, p_parent != nullptr ? p_parent->GetBoundRect().Width() : 0,
                  p_parent != nullptr ? p_parent->GetBoundRect().Height() : 0),
      m_pMouseResApp(new UMouseResApplicant(this, s_nMouseManagerId))
{
    m_pCanvas = new URulerCanvas(this, -1, LayoutColor(s_szActiveColorKey), 0, 0, GetBoundRect().Width(),
                                 GetBoundRect().Height());
    SetLocatedStatus(LOCATED_TARGET);
}

URulerUIAdapter::~URulerUIAdapter()
{
    // The applicant was given this object, so it goes while the adapter is still whole. The null
    // pointer then makes a later ReleaseMouseRes do nothing.
    delete m_pMouseResApp;
    m_pMouseResApp = nullptr;
    m_ColorMap.clear();
    // The canvases are children of the group and go with it, while the
    // whole adapter still answers their requests.
    m_pCanvas = nullptr;
    // With m_pCanvas already null, a child's request that leads back to ChangeColor, Freeze or
    // GenerateSideLine finds no canvas and does nothing, instead of touching one that is being
    // destroyed.
    FreeChildren();
}

bool URulerUIAdapter::IsRulerFinished() const
{
    return GetRuler() != nullptr && GetRuler()->IsFinished();
}

// Gives 0 when there is no ruler, a value that matches none of the kinds singled out in
// GenerateSideLine.
int URulerUIAdapter::RulerTypeValue() const
{
    return GetRuler() != nullptr ? static_cast<int>(GetRuler()->GetRulerType()) : 0;
}

// --- the port ----------------------------------------------------------------------------

void* URulerUIAdapter::GetGuiElement(int /*n_index*/, void* /*p_arg*/)
{
    return nullptr;
}

// Only index 0 is known here. A derived adapter with further elements must handle its own indices
// before calling this, as URulerStrainUIAdapter does with 50, or the assertion fires.
void* URulerUIAdapter::SetGuiElement(int n_index, void* p_element)
{
    if (n_index == 0)
        OnGuiElement(p_element);
    else
        ZUF_ASSERT(false);
    return nullptr;
}

void URulerUIAdapter::OnGuiElement(void* /*p_element*/) {}

UPoint URulerUIAdapter::GetCurCursorPoint()
{
    return ScreenCursor();
}

URect URulerUIAdapter::GetBoundRect()
{
    return UGraphGroup::GetBoundRect();
}

UPoint URulerUIAdapter::GetRulerPosi()
{
    return *GetPosi();
}

UPoint URulerUIAdapter::GetCursorPosi()
{
    return CursorOf(this);
}

void URulerUIAdapter::ChangeSize(const URect& rect)
{
    NewSize(rect);
}

// The port counts in int and the group in short, so the height must fit in 16 signed bits; the
// same holds for the width and for the canvas sizes below.
void URulerUIAdapter::SetHeight(int n_height)
{
    UGraphGroup::SetHeight(static_cast<short>(n_height));
}

void URulerUIAdapter::SetWidth(int n_width)
{
    UGraphGroup::SetWidth(static_cast<short>(n_width));
}

int16_t URulerUIAdapter::GetHeight()
{
    return UGraphGroup::GetHeight();
}

int16_t URulerUIAdapter::GetWidth()
{
    return UGraphGroup::GetWidth();
}

void URulerUIAdapter::GetCursorLastPosi(UPoint& point)
{
    point = m_LastCursorPos;
}

// Only stores the point and does not move the cursor; SetCursorPos does that. MouseLBDown reads
// the stored point for touch input.
void URulerUIAdapter::SetCursorLastPosi(const UPoint& point)
{
    m_LastCursorPos = point;
}

UGraphObject* URulerUIAdapter::GetGraphObject()
{
    return this;
}

void URulerUIAdapter::SetCursorPos(int x, int y)
{
    ZUF_ASSERT(m_pMouseResApp);
    if (m_pMouseResApp != nullptr)
        m_pMouseResApp->SetCursorPosi(x, y);
}

// Without a ruler the kind is 0 and the meanings are empty, which yields the cross icon and no
// acceleration strategy.
bool URulerUIAdapter::CaptureMouse()
{
    const URuler* p_ruler = GetRuler();
    const RULER_TYPE e_type = p_ruler != nullptr ? p_ruler->GetRulerType() : static_cast<RULER_TYPE>(0);
    const std::vector<int32_t> no_meanings;
    const char* sz_icon =
        URulerCaptureStyle::GetIconName(e_type, p_ruler != nullptr ? p_ruler->GetRulerInfo().m_vecOutputItem : no_meanings);
    UTrackBallInfo info(sz_icon, nullptr, "Set", "Set", -1);
    UCursorToolButtonSpec spec(kToolButtonGroup, sz_icon, nullptr, -1);
    const ResourceCaptureResult e_result =
        m_pMouseResApp->CaptureMouseRes(true, false, PRIORITY_NORMAL, true, &spec, true,
                                        URulerCaptureStyle::CreateAccelerateStrategy(e_type), 0, &info);
    // Only result code 1 counts as a capture; every other code is reported as a failure.
    return static_cast<int>(e_result) == 1;
}

// Works like CaptureMouse with the caller's texts. The second and sixth arguments of
// CaptureMouseRes are the reverse of those used there, so the two methods are not interchangeable.
bool URulerUIAdapter::CaptureMouseWithTrackBallInfo(const UTrackBallInfo& given)
{
    const URuler* p_ruler = GetRuler();
    const RULER_TYPE e_type = p_ruler != nullptr ? p_ruler->GetRulerType() : static_cast<RULER_TYPE>(0);
    const std::vector<int32_t> no_meanings;
    const char* sz_icon =
        URulerCaptureStyle::GetIconName(e_type, p_ruler != nullptr ? p_ruler->GetRulerInfo().m_vecOutputItem : no_meanings);
    // The caller's info is const, so a copy takes the ruler's icon when none was given. The tool
    // button below uses the ruler's icon even if the caller chose another.
    UTrackBallInfo info(given);
    if (info.GetIcon() == nullptr)
        info.SetIcon(sz_icon);
    UCursorToolButtonSpec spec(kToolButtonGroup, sz_icon, nullptr, -1);
    const ResourceCaptureResult e_result =
        m_pMouseResApp->CaptureMouseRes(true, true, PRIORITY_NORMAL, true, &spec, false,
                                        URulerCaptureStyle::CreateAccelerateStrategy(e_type), 0, &info);
    return static_cast<int>(e_result) == 1;
}

void URulerUIAdapter::ReleaseMouseRes()
{
    if (m_pMouseResApp != nullptr)
        m_pMouseResApp->ReleaseRes();
}

ResUsingStatus URulerUIAdapter::GetCapturingResStatus()
{
    return m_pMouseResApp->CapturingResStatus();
}

void URulerUIAdapter::ResetTrackBallInfo(int n_kind, const char* sz_text)
{
    switch (n_kind)
    {
    case 0:
        m_pMouseResApp->ResetTrackBallIcon(sz_text);
        break;
    case 1:
        m_pMouseResApp->ResetTrackBallCaption(sz_text);
        break;
    case 2:
        m_pMouseResApp->ResetLeftKeyCaption(sz_text);
        break;
    case 3:
        m_pMouseResApp->ResetRightKeyCaption(sz_text);
        break;
    default:
        ZUF_ASSERT(false);
        break;
    }
}

void URulerUIAdapter::ShowPort()
{
    UGraphGroup::SetCanBeVisible(true);
    UGraphGroup::Show();
}

// Clearing the flag is what makes this hiding last: a parent that hides and reshows its children
// passes over one that may not be visible. ShowPort therefore has to set it again.
void URulerUIAdapter::HidePort()
{
    UGraphGroup::Hide();
    UGraphGroup::SetCanBeVisible(false);
}

void URulerUIAdapter::SetCanBeVisible(bool b_can)
{
    UGraphGroup::SetCanBeVisible(b_can);
}

bool URulerUIAdapter::IsVisible()
{
    return UGraphGroup::IsVisible();
}

void URulerUIAdapter::SetMouseTransparent(bool b_transparent)
{
    UGraphGroup::SetMouseTransparent(b_transparent);
}

// Collects first and changes afterwards, so the tree is not altered during the walk. A null root
// is allowed; the strain adapter passes its shell canvas without checking that it has one.
void URulerUIAdapter::SetPatternsTransparent(UGraphObject* p_root, bool b_transparent)
{
    if (p_root == nullptr)
        return;
    UFindnGroupPtnFunctor found;
    CollectChildren(p_root, found);
    for (UGraphObject* p_pattern : found.m_vecFound)
    {
        // Patterns that already have the wanted value are left alone, so their setter is not
        // called needlessly.
        if (p_pattern->GetMouseTransparent() != b_transparent)
            p_pattern->SetMouseTransparent(b_transparent);
    }
}

void URulerUIAdapter::SetAllInGroupPtnMouseTransparent(bool b_transparent)
{
    SetPatternsTransparent(this, b_transparent);
}

// While the applicant reports a status other than 0 the cursor is set through it; otherwise the
// strategy goes to the group itself.
void URulerUIAdapter::SetCursorStrategy(UCursorStrategy* p_strategy)
{
    if (m_pMouseResApp != nullptr && m_pMouseResApp->CapturingResStatus() != 0)
        m_pMouseResApp->SetCursorStrategy(p_strategy);
    else
        SetCursorType(p_strategy);
}

void URulerUIAdapter::Reserved28() {}

CursorList URulerUIAdapter::GetCursorType()
{
    return UGraphGroup::GetCursorType();
}

URulerCanvas* URulerUIAdapter::GetCanvas()
{
    return m_pCanvas;
}

// A finished ruler gets its side line once the canvas is frozen; an unfinished one is frozen
// without it. Unfreeze clears the side line in either case.
void URulerUIAdapter::Freeze()
{
    if (m_pCanvas == nullptr)
        return;
    m_pCanvas->Freeze();
    if (IsRulerFinished())
        GenerateSideLine();
}

void URulerUIAdapter::Unfreeze()
{
    if (m_pCanvas == nullptr)
        return;
    m_pCanvas->Unfreeze();
    ClearSideLine();
}

void URulerUIAdapter::SetCanvasTransparent(bool /*b_transparent*/) {}

void URulerUIAdapter::ChangeColor(uint32_t n_rgb)
{
    if (m_pCanvas != nullptr)
        m_pCanvas->ChangeColor(n_rgb);
}

// The map is consulted per role: if it holds only the inactive colour, the active one still comes
// from the layout. Roles other than active and inactive end in white unless the map names them.
void URulerUIAdapter::ChangeColor(RULER_COLOR_TYPE e_type)
{
    if (!m_ColorMap.empty())
    {
        if (auto it = m_ColorMap.find(e_type); it != m_ColorMap.end())
        {
            ChangeColor(it->second);
            // The side line's pen is set from the inactive colour, so a finished ruler needs the
            // line made again when it turns inactive. The early return would otherwise skip the
            // call in the switch below.
            if (e_type == RULER_COLOR_INACTIVE && IsRulerFinished())
                GenerateSideLine();
            return;
        }
    }
    switch (e_type)
    {
    case RULER_COLOR_ACTIVE:
        ChangeColor(LayoutColor(s_szActiveColorKey));
        break;
    case RULER_COLOR_INACTIVE:
        ChangeColor(LayoutColor(s_szInactiveColorKey));
        if (IsRulerFinished())
            GenerateSideLine();
        break;
    default:
        ChangeColor(s_nWhite);
        break;
    }
}

void URulerUIAdapter::SetCanvasHeight(int n_height)
{
    if (m_pCanvas != nullptr)
        m_pCanvas->SetHeight(static_cast<short>(n_height));
}

void URulerUIAdapter::SetCanvasWidth(int n_width)
{
    if (m_pCanvas != nullptr)
        m_pCanvas->SetWidth(static_cast<short>(n_width));
}

// A plain ruler has no shell, so this gives null and the two ChangeShellColor forms do nothing;
// URulerStrainUIAdapter overrides all three.
UGraphObject* URulerUIAdapter::GetShellGraph()
{
    return nullptr;
}

void URulerUIAdapter::ChangeShellColor(uint32_t /*n_rgb*/) {}

void URulerUIAdapter::ChangeShellColor(RULER_COLOR_TYPE /*e_type*/) {}

// Uses the group's Hide and Show and not the port's, so the move leaves alone the flag that says
// whether the ruler may be seen.
void URulerUIAdapter::ResetParent(UObject* p_parent)
{
    UGraphGroup::Hide();
    UGraphGroup::ResetParent(p_parent);
    UGraphGroup::Show();
}

// Takes effect at the next GenerateSideLine; a side line already drawn stays until ClearSideLine.
void URulerUIAdapter::SetForbiddenSideLine(bool b_forbidden)
{
    m_bForbiddenSideLine = b_forbidden;
}

void URulerUIAdapter::GenerateSideLine()
{
    // The intima-media thickness and the automatic nuchal translucency show
    // their own edges.
    const int n_type = RulerTypeValue();
    if (m_bForbiddenSideLine || n_type == 82 || n_type == 112 || m_pCanvas == nullptr)
        return;
    uint32_t n_colour = LayoutColor(s_szInactiveColorKey);
    // A map that is not empty decides alone: without an inactive entry the colour is 0, not the
    // layout's. HandleChildRequest answers the resting colour by the same rule, and the two should
    // stay in step.
    if (!m_ColorMap.empty())
    {
        auto it = m_ColorMap.find(RULER_COLOR_INACTIVE);
        n_colour = it != m_ColorMap.end() ? it->second : 0;
    }
    m_pCanvas->SetSideLinePenColor(n_colour, s_nSideLineColor);
    m_pCanvas->GenerateSideLine();
}

void URulerUIAdapter::ClearSideLine()
{
    if (m_pCanvas != nullptr)
        m_pCanvas->ClearSideLine();
}

void URulerUIAdapter::RequestViewMouseOut()
{
    RequestToParent(kReqViewMouseOut, 0);
}

// GetColorMap hands out a reference to the member, so the same map can come back as the argument.
// Nothing is repainted here; the new colours show at the next ChangeColor or GenerateSideLine.
void URulerUIAdapter::SetRulerColorMap(const RulerColorMap& map)
{
    if (&map == &m_ColorMap)
        return;
    m_ColorMap = map;
}

void URulerUIAdapter::SetSupportEditShell(bool /*b_support*/) {}

void URulerUIAdapter::CollectChildren(UGraphObject* p_object, UFindnGroupPtnFunctor& visitor)
{
    if (p_object == nullptr)
        return;
    // The walk ends at LastChild() and does not depend on Next() being null there.
    for (UObjectData* p_child = p_object->FirstChild(); p_child != nullptr;
         p_child = p_child == p_object->LastChild() ? nullptr : p_child->Next())
    {
        auto* p_graph = dynamic_cast<UGraphObject*>(p_child);
        if (p_graph == nullptr)
        {
            // A child that is no graphic object is reported; if the report returns, the child is
            // skipped together with everything below it.
            UException::Assert("p_child", "", __FILE__, __LINE__);
            continue;
        }
        visitor(p_graph);
        CollectChildren(p_graph, visitor);
    }
}

// --- the graphic side ---------------------------------------------------------------------

void URulerUIAdapter::HandleMessage(UMessage* p_msg)
{
    // True from the ruler means the message is used up. Anything else goes straight to UObject,
    // past any handling in UGraphGroup.
    if (GetRuler() != nullptr && GetRuler()->OnAsynMessage(p_msg))
        return;
    UObject::HandleMessage(p_msg);
}

void URulerUIAdapter::HandleSubscribedMessage(UMessage* p_msg)
{
    // Unlike HandleMessage, no answer is looked at: once there is a ruler, the base class does not
    // see subscribed messages.
    if (GetRuler() != nullptr)
    {
        GetRuler()->HandleSubscribedMessage(p_msg);
        return;
    }
    UObject::HandleSubscribedMessage(p_msg);
}

void URulerUIAdapter::HandleChildRequest(UChildMessage* p_request)
{
    URuler* p_ruler = GetRuler();
    // The toolkit's own requests stay in the graphic tree.
    if (p_ruler == nullptr || p_request->Message >= kFirstToolkitRequest)
    {
        UGraphGroup::HandleChildRequest(p_request);
        return;
    }
    // LParam carries the address of an int that receives the colour, hence the test against 0
    // before writing. With an empty map the request goes on to the ruler, which then has to answer
    // it.
    if (p_request->Message == kReqRestingColor && !m_ColorMap.empty() && p_request->LParam != 0)
    {
        auto it = m_ColorMap.find(RULER_COLOR_INACTIVE);
        *reinterpret_cast<int*>(static_cast<intptr_t>(p_request->LParam)) =
            static_cast<int>(it != m_ColorMap.end() ? it->second : 0);
        return;
    }
    // The ruler answers its pieces' requests and sends the others on to its
    // view.
    p_ruler->HandleChildRequest(p_request);
}

void URulerUIAdapter::OnResCapturedBy(UObject* p_by, const UString& resource)
{
    if (GetRuler() != nullptr)
        GetRuler()->OnResCapturedBy(p_by, resource);
}

void URulerUIAdapter::OnResReleasedBy(UObject* p_by, const UString& resource)
{
    if (GetRuler() != nullptr)
        GetRuler()->OnResReleasedBy(p_by, resource);
}

bool URulerUIAdapter::CanProcessGesture(UGestureInfo* p_info)
{
    return GetRuler() != nullptr && GetRuler()->CanProcessGesture(p_info);
}

void URulerUIAdapter::ProcessGesture(UMessage* p_msg)
{
    if (GetRuler() != nullptr)
        GetRuler()->ProcessGesture(p_msg);
}

void URulerUIAdapter::MouseMove(UMessage* p_msg)
{
    // Touch moves reach the ruler as the press that follows them.
    if (p_msg->WParam == 2 || GetRuler() == nullptr)
        return;
    GetRuler()->MouseMove(p_msg);
}

// A press that is not touch goes to the ruler unchanged. A touch inside the measuring region
// becomes a press at the last cursor position, and one outside it only puts the cursor back there.
// In both touch cases the message leaves with WParam 1.
void URulerUIAdapter::MouseLBDown(UMessage* p_msg)
{
    URuler* p_ruler = GetRuler();
    if (p_ruler == nullptr)
        return;
    if (p_msg->WParam != 2)
    {
        p_ruler->MouseLBDown(p_msg);
        return;
    }
    // The position is in the two lower 16-bit halves, read as signed values: 0x00320064 gives x
    // 100 and y 50.
    const auto x = static_cast<int16_t>(p_msg->LParam & 0xFFFF);
    const auto y = static_cast<int16_t>((p_msg->LParam >> 16) & 0xFFFF);
    if (p_ruler->IsInMeasRegion(x, y))
    {
        // A touch applies the press where the cursor last stood.
        UMessage press = *p_msg;
        // The finger's position has served only to test the region. The copy was taken while
        // WParam was still 2, so the ruler can still tell a touch, and the original message keeps
        // its own position.
        press.LParam = PackPoint(m_LastCursorPos);
        p_ruler->MouseLBDown(&press);
        p_msg->WParam = 1;
        return;
    }
    // No press is sent from here, so a touch outside the region cannot set a point.
    p_msg->WParam = 1;
    SetCursorPos(m_LastCursorPos.GetX(), m_LastCursorPos.GetY());
}

// Releases are not filtered by touch, so the ruler must cope with one that had no press before it,
// as after a touch outside the measuring region.
void URulerUIAdapter::MouseLBUp(UMessage* p_msg)
{
    if (GetRuler() != nullptr)
        GetRuler()->MouseLBUp(p_msg);
}

void URulerUIAdapter::MouseLBDoubleClick(UMessage* p_msg)
{
    if (GetRuler() != nullptr)
        GetRuler()->MouseLBDoubleClick(p_msg);
}

// The right button has no touch case: its events reach the ruler as they came, whatever WParam
// holds.
void URulerUIAdapter::MouseRBDown(UMessage* p_msg)
{
    if (GetRuler() != nullptr)
        GetRuler()->MouseRBDown(p_msg);
}

void URulerUIAdapter::MouseRBUp(UMessage* p_msg)
{
    if (GetRuler() != nullptr)
        GetRuler()->MouseRBUp(p_msg);
}

void URulerUIAdapter::MouseRBDoubleClick(UMessage* p_msg)
{
    if (GetRuler() != nullptr)
        GetRuler()->MouseRBDoubleClick(p_msg);
}
