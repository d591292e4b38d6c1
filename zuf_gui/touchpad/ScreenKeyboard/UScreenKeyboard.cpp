/*
 * Keeps one key per code in a map and makes it on demand, so a second GetKey for a code returns
 * the same object with its position and state. FindKey reads the same map without adding to it.
 */
#include "UScreenKeyboard.h"

#include "UGraphObject.h"
#include "UID.h"
#include "UScreenKeyboardKey.h"

UScreenKeyboard::UScreenKeyboard(UGraphObject* owner) : m_pOwner(owner)
{
}

UScreenKeyboard::~UScreenKeyboard()
{
    DestroyAllKeys();
}

UScreenKeyboardKey* UScreenKeyboard::GetKey(unsigned long code)
{
    auto found = m_Keys.find(code);
    if (found != m_Keys.end())
        return found->second;
    const int id = UID::GetInstance()->GetNewLocalID();
    // The key starts with an empty rectangle at 0,0, so whoever asks for it first must also place
    // it.
    auto* key = new UScreenKeyboardKey(m_pOwner, id, 0, 0, 0, 0, code);
    key->SetTextFont("TouchPadSoftKey");
    key->SetTransparentToParent(false);
    key->SetPasteImgName("TouchPanel_Button_Normal", UWidget::STATE_MAX);
    key->SetPasteImgName("TouchPanel_Button_Invalid", UWidget::STATE_DISABLE);
    key->SetPasteImgName("TouchPanel_Button_Normal_Press", UWidget::STATE_SINK);
    key->SetPasteImgName("TouchPanel_Button_Activated", UWidget::STATE_SELECTED);
    key->SetPasteImgName("TouchPanel_Button_Activated_Press", UWidget::STATE_SINK_SELECTED);
    // Registered under the same id it was built with, and stored in the map so the next request
    // finds it.
    UID::GetInstance()->RegisterID(id, key);
    m_Keys.emplace(code, key);
    return key;
}

UScreenKeyboardKey* UScreenKeyboard::FindKey(unsigned long code) const
{
    auto found = m_Keys.find(code);
    return found != m_Keys.end() ? found->second : nullptr;
}

void UScreenKeyboard::DestroyAllKeys()
{
    // A key gives its id back to the registry as it goes.
    for (auto& entry : m_Keys)
        delete entry.second;
    m_Keys.clear();
}
