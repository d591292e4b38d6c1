#pragma once

#include "UFuncItem.h"
#include "UMenuItemFuncDel.h"
#include "ZufGuiExport.h"

// Answers a menu entry from the function library: the entry's item id is a
// function id, and every answer comes from that function's record (an id
// the library does not hold gives the empty record, id -10).
class ZUF_GUI_EXPORT UFuncMenuItemFuncDel : public UMenuItemFuncDel
{
public:
    UFuncMenuItemFuncDel() = default;
    UFuncMenuItemFuncDel(const UFuncMenuItemFuncDel&) = default;
    UFuncMenuItemFuncDel& operator=(const UFuncMenuItemFuncDel&) = default;
    ~UFuncMenuItemFuncDel() override;

    int GetDestId(int64_t id) override;
    int GetMsgIn(int64_t id) override;
    int GetMsgOut(int64_t id) override;
    int64_t GetMsgLp(int64_t id) override;
    int GetMsgWp(int64_t id) override;
    UString GetName(int64_t id) override;
    // Bits 0, 1 and 2 of the function's state byte.
    bool IsOff(int64_t id) override;
    bool IsDisabled(int64_t id) override;
    bool IsChecked(int64_t id) override;
    bool IsValidId(int64_t id) override;

protected:
    UFuncItem GetFuncItem(int64_t id);
    unsigned char GetState(int64_t id);
};
