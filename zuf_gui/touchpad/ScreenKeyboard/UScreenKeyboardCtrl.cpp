/*
 * Translates a key's normal code into what it produces in the current modifier state. The
 * constructor stores six tables indexed by state; SetState rebuilds the m_Values map from one of
 * them, and GetValue reads that map. Tables are matched by position: entry i of a state's table
 * belongs to the key at entry i of the normal table.
 */
#include "UScreenKeyboardCtrl.h"

#include "UException.h"

UScreenKeyboardCtrl::UScreenKeyboardCtrl(const uint32_t* normal, int normalCount, const uint32_t* caps,
                                         int capsCount, const uint32_t* shift, int shiftCount,
                                         const uint32_t* capsShift, int capsShiftCount, const uint32_t* altGr,
                                         int altGrCount, const uint32_t* capsAltGr, int capsAltGrCount)
    : m_Tables{{normal, normalCount}, {caps, capsCount},     {shift, shiftCount},
               {capsShift, capsShiftCount}, {altGr, altGrCount}, {capsAltGr, capsAltGrCount}},
      m_State(UScreenKeyBoardState::NORMAL),
      m_nNormalSize(normal != nullptr && normalCount > 0 ? normalCount : 0)
{
    // A null table or a negative count becomes an empty table, so LoadTable never reads through a
    // null pointer.
    for (Table& table : m_Tables)
        if (table.values == nullptr || table.count < 0)
            table = {nullptr, 0};
    // Loaded directly, because SetState(NORMAL) would return early with m_State already NORMAL.
    LoadTable(m_Tables[UScreenKeyBoardState::NORMAL]);
}

UScreenKeyboardCtrl::~UScreenKeyboardCtrl() = default;

void UScreenKeyboardCtrl::SetState(UScreenKeyBoardState::State state)
{
    ZUF_ASSERT(state >= UScreenKeyBoardState::NORMAL && state < UScreenKeyBoardState::MAX);
    if (state == m_State)
        return;
    m_State = state;
    if (state >= UScreenKeyBoardState::NORMAL && state < UScreenKeyBoardState::SHIFT_ALTGR)
    {
        LoadTable(m_Tables[state]);
        return;
    }
    // This state has no slot in m_Tables, so the loaded keys stay and only their values become 0.
    // Leaving the state reloads a table and so restores them.
    if (state == UScreenKeyBoardState::SHIFT_ALTGR)
    {
        // Shift and AltGr together produce nothing.
        for (auto& entry : m_Values)
            entry.second = 0;
        return;
    }
    UException::Assert("FALSE", "", __FILE__, __LINE__);
    LoadTable({nullptr, 0});
}

unsigned UScreenKeyboardCtrl::GetValue(uint32_t normalCode)
{
    // The index operator inserts a 0 for an unknown code; the next LoadTable clears it again.
    return m_Values[normalCode];
}

void UScreenKeyboardCtrl::LoadTable(const Table& table)
{
    const int size = table.count;
    ZUF_ASSERT(size == m_nNormalSize);
    m_Values.clear();
    // A table longer than the normal one has no keys for its extra entries:
    // reading them would run past the end of the normal table.
    const int count = size < m_nNormalSize ? size : m_nNormalSize;
    const uint32_t* normal = m_Tables[UScreenKeyBoardState::NORMAL].values;
    // With a at entry i of the normal table and A at entry i of the shift table, m_Values[97]
    // becomes 65. Keys beyond the end of a shorter table get no entry and so read as 0.
    for (int i = 0; i < count; ++i)
        m_Values[normal[i]] = table.values[i];
}
