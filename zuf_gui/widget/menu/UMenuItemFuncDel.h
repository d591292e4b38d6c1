#pragma once

#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

// How a menu entry asks its owner, by the entry's item id, for its name,
// state and the message its command sends. Entries share their delegate and
// never own it. The class has no data; copying copies nothing.
class ZUF_GUI_EXPORT UMenuItemFuncDel
{
public:
    UMenuItemFuncDel() = default;
    UMenuItemFuncDel(const UMenuItemFuncDel&) = default;
    UMenuItemFuncDel& operator=(const UMenuItemFuncDel&) = default;
    virtual ~UMenuItemFuncDel();

    virtual bool IsMe(int64_t a, int64_t b) { return a == b; }
    // Called by an entry after its command ran.
    virtual void Log(int64_t) {}
    virtual bool NeedUpdate(int64_t, int64_t) { return false; }
    virtual int GetDestId(int64_t id) = 0;
    virtual int GetMsgIn(int64_t id) = 0;
    virtual int GetMsgOut(int64_t id) = 0;
    virtual int64_t GetMsgLp(int64_t id) = 0;
    virtual int GetMsgWp(int64_t id) = 0;
    virtual UString GetName(int64_t id) = 0;
    virtual bool IsDisabled(int64_t id) = 0;
    virtual bool IsOff(int64_t id) = 0;
    virtual bool IsChecked(int64_t id) = 0;
    virtual bool IsValidId(int64_t id) = 0;
    virtual void SetOptionsEnableState(int64_t, std::vector<int>) {}
};
