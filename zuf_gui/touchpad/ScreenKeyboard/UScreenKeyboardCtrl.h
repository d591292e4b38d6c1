#pragma once

#include "UScreenKeyBoardState.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <map>

// The character table of one keyboard view: what each character key
// produces in each modifier state. A key is known by its code in the normal
// table, which doubles as the list of the view's character keys in layout
// order. The tables are the view's constant data (a state without a table
// passes null with count 0); only the current state changes.
class ZUF_GUI_EXPORT UScreenKeyboardCtrl
{
public:
    UScreenKeyboardCtrl(const uint32_t* normal, int normalCount, const uint32_t* caps, int capsCount,
                        const uint32_t* shift, int shiftCount, const uint32_t* capsShift, int capsShiftCount,
                        const uint32_t* altGr, int altGrCount, const uint32_t* capsAltGr, int capsAltGrCount);
    ~UScreenKeyboardCtrl();
    UScreenKeyboardCtrl(const UScreenKeyboardCtrl&) = delete;
    UScreenKeyboardCtrl& operator=(const UScreenKeyboardCtrl&) = delete;

    // Loads the state's table; SHIFT_ALTGR keeps the keys with value 0. The
    // current state again changes nothing.
    void SetState(UScreenKeyBoardState::State state);
    UScreenKeyBoardState::State GetState() const { return m_State; }
    // What the key of this normal code produces now; a code the table does
    // not hold gives 0 (and is remembered so).
    unsigned GetValue(uint32_t normalCode);
    int GetNormalSize() const { return m_nNormalSize; }

private:
    struct Table
    {
        const uint32_t* values;
        int count;
    };

    void LoadTable(const Table& table);

    Table m_Tables[UScreenKeyBoardState::SHIFT_ALTGR];
    UScreenKeyBoardState::State m_State;
    int m_nNormalSize;
    std::map<uint32_t, uint32_t> m_Values;
};
