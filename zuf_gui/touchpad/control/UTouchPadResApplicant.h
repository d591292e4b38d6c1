#pragma once

#include "TouchPadResUserInfo.h"
#include "UResourceApplicant.h"
#include "ZufGuiExport.h"

class UTouchPadActionInterface;
class UTouchPadCtrlMaker;

// A client's claim on the touch panel ("TOUCHPAD", manager 0x100100C):
// the panel it wants is described by a maker for the normal panel and one
// for the shadow; the manager keeps clones. It also asks the container on
// the panel to change its page.
class ZUF_GUI_EXPORT UTouchPadResApplicant : public UResourceApplicant
{
public:
    enum : int
    {
        ID_TOUCHPAD_RES_MANAGER = 0x100100C,
        MSG_ACTIVE_PAGE = 0x10010DF,
        MSG_ACTIVE_PAGE_BY_FUNC = 0x10010E0,
        MSG_CURRENT_CONTAINER = 0x10010E1,
        MSG_CURRENT_PAGE_INDEX = 0x10010E2,
    };

    explicit UTouchPadResApplicant(UObject* owner);
    UTouchPadResApplicant(const UTouchPadResApplicant& other);
    UTouchPadResApplicant& operator=(const UTouchPadResApplicant& other);
    ~UTouchPadResApplicant() override;

    // The priority must lie in 0..4 (reported otherwise, asked all the same).
    ResourceCaptureResult CaptureTouchPadRes(const UTouchPadCtrlMaker* standard, const UTouchPadCtrlMaker* shadow,
                                             ResApplicantPRI priority, GESTURE_CONVERT_TYPE type);
    void ChangeTouchPadRes(const UTouchPadCtrlMaker* standard, const UTouchPadCtrlMaker* shadow,
                           GESTURE_CONVERT_TYPE type);
    void ChangeActivePage(int page, short flag);
    void ChangeActivePageByFuncID(int funcId, short flag);
    UTouchPadActionInterface* AskCurrentUser();
    int AskCurrentpageIndex();

    void SetNeedDoNave(bool need) { m_bNeedDoNave = need; }
    void SetResCompatible(bool compatible) { m_bCompatible = compatible; }

private:
    void FillRequest(TouchPadResUserInfo& request, const UTouchPadCtrlMaker* standard,
                     const UTouchPadCtrlMaker* shadow, GESTURE_CONVERT_TYPE type);
    long long AskManager(int message, short wParam, long long lParam);

    bool m_bCompatible = false;
    bool m_bNeedDoNave = false;
};
