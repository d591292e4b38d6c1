/*
 * Turns key strokes into characters for keyboards with dead keys, using a language and a keyboard
 * configuration found in a registry. MsgKeyChar drives it: a dead key is consumed and flagged in
 * m_bPressed, and the next stroke is combined with it through that accent's composition table.
 * Strokes that do not compose go on through the AltGr tables, the Alt test, the Caps Lock
 * replacements and the key map, in that order. The key, the modifiers and the accent flags are
 * members shared by the helpers, so the helpers answer for the stroke stored last. Either
 * configuration may be null, and the lookups check for that.
 */
#include "Common_UISO8859_Ime.h"

#include "TKeyBoardCfg.h"
#include "TLanguageCfg.h"
#include "UImeKeyboardRegistry.h"
#include "UMessage.h"

#include <algorithm>

namespace
{
using L = TLanguageCfg;
// The order a waiting dead key is combined in.
constexpr int kCombineOrder[] = {L::CIRCUMFLEX, L::DIAERESIS, L::GRAVE, L::ACUTE, L::TILDE, L::CARON,
                                 L::BREVE, L::DEGREE, L::OGONEK, L::DOTABOVE, L::DOUBLEACUTE, L::CEDILLA};
// The order a key is tested as a dead key in.
constexpr int kDeadKeyOrder[] = {L::CIRCUMFLEX, L::DIAERESIS, L::GRAVE, L::TILDE, L::ACUTE, L::CARON,
                                 L::BREVE, L::DEGREE, L::OGONEK, L::DOTABOVE, L::DOUBLEACUTE, L::CEDILLA};
} // namespace

// The parameters come as layout, language, but the registry takes the language first.
Common_UISO8859_Ime::Common_UISO8859_Ime(unsigned layout, unsigned language)
    : m_pLanguageCfg(UImeKeyboardRegistry::Instance().GetLanguageCfg(static_cast<int>(language),
                                                                     static_cast<int>(layout))),
      m_pKeyBoardCfg(UImeKeyboardRegistry::Instance().GetKeyBoardCfg(static_cast<int>(language),
                                                                     static_cast<int>(layout)))
{
    SetCapsLock(QueryCapsLock());
    SubscribeMessage(MSG_CAPS_LOCK);
}

Common_UISO8859_Ime::~Common_UISO8859_Ime() = default;

uint16_t Common_UISO8859_Ime::StateCode() const
{
    // Caps Lock adds 4, Shift 2 and AltGr 8, so Caps Lock with Shift gives 6 and no modifier gives
    // 0. The dead key entries list their states in this coding, so the weights must stay as they
    // are.
    return static_cast<uint16_t>((IsCapsLock() ? 4 : 0) + (GetShiftPressed(m_nModifiers) ? 2 : 0) +
                                 (GetAltGrPressed(m_nModifiers) ? 8 : 0));
}

unsigned long Common_UISO8859_Ime::DeadKeyOf(int kind) const
{
    return m_pLanguageCfg != nullptr ? m_pLanguageCfg->GetDeadKey(kind, StateCode()) : 0;
}

// These getters depend on the current modifiers, so the same accent can give different values from
// one stroke to the next.
unsigned long Common_UISO8859_Ime::GetGRAVE() { return DeadKeyOf(L::GRAVE); }
unsigned long Common_UISO8859_Ime::GetACUTE() { return DeadKeyOf(L::ACUTE); }
unsigned long Common_UISO8859_Ime::GetCIRCUMFLEX() { return DeadKeyOf(L::CIRCUMFLEX); }
unsigned long Common_UISO8859_Ime::GetDIAERESIS() { return DeadKeyOf(L::DIAERESIS); }
unsigned long Common_UISO8859_Ime::GetTILDE() { return DeadKeyOf(L::TILDE); }
unsigned long Common_UISO8859_Ime::GetCARON() { return DeadKeyOf(L::CARON); }
unsigned long Common_UISO8859_Ime::GetBREVE() { return DeadKeyOf(L::BREVE); }
unsigned long Common_UISO8859_Ime::GetDEGREE() { return DeadKeyOf(L::DEGREE); }
unsigned long Common_UISO8859_Ime::GetOGONEK() { return DeadKeyOf(L::OGONEK); }
unsigned long Common_UISO8859_Ime::GetDOTABOVE() { return DeadKeyOf(L::DOTABOVE); }
unsigned long Common_UISO8859_Ime::GetDOUBLEACUTE() { return DeadKeyOf(L::DOUBLEACUTE); }
unsigned long Common_UISO8859_Ime::GetCEDILLA() { return DeadKeyOf(L::CEDILLA); }

// The null test in these checks keeps key 0 from matching the 0 that DeadKeyOf returns without a
// configuration.
bool Common_UISO8859_Ime::IsGravePressed(unsigned long key) { return m_pLanguageCfg != nullptr && key == GetGRAVE(); }
bool Common_UISO8859_Ime::IsAcutePressed(unsigned long key) { return m_pLanguageCfg != nullptr && key == GetACUTE(); }
bool Common_UISO8859_Ime::IsCircumflexPressed(unsigned long key)
{
    return m_pLanguageCfg != nullptr && key == GetCIRCUMFLEX();
}
bool Common_UISO8859_Ime::IsDiaeresisPressed(unsigned long key)
{
    return m_pLanguageCfg != nullptr && key == GetDIAERESIS();
}
bool Common_UISO8859_Ime::IsTildePressed(unsigned long key) { return m_pLanguageCfg != nullptr && key == GetTILDE(); }
bool Common_UISO8859_Ime::IsCaronPressed(unsigned long key) { return m_pLanguageCfg != nullptr && key == GetCARON(); }
bool Common_UISO8859_Ime::IsBrevePressed(unsigned long key) { return m_pLanguageCfg != nullptr && key == GetBREVE(); }
bool Common_UISO8859_Ime::IsDegreePressed(unsigned long key)
{
    return m_pLanguageCfg != nullptr && key == GetDEGREE();
}
bool Common_UISO8859_Ime::IsOgoNekPressed(unsigned long key)
{
    return m_pLanguageCfg != nullptr && key == GetOGONEK();
}
bool Common_UISO8859_Ime::IsDotAbovePressed(unsigned long key)
{
    return m_pLanguageCfg != nullptr && key == GetDOTABOVE();
}
bool Common_UISO8859_Ime::IsDoubleAcutePressed(unsigned long key)
{
    return m_pLanguageCfg != nullptr && key == GetDOUBLEACUTE();
}
bool Common_UISO8859_Ime::IsCedillaPressed(unsigned long key)
{
    return m_pLanguageCfg != nullptr && key == GetCEDILLA();
}

int Common_UISO8859_Ime::DeadKindOfKey(unsigned long key) const
{
    if (m_pLanguageCfg == nullptr || key == 0)
        return -1;
    // Every stroke asks this: the state code is worked out once, and a
    // kind's states are searched only when its dead key is this key (the
    // same answer as comparing with each kind's DeadKeyOf).
    const uint16_t state = StateCode();
    // If two kinds share a key and a state, the first in kDeadKeyOrder wins; that order puts TILDE
    // before ACUTE, unlike kCombineOrder.
    for (int kind : kDeadKeyOrder)
    {
        const TLanguageCfg::DeadKey& entry = m_pLanguageCfg->m_DeadKeys[kind];
        if (entry.key == key && std::find(entry.states.begin(), entry.states.end(), state) != entry.states.end())
            return kind;
    }
    return -1;
}

bool Common_UISO8859_Ime::HasPhoneticSymbolPressed()
{
    return std::any_of(std::begin(m_bPressed), std::end(m_bPressed), [](bool b) { return b; });
}

int Common_UISO8859_Ime::WaitingAccent() const
{
    // Should more than one flag be set, only the first in kCombineOrder is reported.
    for (int kind : kCombineOrder)
    {
        if (m_bPressed[kind])
            return kind;
    }
    return -1;
}

void Common_UISO8859_Ime::InitPressedState()
{
    std::fill(std::begin(m_bPressed), std::end(m_bPressed), false);
}

bool Common_UISO8859_Ime::IsAltGrPhoneticPressed()
{
    if (m_pLanguageCfg == nullptr)
        return false;
    // Looks at the key alone; whether AltGr is down is for the caller to know.
    return std::find(std::begin(m_pLanguageCfg->m_AltGrDeadKeys), std::end(m_pLanguageCfg->m_AltGrDeadKeys),
                     m_nKey) != std::end(m_pLanguageCfg->m_AltGrDeadKeys);
}

bool Common_UISO8859_Ime::IfAffectedByCaps() const
{
    return m_pKeyBoardCfg != nullptr && m_pKeyBoardCfg->InCapsLockList(m_nKey);
}

void Common_UISO8859_Ime::ConfigureSpecialKey(std::vector<unsigned long>& keys, const unsigned long* values,
                                              int count)
{
    for (int i = 0; values != nullptr && i < count; ++i)
        keys.push_back(values[i]);
}

void Common_UISO8859_Ime::PutResult(unsigned long character)
{
    UEuropeanIme::PutResult(character);
    // A filled second slot means the waiting accent has been used up, so its flag must not reach
    // the next stroke.
    if (GetResultValue(1) != 0)
        InitPressedState();
}

bool Common_UISO8859_Ime::ReturnFinished(int& verdict)
{
    InitPressedState();
    verdict = RESULT_READY;
    return true;
}

// True means the stroke is settled and verdict holds the answer; false leaves verdict untouched
// and lets the caller go on.
bool Common_UISO8859_Ime::ProcessAltGrKey(int& verdict)
{
    if (m_pKeyBoardCfg == nullptr)
        return false;
    bool useFirst = true;
    if (IsCapsLock() && m_pKeyBoardCfg->InCapsLockList(m_nKey))
        useFirst = false;
    // Caps Lock and Shift cancel each other for keys in the Caps Lock list: one of them alone
    // selects m_AltGrShiftMap, both or neither select m_AltGrMap. For other keys Shift alone
    // decides.
    const std::vector<KeyBoardMap>& table =
        useFirst != GetShiftPressed(m_nModifiers) ? m_pKeyBoardCfg->m_AltGrMap : m_pKeyBoardCfg->m_AltGrShiftMap;
    const uint32_t found = TKeyBoardCfg::Find(table, m_nKey);
    if (found != 0)
    {
        m_nKey = found;
        PutResult(found);
        verdict = RESULT_READY;
        return true;
    }
    if (IsAltGrPhoneticPressed())
        return false;
    // An AltGr stroke that yields nothing and is no AltGr dead key is swallowed, so it does not
    // type its plain character.
    verdict = CONSUMED;
    return true;
}

int Common_UISO8859_Ime::MsgKeyChar(UMessage* msg)
{
    if (msg == nullptr)
        return PASS_ON;
    SetCapsLock(QueryCapsLock());
    // While an accent waits, the earlier result is kept, since this stroke may still complete it.
    if (!HasPhoneticSymbolPressed())
        InitResult();
    // The low half of LParam is the key and the high half the modifiers: 0x0000000200000041 gives
    // key 0x41 and modifiers 2. Both must be stored before any helper below is called.
    m_nKey = static_cast<uint32_t>(static_cast<uint64_t>(msg->LParam) & 0xFFFFFFFFu);
    m_nModifiers = static_cast<uint32_t>(static_cast<uint64_t>(msg->LParam) >> 32);
    m_bAltGr = GetAltGrPressed(m_nModifiers);
    // Nothing is composed on the control: a result replaces nothing.
    const auto finished = [this] {
        ClearValidInputCnt();
        InitPressedState();
        return static_cast<int>(RESULT_READY);
    };
    const int waiting = WaitingAccent();
    if (waiting >= 0)
    {
        // Slot 0 is filled before the lookup; a composed character overwrites it, otherwise the
        // value stays as the first part of the result.
        SetResultValue(0, static_cast<uint32_t>(DeadKeyOf(waiting)));
        const std::vector<KeyBoardMap>* table =
            m_pLanguageCfg != nullptr ? m_pLanguageCfg->Composition(waiting) : nullptr;
        const uint32_t composed = table != nullptr ? TKeyBoardCfg::Find(*table, m_nKey) : 0;
        if (composed != 0)
        {
            SetResultValue(0, composed);
            return finished();
        }
        // A second dead key does not start a new accent: it goes into slot 1 and both flags and
        // input count are cleared.
        if (DeadKindOfKey(m_nKey) >= 0)
        {
            SetResultValue(1, m_nKey);
            return finished();
        }
        // Space after an accent ends the composition with slot 0 alone. Any other key that does
        // not compose falls through to the normal handling below, with the accent still flagged.
        if (m_nKey == 32)
            return finished();
    }
    const int dead = DeadKindOfKey(m_nKey);
    // Reached with a dead key only when no accent was waiting, because the block above returns for
    // dead keys.
    if (dead >= 0)
    {
        m_bPressed[dead] = true;
        return CONSUMED;
    }
    // AltGr has to be handled before the Alt test, which consumes the stroke without a result.
    if (m_bAltGr)
    {
        int verdict = PASS_ON;
        if (ProcessAltGrKey(verdict))
        {
            if (verdict == RESULT_READY)
                ClearValidInputCnt();
            return verdict;
        }
    }
    if (GetAltPressed(m_nModifiers))
        return CONSUMED;
    // A language without a keyboard configuration types as the control does.
    if (m_pKeyBoardCfg == nullptr)
        return PASS_ON;
    if (IsCapsLock())
    {
        const auto replaced = std::find_if(m_pKeyBoardCfg->m_CapsLockMap.begin(), m_pKeyBoardCfg->m_CapsLockMap.end(),
                                           [this](const KeyBoardMap& e) { return e.key == m_nKey; });
        // The replacement changes m_nKey itself, so the key map below is searched with the
        // replaced key.
        if (replaced != m_pKeyBoardCfg->m_CapsLockMap.end())
            m_nKey = replaced->character;
    }
    const auto mapped = m_pKeyBoardCfg->m_KeyMap.find(m_nKey);
    uint32_t character = 0;
    // Space is typed even if the key map lacks it; another unmapped key is passed on without a
    // result.
    if (mapped != m_pKeyBoardCfg->m_KeyMap.end())
        character = mapped->second;
    else if (m_nKey == 32)
        character = 32;
    else
        return PASS_ON;
    PutResult(character);
    ClearValidInputCnt();
    return RESULT_READY;
}
