/*
 * Binds a touch-panel button to one function of the function library. SetShadowBtnSpec has to come
 * before InitParam, which takes the function id from the stored clone and then the caption,
 * usability, message ids and target from the library. DispatchMassage and AskParam send to that
 * target, and function-enable messages keep the usability current through CheckEnable. Derived
 * buttons change how the picture is shown by overriding SetPasteImgName, which InitParam calls
 * with the spec's icon name.
 */
#include "UTouchPadShadowCustomButton.h"

#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UMessage.h"
#include "UTouchPadShadowSpec.h"

#include <string>

UTouchPadShadowCustomButton::UTouchPadShadowCustomButton(UObject* parent, int id, int x, int y, int width,
                                                         int height)
    : UTouchPadButton(parent, id, x, y, width, height), m_nFuncId(UTouchPadShadowSpec::NoFunction)
{
    SetTextAlign(Align_HCenter, Align_VCenter);
    SetTextFont("TouchPadShadowButtonCfg");
    m_FontColours[STATE_NORMAL] = 0x7CC8;
    m_FontColours[STATE_SINK] = 0x4A9A;
    m_FontColours[STATE_DISABLE] = 0x404040;
    SubscribeMessage(MSG_FUNC_ENABLE);
}

UTouchPadShadowCustomButton::~UTouchPadShadowCustomButton()
{
    UnSubscribeMessage(MSG_FUNC_ENABLE);
    delete m_pSpec;
}

unsigned UTouchPadShadowCustomButton::GetFontColor(UWidgetState state) const
{
    // The constructor stores no colour for STATE_ACTIVE, so that state gets the default until
    // SetFontColor adds one. Using find keeps the lookup const and adds no entry.
    const auto it = m_FontColours.find(state);
    return it != m_FontColours.end() ? it->second : kDefaultFontColour;
}

void UTouchPadShadowCustomButton::InitParam()
{
    if (m_pSpec == nullptr)
        return;
    m_nFuncId = m_pSpec->GetFuncId();
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(m_nFuncId);
    SetCaption(item.GetName());
    SetEnable(!item.IsDisabled());
    m_nInMsg = item.GetMsgIn();
    m_nOutMsg = item.GetMsgOut();
    m_nParamId = item.GetDestId();
    SetPasteImgName(m_pSpec->GetIconFileName().c_str());
}

void UTouchPadShadowCustomButton::SetPasteImgName(const char* name)
{
    // Building a std::string from a null pointer is undefined, so null becomes an empty stem. A
    // name "X" gives "X_Normal", "X_Invalid" and "X_Press".
    const std::string stem = name != nullptr ? name : "";
    UWidget::SetPasteImgName((stem + "_Normal").c_str(), STATE_NORMAL);
    UWidget::SetPasteImgName((stem + "_Invalid").c_str(), STATE_DISABLE);
    UWidget::SetPasteImgName((stem + "_Press").c_str(), STATE_SINK);
}

void UTouchPadShadowCustomButton::SetPasteIconName(const char* name)
{
    SetIcoFileName(name != nullptr ? name : "");
    AddIcoByState(STATE_NORMAL, "_Normal");
    AddIcoByState(STATE_DISABLE, "_Invalid");
    AddIcoByState(STATE_ACTIVE, "_Focus");
    AddIcoByState(STATE_SINK, "_Press");
}

void UTouchPadShadowCustomButton::SetShadowBtnSpec(UTouchPadShadowSpec* spec)
{
    if (spec == nullptr)
        return;
    // Cloned before the old spec is deleted, so the button's own spec, as returned by
    // GetShadowBtnSpec, can be passed in.
    UTouchPadShadowSpec* copy = spec->Clone();
    delete m_pSpec;
    m_pSpec = copy;
}

bool UTouchPadShadowCustomButton::CheckEnable(const UFuncEnState* state)
{
    if (state == nullptr || static_cast<int>(state->funcId) != m_nFuncId)
        return false;
    const bool usable = !IsDisabled();
    // Returns true only for a real change of usability, so the caller does not repaint for a
    // record that repeats the present state.
    if (state->enabled == usable)
        return false;
    SetEnable(state->enabled);
    return true;
}

void UTouchPadShadowCustomButton::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_FUNC_ENABLE)
    {
        // LParam carries the address of an array of records and WParam their number; a count of 0
        // leaves the button as it is.
        const auto* states = reinterpret_cast<const UFuncEnState*>(static_cast<intptr_t>(msg->LParam));
        if (states == nullptr)
            return;
        for (int i = 0; i < msg->WParam; ++i)
            if (CheckEnable(&states[i]))
            {
                Repaint();
                break;
            }
        // A function-enable message ends here whether or not it changed anything; other messages,
        // and a null one, go to the base class.
        return;
    }
    UTouchPadButton::HandleSyncMessage(msg);
}

long long UTouchPadShadowCustomButton::DispatchMassage(short wParam, long long lParam)
{
    // The target and message ids are 0 until InitParam or a derived class's setters fill them in.
    return SendSyncMessage(m_nParamId, m_nOutMsg, wParam, lParam);
}

long long UTouchPadShadowCustomButton::AskParam(short code, long long lParam)
{
    return SendSyncMessage(m_nParamId, m_nInMsg, code, lParam);
}
