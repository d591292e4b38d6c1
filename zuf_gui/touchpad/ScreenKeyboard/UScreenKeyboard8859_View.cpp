/*
 * Holds back an accent key until the next key press, then sends either one composed character or
 * the accent followed by that key. OnKeyPressed drives this: IsDeadKey consults the switches,
 * ComposeDeadKey looks the new key up in the pending accent's table, and everything else goes to
 * the base view. The pending accent and its button are set and cleared together, and 0 means that
 * nothing waits.
 */
#include "UScreenKeyboard8859_View.h"

#include "RudevUrudev.h"
#include "UException.h"
#include "UScreenKeyboardCtrl.h"
#include "UScreenKeyboardKey.h"
#include "UScreenKeyboardTables.h"

#include <map>

UScreenKeyboard8859_View::UScreenKeyboard8859_View(UObject* parent, UScreenKeyBoardLayout* layout, int language,
                                                   int family, std::initializer_list<uint32_t> deadKeysOn)
    : UScreenKeyboardView(parent, layout), m_nLanguage(language), m_nFamily(family)
{
    // Every accent of the family is listed, switched off, before any is switched on, because
    // SetDeadKeySwitch changes listed entries and adds none.
    for (int i = 0; i < UScreenKeyboardTables::GetDeadKeyCount(family); ++i)
        m_DeadKeySwitches.emplace_back(UScreenKeyboardTables::GetDeadKey(family, i), false);
    for (uint32_t deadKey : deadKeysOn)
        SetDeadKeySwitch(deadKey, true);
    // CreateKeys reads m_nLanguage, which is set by now. A virtual call made during this
    // constructor reaches this class's overrides, not those of a class derived from it.
    InitKeyboard(UScreenKeyboardTables::CreateKeyboardCtrl(language));
}

UScreenKeyboard8859_View::~UScreenKeyboard8859_View()
{
    m_nDeadKey = 0;
    m_pDeadKeyButton = nullptr;
}

void UScreenKeyboard8859_View::CreateKeys()
{
    // Keys are placed by their codes in table 0, the normal state, whatever modifier is active
    // later.
    PlaceKeys(UScreenKeyboardTables::GetTable(m_nLanguage, 0), UScreenKeyboardTables::KEY_COUNT);
}

void UScreenKeyboard8859_View::SetImeIcon()
{
    static const std::map<int, const char*> icons = {
        {2, "TouchPanel_Qwerty_InputButton_French"},     {3, "TouchPanel_Qwerty_InputButton_German"},
        {4, "TouchPanel_Qwerty_InputButton_Spanish"},    {6, "TouchPanel_Qwerty_InputButton_Portuguese"},
        {9, "TouchPanel_Qwerty_InputButton_Czech"},      {10, "TouchPanel_Qwerty_InputButton_Turkish"},
        {11, "TouchPanel_Qwerty_InputButton_Finnish"},   {12, "TouchPanel_Qwerty_InputButton_Danish"},
        {14, "TouchPanel_Qwerty_InputButton_Icelandic"}, {15, "TouchPanel_Qwerty_InputButton_Norwegian"},
        {16, "TouchPanel_Qwerty_InputButton_Swedish"},   {17, "TouchPanel_Qwerty_InputButton_Hungarian"},
        {18, "TouchPanel_Qwerty_InputButton_Serbian"},
    };
    // A program language without an entry asserts and leaves the icon as it was.
    const auto it = icons.find(RudevUrudev::GetLocalLanguage());
    if (it == icons.end())
    {
        ZUF_ASSERT(false);
        return;
    }
    SetImeKeyIcon(it->second);
}

void UScreenKeyboard8859_View::SetDeadKeySwitch(uint32_t deadKey, bool on)
{
    for (auto& entry : m_DeadKeySwitches)
    {
        if (entry.first == deadKey)
            entry.second = on;
    }
}

bool UScreenKeyboard8859_View::IsDeadKey(uint32_t code)
{
    for (const auto& entry : m_DeadKeySwitches)
    {
        // A listed accent that is switched off gives false and so types at once like an ordinary
        // character.
        if (entry.first == code)
            return entry.second;
    }
    return false;
}

void UScreenKeyboard8859_View::GetDeadKeyTable(const KeyBoardMap*& table, int& count)
{
    table = UScreenKeyboardTables::GetComposition(m_nFamily, m_nDeadKey, count);
    // An accent the family does not know has no table: it is typed as
    // itself.
    if (table == nullptr && m_nDeadKey != 0)
        ZUF_ASSERT(false);
}

bool UScreenKeyboard8859_View::ComposeDeadKey(uint32_t code)
{
    const KeyBoardMap* table = nullptr;
    int count = 0;
    GetDeadKeyTable(table, count);
    for (int i = 0; i < count; ++i)
    {
        if (table[i].key != code)
            continue;
        // A zero entry means that the pair has no composition, so the caller types the accent and
        // the key separately.
        if (table[i].character == 0)
            return false;
        InputKey(table[i].character);
        SendKeyString(table[i].character);
        return true;
    }
    return false;
}

void UScreenKeyboard8859_View::OnKeyPressed(UGraphObject* object)
{
    // Null and objects that are not keys go straight to the base view; a pending accent keeps
    // waiting.
    if (object == nullptr || object->GetType() != UScreenKeyboardKey::kType)
    {
        UScreenKeyboardView::OnKeyPressed(object);
        return;
    }
    auto* key = static_cast<UScreenKeyboardKey*>(object);
    const uint32_t value = GetKeyValue(key);
    const uint32_t pending = m_nDeadKey;
    if (IsDeadKey(value))
    {
        // For example, ´ pressed twice sends ´´ and leaves nothing pending, so a following e stays
        // a plain e.
        if (pending != 0)
        {
            // A second accent types both; nothing waits.
            m_nDeadKey = 0;
            m_pDeadKeyButton = nullptr;
            SendKey(pending);
            SendKey(value);
        }
        else
        {
            m_nDeadKey = value;
            m_pDeadKeyButton = key;
        }
        // This path returns without the base handler, so AltGr and Shift are let go here.
        // Otherwise a modifier used to reach the accent would still apply to the next letter.
        if (IsAltGrSelected())
            ReleaseAltGr();
        if (IsShiftSelected())
            ReleaseShift();
        return;
    }
    if (pending == 0)
    {
        UScreenKeyboardView::OnKeyPressed(key);
        return;
    }
    // Composing must come before the reset, because GetDeadKeyTable picks its table by m_nDeadKey.
    const bool composed = ComposeDeadKey(value);
    // Nothing waits any more once anything is sent on.
    m_nDeadKey = 0;
    m_pDeadKeyButton = nullptr;
    if (composed)
        return;
    // No composition was found, so the accent goes out first and then the key. ^ is 94 and is sent
    // as a key code; ´ is the UTF-8 bytes C2 B4, held as 0xB4C2, and is sent as a string.
    InputKey(pending);
    if (pending > 127)
        SendKeyString(pending);
    else
        SendKeyCode(pending);
    UScreenKeyboardView::OnKeyPressed(key);
}
