#pragma once

#include "UResManager.h"
#include "ZufGuiExport.h"

#include <cstdint>

// Arbitrates one key of the control panel ("KEY") among the objects that
// want it, and keeps the key's function available only while a holder asks
// for it: on every change of holder the UI centre is told to enable the
// function (a holder whose request leaves it enabled) or to disable it (no
// holder, or a holder that asked for it disabled). Key messages sent to the
// manager go to the holder. Main task only.
class ZUF_GUI_EXPORT UKeyResManager : public UResManager
{
public:
    // No function: not allowed for a key.
    static constexpr int32_t FUNCID_UNDEF = -10;

    // Registers as object id and disables the key's function at once; a
    // function id of FUNCID_UNDEF is reported.
    UKeyResManager(UObject* parent, int id, int32_t funcId);
    ~UKeyResManager() override;

    int32_t GetFuncId() const { return m_nFuncId; }

protected:
    void UserChanged() override;
    // The base tells of no change when the resource had no user before;
    // the function's state must follow that new holder all the same.
    bool RegainUse(const ResUserInfo* requester, bool flag) override;
    // Without a holder the message is dropped.
    void Dispatch(UMessage* msg) override;

private:
    void SendFuncState(bool disable);

    int32_t m_nFuncId;
};
