#pragma once

#include "MenuResUserInfo.h"
#include "UInsertPosi.h"
#include "UResourceApplicant.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UAbstractData;
class UObject;

// The claim of one context object (a page, a dialog, the measurement menu)
// on the system menu ("MENU", managed by object 0x100100D): it captures the
// menu with its menu data and a priority, changes the data while holding
// it, asks to scroll to an item, and inserts or removes single entries.
class ZUF_GUI_EXPORT UMenuResApplicant : public UResourceApplicant
{
public:
    static constexpr int ID_MENU_RES_MANAGER = 0x100100D;
    static constexpr int MSG_SCROLL_TO_ITEM = 0x100106A;
    static constexpr int MSG_INSERT_ITEM = 0x100113B;
    static constexpr int MSG_REMOVE_ITEM = 0x100113C;
    static constexpr int MSG_IS_MENU_SHOWN = 0x1000024;
    static constexpr int MSG_OPEN_CLOSE = 0x1000022;

    UMenuResApplicant(UObject* context, const char* contextType);
    ~UMenuResApplicant() override;

    // SHORTLY when this applicant became the menu's user. The data is
    // cloned (none for null); item id -10 appoints no item.
    ResourceCaptureResult CaptureMenuResEx(const UAbstractData* data, ResApplicantPRI priority = PRIORITY_NORMAL,
                                           int appointedItemId = -10, bool moveCursor = false);
    // New data while holding the menu.
    void ChangeMenuEx(const UAbstractData* data, int appointedItemId = -10, bool moveCursor = false);
    // Takes the data over: it is destroyed when the call returns, whether
    // the entry went in or not.
    void InsertMenuItem(int anchorItemId, UAbstractData* data, UInsertPosi posi);
    void RemoveMenuItem(int itemId);
    // Only the current junior of every senior on the way up asks.
    void ScrollToAppointedMenuItem(int itemId, bool moveCursor);

    // Another junior took the menu: remember whether it was shown.
    void OnResCapturedBy(UObject* by) override;
    // Give the menu back its earlier open or closed state.
    void OnResReleasedBy(UObject* by) override;

    void SetMenuLayer(UMenuLayer layer) { mMenuLayer = layer; }
    UMenuLayer GetMenuLayer() const { return mMenuLayer; }
    void SetResCompatible(bool compatible) { mResCompatible = compatible; }
    bool GetResCompatible() const { return mResCompatible; }
    void SetContextType(const char* type) { mContextType = type != nullptr ? type : ""; }
    const UString& GetContextType() const { return mContextType; }
    bool GetAutoHide() const { return mAutoHide; }
    int32_t GetReturnFuncId() const { return mReturnFuncId; }
    bool GetMenuVisibleBeforeCapture() const { return mMenuVisibleBeforeCapture; }

private:
    void SetAutoHide(bool autoHide) { mAutoHide = autoHide; }
    void SetReturnFuncId(int32_t id) { mReturnFuncId = id; }
    // The request with this applicant's wishes and the data's clone.
    void FillInfo(MenuResUserInfo& info, const UAbstractData* data, int appointedItemId, bool moveCursor) const;
    static long long SendToMenuManager(int message, short wParam, long long lParam);

    bool mAutoHide = true;
    int32_t mReturnFuncId = -10;
    bool mMenuVisibleBeforeCapture = true;
    UMenuLayer mMenuLayer = 1;
    bool mResCompatible = false;
    UString mContextType;
};
