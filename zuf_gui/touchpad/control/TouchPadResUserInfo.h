#pragma once

#include "ResUserInfo.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UTouchPadCtrlMaker;

// How a client wants touch gestures converted; the clients give the values
// their meaning, 2 is the default.
enum GESTURE_CONVERT_TYPE : int32_t
{
    GESTURE_CONVERT_NONE = 0,
    GESTURE_CONVERT_DEFAULT = 2,
};

// One client's request for the touch panel: its makers for the normal
// panel and for the shadow (owned clones, either may be null), whether its
// shadow is shown, its compatibility and navigation wishes, its navigation
// state and its gesture conversion.
//
// Freeing a request (also on destruction) takes the data model named by
// its standard maker out of edit mode.
class ZUF_GUI_EXPORT TouchPadResUserInfo : public ResUserInfo
{
public:
    TouchPadResUserInfo() = default;
    ~TouchPadResUserInfo() override;
    TouchPadResUserInfo(const TouchPadResUserInfo&) = delete;
    TouchPadResUserInfo& operator=(const TouchPadResUserInfo&) = delete;

    ResUserInfo* Clone() const override;
    void FreeRes() override;

    // Takes the data model of the standard maker out of edit mode.
    void LeaveEditMode() const;

    UTouchPadCtrlMaker* m_pStandardMaker = nullptr;
    UTouchPadCtrlMaker* m_pShadowMaker = nullptr;
    bool m_bInShadow = false;
    bool m_bCompatible = false;
    bool m_bNeedDoNave = false;
    std::vector<int32_t> m_Navs;
    int32_t m_nNavActivePageId = 0;
    GESTURE_CONVERT_TYPE m_GestureType = GESTURE_CONVERT_NONE;
};
