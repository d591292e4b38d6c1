#pragma once

#include "UPageLayout.h"
#include "UString.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <map>

class UImage;
struct UGestureInfo;

// The tab of one page: a caption and an optional icon that stand for the
// page in the tab row or column. Its delegate reads the paste image by
// state, the icon, the paddings, the level and whether the tab is a
// full-screen tab.
class ZUF_GUI_EXPORT UPageTab : public UWidget
{
public:
    // Begin and end are the narrow forms of the cascade style.
    enum UTabPosi : int
    {
        TabPosi_Begin = 0,
        TabPosi_Middle = 1,
        TabPosi_End = 2,
    };
    static constexpr int CASCADE_TAB_WIDTH_BEGIN_POSI = 10;
    static constexpr int CASCADE_TAB_WIDTH_END_POSI = 30;

    // No parent until a page control adopts it.
    UPageTab(const char* caption, OrientationMode mode);
    ~UPageTab() override;

    int GetType() const override { return 27; }
    using UWidget::GetWidgetState;
    // Storage states in the reversed run mode; else disabled, active, or
    // the widget's own.
    UWidgetState GetWidgetState() override;
    // The skin image of the state, position and style.
    const char* GetPasteImgName() override;
    // Leaves room for the icon left of the text.
    UPoint GetTextPosi(const UString& text) override;
    // A tab in a row, in the middle form, is at least the minimum tab width.
    void SetWidth(short width) override;
    // Under the UI log name, else under the caption.
    void LogUI(const char* text) override;
    // Hides only the graphic object: no focus hand-over, no report.
    void Hide() override;
    // Tabs take focus index 0 (their page takes 1).
    void ResetParent(UObjectData* parent) override;
    // Enter moves the focus on into the page.
    void ProcessCharMsg(UMessage* msg) override;
    // The float picture shows and goes at once.
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;
    // Hands the gesture record of lParam to OnTPGesture.
    void TPGesture(UMessage* msg) override;

    // Repaints the whole tab.
    virtual void SetActive(bool active);
    // Sends the press request up the parent chain, as a press does.
    virtual void OnClick();
    // 10 for begin, 30 for end, -1 for middle (no fixed width).
    virtual int GetTabPosiWidth(UTabPosi posi);
    // Only a cascade tab changes its form, and with it its width.
    virtual void SetTabPosi(UTabPosi posi);
    virtual void SetMultiTabDisplayStyle(UMultiTabDisplayStyle style) { m_MultiTabDisplayStyle = style; }
    // The layout keys of the active tab's look, read once per process.
    virtual int GetActiveTabWiden();
    virtual int GetActiveTabHeighten();
    virtual int GetActiveTabHeightChangged();
    virtual bool IsCanbeClick() { return true; }
    // -10: the tab stands for no function.
    virtual int GetFuncId() { return kNoFuncId; }
    virtual void UpdateState() {}
    // Sends the gesture up the parent chain (the row is dragged).
    virtual void OnTPGesture(UGestureInfo* gesture);
    // Asks the parent chain; true for a non-zero answer.
    bool IsCurFullScreen();

    static constexpr int kNoFuncId = -10;
    // Requests a tab sends up the parent chain.
    enum UPageTabRequest : int
    {
        // lParam: the tab; the same request as a press.
        REQ_TAB_PRESSED = 0x1002007,
        // lParam: the gesture.
        REQ_TAB_GESTURE = 0x100205E,
        // lParam: the tab; a non-zero answer means a full-screen tab.
        REQ_FULL_SCREEN_TAB = 0x100205F,
    };

    bool IsActive() const { return m_bActive; }
    UTabPosi GetTabPosi() const { return m_TabPosi; }
    UMultiTabDisplayStyle GetMultiTabDisplayStyle() const { return m_MultiTabDisplayStyle; }
    OrientationMode GetOrientationMode() const { return m_OrientationMode; }
    int GetNormalWidth() const { return m_nNormalWidth; }
    void SetNormalWidth(int width) { m_nNormalWidth = width; }
    int GetNormalHeight() const { return m_nNormalHeight; }
    void SetNormalHeight(int height) { m_nNormalHeight = height; }
    // The icon of the current state when that state has an entry (which
    // may be empty), else the icon of state 0, else null.
    UImage* GetIconImage();
    // Keeps a copy; null leaves the state listed without an icon.
    void SetIconImage(UWidgetState state, const UImage* image);
    unsigned GetIconImageMaskColor() const { return m_nIconImageMaskColor; }
    void SetIconImageMaskColor(unsigned colour) { m_nIconImageMaskColor = colour; }
    int GetPaddingTop() const { return m_nPaddingTop; }
    void SetPaddingTop(int padding) { m_nPaddingTop = padding; }
    int GetPaddingLeft() const { return m_nPaddingLeft; }
    void SetPaddingLeft(int padding) { m_nPaddingLeft = padding; }
    UString GetIconName() const { return m_IconName; }
    // A null name is reported and changes nothing.
    void SetIconName(const char* name);
    unsigned char GetLevel() const { return m_nLevel; }
    void SetLevel(unsigned char level) { m_nLevel = level; }

private:
    void InitCornerSpec();

    UTabPosi m_TabPosi;
    UMultiTabDisplayStyle m_MultiTabDisplayStyle;
    int32_t m_nNormalWidth;
    OrientationMode m_OrientationMode;
    std::map<UWidgetState, UImage*> m_IconImages;
    unsigned m_nIconImageMaskColor;
    int32_t m_nPaddingTop;
    bool m_bActive;
    int32_t m_nNormalHeight;
    UString m_IconName;
    unsigned char m_nLevel;
    int32_t m_nPaddingLeft;
};
