#pragma once

#include "HaldenExport.h"
#include "UPageTab.h"

#include <cstdint>

// The tab of a touch-panel page: it carries a function, sizes itself to its
// text (at least the minimum tab width), takes its skin image from the tab
// style and its place in a cascade, plays the touch sound when pressed and
// posts its function when clicked.
class HALDEN_EXPORT UTouchPadPageTab : public UPageTab
{
public:
    static constexpr int kType = 164;
    static constexpr int ID_SOUNDER = 0x1001034;
    static constexpr int MSG_PLAY_TOUCH_SOUND = 0x10010E3;

    UTouchPadPageTab(const char* text, int funcId);

    int GetType() const override { return kType; }
    int GetFuncId() override { return m_nFuncId; }
    const char* GetPasteImgName() override;
    int GetActiveTabWiden() override;
    // The layout key "Zuf_TouchpadActiveTabHeightChangged", read once.
    int GetActiveTabHeightChangged() override;
    // As a plain widget, not as a page tab.
    void HandleSyncMessage(UMessage* msg) override;
    // Only a middle tab that can be clicked: the touch sound (not while
    // disabled), then the page tab's press.
    void MouseLBDown(UMessage* msg) override;
    void OnClick() override;

    // --- appended -----------------------------------------------------------------
    // Posts the function as a click; nothing without one.
    virtual void UpDate();

    void SetFuncId(int funcId) { m_nFuncId = funcId; }
    // A horizontal tab: its normal height, less what the active tab is
    // lowered by; a vertical one: its normal height.
    int GetDisplayHeight();
    // The width only while tabs fit their width; the height always.
    void Resize(int width, int height);

    // For all tabs.
    static void SetIsFitWidth(bool fit) { mIsFitWidth = fit; }
    static bool IsFitWidth() { return mIsFitWidth; }
    // For test programs: the keys read once are read again.
    static void ResetForTesting();

private:
    int32_t m_nFuncId;
    static bool mIsFitWidth;
};
