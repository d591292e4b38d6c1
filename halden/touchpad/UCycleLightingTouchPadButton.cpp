/*
 * Keeps an index into a value list, a paint state and a parameter text in step with an owner
 * object, which is found through the parameter id and questioned by synchronous messages. A press
 * moves the index and posts the new value. Change notices, enable messages and function item
 * changes make the button ask the owner again and work out state and index from the answer. With
 * dynamic parsing the lists must be fetched before that step, since both results are looked up in
 * them.
 */
#include "UCycleLightingTouchPadButton.h"

#include "HaldenIntList.h"
#include "HaldenLayoutKey.h"
#include "HaldenParamText.h"
#include "TouchPadText.h"
#include "UCycleLightingTouchPadButtonSaveSpec.h"
#include "UException.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UImage.h"
#include "UMessage.h"
#include "UTouchPadFunctionAssistantManager.h"
#include "UTouchPadUiEvent.h"
#include "UWidgetInfoConstants.h"

#include <algorithm>

namespace
{
constexpr const char* kStyle3D4D = "3D/4D";
} // namespace

UCycleLightingTouchPadButton::UCycleLightingTouchPadButton(UObject* parent, int id, int x, int y, int width,
                                                           int height)
    : UCycleTouchPadButton(parent, id, x, y, width, height)
{
    SetTextAlign(Align_HCenter, Align_VCenter);
    SetTextVMargin(15);
    SetUiStyle(static_cast<UUIStyleType>(2));
    // Lets the button set itself up again when its function item changes; the destructor ends the
    // subscription.
    SubscribeMessage(PUB_FUNCTION_ITEM_CHANGED);
}

void UCycleLightingTouchPadButton::UseExpandLook()
{
    SetPasteImgName("TouchPanel_Button_Normal", STATE_MAX);
    SetPasteImgName("TouchPanel_Button_Invalid", STATE_DISABLE);
    SetPasteImgName("TouchPanel_Button_Activated", STATE_SELECTED);
    SetPasteImgName("TouchPanel_Button_Normal_Press", STATE_SINK);
    SetPasteImgName("TouchPanel_Button_Activated_Press", STATE_SINK_SELECTED);
    SetTextVMargin(12);
}

UCycleLightingTouchPadButton::~UCycleLightingTouchPadButton()
{
    UnSubscribeMessage(PUB_FUNCTION_ITEM_CHANGED);
}

// A missing owner answers 0, which callers cannot tell from a real value of 0: with 0 in the
// lighting list, such a button counts as lit while it is enabled.
long long UCycleLightingTouchPadButton::AskOwner(short wParam, long long lParam)
{
    const int owner = GetParamId();
    if (!UObject::IsObjectExistent(owner))
        return 0;
    return SendSyncMessage(owner, GetInMsg(), wParam, lParam);
}

bool UCycleLightingTouchPadButton::InLighting(long long value) const
{
    return std::find(m_LightingList.begin(), m_LightingList.end(), value) != m_LightingList.end();
}

// Change notices, enable messages and item changes are handled here; of these only an accepted
// change notice also reaches the parameter button's handler. Other messages go straight to that
// handler.
void UCycleLightingTouchPadButton::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    // The low byte of WParam holds the kind of notice and the next byte the argument for
    // CanbeUpdateCurrentData, so 3 in that byte is passed on as 3. The test against 0 keeps a
    // button without an out message from reacting to message 0.
    if (GetOutMsg() != 0 && msg->Message == GetOutMsg() && (msg->WParam & 0xFF) == kChangeNotice)
    {
        if (!CanbeUpdateCurrentData((msg->WParam >> 8) & 0xFF))
            return;
        UParamTouchPadButton::HandleSyncMessage(msg);
        DisableButton();
        OnUpdateCurrentData(msg);
        Repaint();
        return;
    }
    if (msg->Message == MSG_FUNC_ENABLE)
    {
        // LParam carries the address of an array of states and WParam their number. A null address
        // skips the loop, and the first entry that CheckEnable accepts ends it, as one refresh is
        // enough.
        const auto* states = reinterpret_cast<const UFuncEnState*>(static_cast<intptr_t>(msg->LParam));
        for (int i = 0; states != nullptr && i < msg->WParam; ++i)
        {
            if (CheckEnable(&states[i]))
            {
                DisableButton();
                OnUpdateCurrentData(msg);
                Repaint();
                break;
            }
        }
        return;
    }
    if (msg->Message == PUB_FUNCTION_ITEM_CHANGED)
    {
        // LParam is the address of the changed function's id, not the id itself; changes to other
        // functions are ignored.
        const auto* id = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(msg->LParam));
        if (id != nullptr && *id == GetFuncId())
            InitParam();
        return;
    }
    UParamTouchPadButton::HandleSyncMessage(msg);
}

int UCycleLightingTouchPadButton::GetType() const
{
    return m_OwnAppUiStyle == kStyle3D4D ? kType3D4D : kType;
}

UString UCycleLightingTouchPadButton::GetWidgetType()
{
    return UString(UWidgetInfoConstants::T_CYCLELIGHTTOUCHPADBUTTON);
}

void UCycleLightingTouchPadButton::StepCycle(UMessage* msg)
{
    // Without values there is nothing to step to: no event, no index.
    if (HasValues())
    {
        // The modulo wraps the index: with three values, 2 becomes 0. A negative index is first
        // raised to 0 and therefore steps to 1. HasValues keeps the divisor from being 0.
        m_nCurIndex = static_cast<int32_t>((static_cast<size_t>(std::max(m_nCurIndex, 0)) + 1) % m_ParamList.size());
        // The index has moved before the owner confirms anything; the next update sets it again
        // from the owner's value.
        touchpadui::Post(*this, GetFuncId(), UA_SET_VALUE, m_ParamList[static_cast<size_t>(m_nCurIndex)]);
    }
    // Calls the function button's handler directly, so a press handler in the classes between it
    // and this one is not run.
    UFuncTouchPadButton::MouseLBDown(msg);
    Repaint();
}

void UCycleLightingTouchPadButton::MouseLBDown(UMessage* msg)
{
    if (IsDisabled() || touchpadui::IsEditing(*this))
        return;
    StepCycle(msg);
}

void UCycleLightingTouchPadButton::MouseLBUp(UMessage* msg)
{
    if (IsDisabled() || touchpadui::IsEditing(*this))
        return;
    UFuncTouchPadButton::MouseLBUp(msg);
    Repaint();
}

// Editing and disabled take precedence when the state is read, without changing the stored state,
// which shows again once they end.
UWidget::UWidgetState UCycleLightingTouchPadButton::GetWidgetState()
{
    if (touchpadui::IsEditing(*this))
        return STATE_NORMAL;
    if (IsDisabled())
        return STATE_DISABLE;
    return m_eCurState;
}

// Editing hides everything else and disabled hides pressed and lit. Unlike GetCurrentState, this
// also records a press, as one of the two sink states.
void UCycleLightingTouchPadButton::SetWidgetState()
{
    if (touchpadui::IsEditing(*this))
        m_eCurState = STATE_NORMAL;
    else if (IsDisabled())
        m_eCurState = STATE_DISABLE;
    else if (IsSink())
        m_eCurState = IsLighting() ? STATE_SINK_SELECTED : STATE_SINK;
    else
        m_eCurState = IsLighting() ? STATE_SELECTED : STATE_NORMAL;
}

// Sends a query to the owner on each call, so the result follows the owner's value and not the
// stored index.
bool UCycleLightingTouchPadButton::IsLighting()
{
    return InLighting(CurrentValue()) && !IsDisabled();
}

void UCycleLightingTouchPadButton::SetWidgetProperty(const UString& key, const UString& value)
{
    // The base class sees each key first, including those handled below.
    UCycleTouchPadButton::SetWidgetProperty(key, value);
    const char* text = value.CStr() != nullptr ? value.CStr() : "";
    if (touchpad::KeyIs(key, UWidgetInfoConstants::P_ICON_NAME))
        SetIcoFileName(text);
    else if (touchpad::KeyIs(key, "title_visible"))
        m_bTitleVisible = touchpad::IsYes(value);
    else if (touchpad::KeyIs(key, "param_visible"))
        m_bParamVisible = touchpad::IsYes(value);
    else if (touchpad::KeyIs(key, "func_serialize_subtitle"))
        m_nSubFuncId = UTouchPadFunctionAssistantManager::Instance()->GetPossibleFunctionDesc(text).m_nId;
    else if (touchpad::KeyIs(key, "is_dynamic_parse"))
        m_bDynamicParse = touchpad::IsYes(value);
    else if (touchpad::KeyIs(key, "is_check_enable"))
        m_bCheckEnable = touchpad::IsYes(value);
    else if (touchpad::KeyIs(key, "param"))
        haldenlist::AppendInts(text, m_ParamList);
    else if (touchpad::KeyIs(key, "lighting"))
        haldenlist::AppendInts(text, m_LightingList);
    else if (touchpad::KeyIs(key, "request_index"))
    {
        // Only the first number counts; a text without numbers leaves the request index as it was.
        std::vector<int64_t> first;
        haldenlist::AppendInts(text, first);
        if (!first.empty())
            m_nDynamicRequestIndex = static_cast<int32_t>(first.front());
    }
}

const UImage* UCycleLightingTouchPadButton::StateImage()
{
    return GetImage(GetWidgetState());
}

UPoint UCycleLightingTouchPadButton::GetIconStartPos()
{
    if (const UImage* image = StateImage())
    {
        const int x = std::max(0, (GetWidth() - image->Width()) / 2);
        // With the title visible the icon sits at the bottom edge, otherwise it is centred: a
        // height of 80 and an image of 50 give 30 or 15. An image larger than the button starts at
        // 0 and not at a negative offset.
        const int y = std::max(0, m_bTitleVisible ? GetHeight() - image->Height() : (GetHeight() - image->Height()) / 2);
        return UPoint(static_cast<short>(x), static_cast<short>(y));
    }
    // Without an image for the state, the place comes from the icon margin and a layout key.
    return UPoint(GetIconLeftMargin(GetWidgetState()),
                  static_cast<short>(haldenlayout::KeyValue("TOUCHPAD_CYCLELIGHTING_BUTTON_ICO_START_Y")));
}

void UCycleLightingTouchPadButton::ShowIco()
{
    if (GetIconFileName().empty())
        return;
    AddIcoByState(STATE_NORMAL, "_Normal");
    AddIcoByState(STATE_DISABLE, "_Invalid");
    AddIcoByState(STATE_SELECTED, "_Activated");
    AddIcoByState(STATE_SINK, "_Normal_Press");
    AddIcoByState(STATE_SINK_SELECTED, "_Activated_Press");
}

// The style must match "3D/4D" exactly. It also decides what GetType returns, and other styles
// leave the text alignment as it is.
void UCycleLightingTouchPadButton::SetAppUiStyle(const std::string& style)
{
    m_OwnAppUiStyle = style;
    if (style == kStyle3D4D)
        SetTextAlign(Align_HCenter, Align_Top);
}

void UCycleLightingTouchPadButton::CreateEditSaveSpec()
{
    UPoint at;
    GetRelativePosi(at);
    auto* spec = new UCycleLightingTouchPadButtonSaveSpec(at.GetX(), at.GetY(), GetWidth(), GetHeight(), GetFuncId());
    SetEditSaveSpec(spec);
    spec->SetId(GetButtonId());
}

void UCycleLightingTouchPadButton::ClearParamStr()
{
    haldenparam::ClearParamStr(*this);
}

void UCycleLightingTouchPadButton::ShowValueAtIndex()
{
    if (m_nCurIndex >= 0 && static_cast<size_t>(m_nCurIndex) < m_ParamList.size())
        SetParamStr(m_ParamList[static_cast<size_t>(m_nCurIndex)]);
    else
        ClearParamStr();
}

// The order matters: lists first, then state and index looked up in them, then the text at that
// index, and last the enable check, which tests the value at the index.
void UCycleLightingTouchPadButton::InitParam()
{
    UParamTouchPadButton::InitParam();
    if (m_bDynamicParse)
    {
        UpdateParamList();
        UpdateLightingList();
    }
    m_eCurState = GetCurrentState();
    m_nCurIndex = GetCurrentIndex();
    ShowValueAtIndex();
    DisableButton();
    ShowIco();
    Repaint();
}

void UCycleLightingTouchPadButton::SetParamList(const std::vector<int64_t>& list)
{
    if (list.empty())
        return;
    m_ParamList = list;
    // The old index may lie beyond the end of the new list, so it goes back to the start.
    m_nCurIndex = 0;
}

// With values 10, 20, 30 an owner value of 20 gives 1. A value of 40 gives 0, the same as 10, so
// the result does not show whether the value was found.
int UCycleLightingTouchPadButton::GetCurrentIndex()
{
    const long long value = CurrentValue();
    const auto found = std::find(m_ParamList.begin(), m_ParamList.end(), value);
    return found != m_ParamList.end() ? static_cast<int>(found - m_ParamList.begin()) : 0;
}

UWidget::UWidgetState UCycleLightingTouchPadButton::GetCurrentState()
{
    const long long value = CurrentValue();
    const bool pressed = IsSink();
    if (InLighting(value) && !IsDisabled() && !pressed)
        return STATE_SELECTED;
    if (IsDisabled() && !pressed)
        return STATE_DISABLE;
    // While pressed, the stored state is kept, so an update that arrives during a press does not
    // replace the pressed look.
    if (pressed)
        return m_eCurState;
    return STATE_NORMAL;
}

void UCycleLightingTouchPadButton::UpdateParamList()
{
    // The request index travels as lParam and tells the owner which list is meant.
    const long long answer = AskOwner(kAskParamList, m_nDynamicRequestIndex);
    const bool read = haldenlist::ReadAnswerList(answer, m_ParamList);
    if (!read)
        UException::Assert("p_value_list", "", __FILE__, __LINE__);
}

void UCycleLightingTouchPadButton::UpdateLightingList()
{
    const long long answer = AskOwner(kAskLightingList, m_nDynamicRequestIndex);
    const bool read = haldenlist::ReadAnswerList(answer, m_LightingList);
    if (!read)
        UException::Assert("p_lighting_list", "", __FILE__, __LINE__);
}

// Sets the enabled state from the owner's list of allowed values. It leaves the state alone when
// the function item is undefined or itself disabled, when checking is off, when there are no
// values, or when the answer cannot be read.
void UCycleLightingTouchPadButton::DisableButton()
{
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(GetFuncId());
    if (item.GetFuncId() == kNoFunction)
    {
        UException::Assert("FUNCID_UNDEF != funcitem.GetFuncId()", "", __FILE__, __LINE__);
        return;
    }
    if (item.IsDisabled() || !m_bCheckEnable || !HasValues())
        return;
    std::vector<int64_t> allowed;
    if (!haldenlist::ReadAnswerList(AskOwner(kAskAllowed, 0), allowed))
    {
        UException::Assert("p_value_list", "", __FILE__, __LINE__);
        return;
    }
    // An index outside the list falls back to 0, which exists because HasValues was checked above.
    const size_t index = m_nCurIndex >= 0 && static_cast<size_t>(m_nCurIndex) < m_ParamList.size()
                             ? static_cast<size_t>(m_nCurIndex)
                             : 0;
    const int64_t value = m_ParamList[index];
    // Works in both directions: with 1 and 3 allowed, a value of 2 disables the button and a later
    // 3 enables it again.
    SetEnable(std::find(allowed.begin(), allowed.end(), value) != allowed.end());
    // Must follow SetEnable, because the stored state depends on IsDisabled.
    SetWidgetState();
}

void UCycleLightingTouchPadButton::OnUpdateCurrentData(UMessage* msg)
{
    // Without a converter from value to text the update stops here, and lists, state and index
    // stay as they were.
    if (GetParamToStr() == nullptr)
    {
        UException::Assert("m_pParamtoStr", "", __FILE__, __LINE__);
        return;
    }
    if (m_bDynamicParse)
    {
        UpdateParamList();
        UpdateLightingList();
    }
    m_eCurState = GetCurrentState();
    m_nCurIndex = GetCurrentIndex();
    UpDateLightState(msg);
}

void UCycleLightingTouchPadButton::UpDateLightState(UMessage* msg)
{
    // A message value found in the list is shown directly. Otherwise a dynamic button shows the
    // value at its index, while a fixed list keeps the text it already has.
    const bool known =
        msg != nullptr && std::find(m_ParamList.begin(), m_ParamList.end(), msg->LParam) != m_ParamList.end();
    if (known)
        SetParamStr(msg->LParam);
    else if (m_bDynamicParse)
        ShowValueAtIndex();
    Repaint();
}

// The update without a message: the text comes from the index alone, and the enable check is not
// run.
void UCycleLightingTouchPadButton::RefreshCurrentData()
{
    if (m_bDynamicParse)
    {
        UpdateParamList();
        UpdateLightingList();
    }
    m_eCurState = GetCurrentState();
    m_nCurIndex = GetCurrentIndex();
    ShowValueAtIndex();
    Repaint();
}
