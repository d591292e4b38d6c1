#pragma once

#include "HaldenExport.h"
#include "UWidget.h"

#include <cstdint>
#include <string>
#include <vector>

class UPointProgress;
class UTouchPadPagesPanelAnimationProcessor;
class UTouchPadPanelClipWidget;
struct UGestureInfo;

// Shows one of several pages of touch-panel controls at a time and turns
// pages by a horizontal swipe with a spring animation, or at once. The
// current page and its two neighbours stand side by side on a strip seen
// through the clip window; the others wait one panel height above it. Page
// dots at the bottom show the count and the current page, and every change
// of page is published (count in wParam, page index in lParam). The panel
// owns its pages.
class HALDEN_EXPORT UTouchPadPagesPanel : public UWidget
{
public:
    static constexpr int MSG_PAGE_STATE = 0x1050001;
    // Mail to the parent at a page edge: wParam 0 before the first page,
    // 1 after the last.
    static constexpr int MAIL_PAGE_EDGE = 0x10020C4;
    static constexpr int REQ_CAN_SWIPE = 0x100118D;
    static constexpr int REQ_FORWARDED_GESTURE = 0x100103D;
    static constexpr int MSG_EDGE_MAIL_OFF = 0x10000C3;
    static constexpr int MSG_EDGE_MAIL_ON = 0x10000C4;
    static constexpr int MSG_SWIPE_ENABLE = 0x10000D8;
    static constexpr int kSecondScreenId = 0x1001002;
    static constexpr int MSG_RECOMPUTE_MOUSE_OWNER = 0x1001020;

    UTouchPadPagesPanel(UObject* parent, int id, short x, short y, short width, short height);
    ~UTouchPadPagesPanel() override;

    // Takes ownership and appends the page.
    void AddPage(UGraphObject* page);
    // Frees every page.
    void ClearPage();
    int GetCurrentPage() const { return mCurrentPage; }
    UGraphObject* GetIndexPage(int index);
    void SetCurrentPage(int current_page);
    void SetGestureCanBeUsed(bool can) { m_bGestureCanBeUsed = can; }
    bool IsGestureCanBeUsed() const { return m_bGestureCanBeUsed; }
    // Percent of a page beyond which a released swipe completes the turn.
    void SetCriticalOffset(int offset);
    int GetCriticalOffset() const { return m_nCriticalOffset; }
    void SetFunctionScene(const std::string& scene) { m_strFunctionScene = scene; }
    const std::string& GetFunctionScene() const { return m_strFunctionScene; }
    void SetPanelPasteImgName(const char* name);
    void SetPointProgressPosi(short x, short y);
    void UpdatePointProgress();

    virtual int GetPageCount();
    virtual void SetActive();
    virtual void OnNext();
    virtual void OnPrevious();
    virtual void OnGesture(UGestureInfo* info);
    virtual bool IsValidWidgetType(const UString& type);

    void HandleSyncMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;
    void SetHeight(short height) override;
    UString GetWidgetType() override;
    void GenerateWidgetInfo(UNewWidgetInfo& info) override;
    bool ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool) override;
    void TPGesture(UMessage* msg) override;

    // The steps of a swipe, called by the panel's animation processor.
    void OnMovePagesBegin();
    void OnMoveUpdataPages(int offset);
    void OnMovePagesEnd(int animationPosi, bool towardLarger);

    // For inspection.
    UPointProgress* GetPointProgress() const { return m_PointProgress; }
    UTouchPadPanelClipWidget* GetClipWidget() const { return m_PagesClipWidget; }
    UWidget* GetBackGroundWidget() const { return m_BackGroundWidget; }
    UTouchPadPagesPanelAnimationProcessor* GetAnimationProcessor() const { return m_pAnimationProcessor; }

protected:
    UWidget* GetPagesParent() const { return m_PagesParent; }
    // Places the current page and its neighbours on the strip.
    void ShowCurrentPage();

private:
    void PublishPageState(int count, int current);

    std::string m_strFunctionScene;
    std::vector<UGraphObject*> m_Pages;
    int32_t mCurrentPage;
    bool m_bGestureCanBeUsed;
    UPointProgress* m_PointProgress;
    UWidget* m_PagesParent;
    UTouchPadPanelClipWidget* m_PagesClipWidget;
    UWidget* m_BackGroundWidget;
    UTouchPadPagesPanelAnimationProcessor* m_pAnimationProcessor;
    bool m_bEdgeMailSuppressed;
    UGraphObject* m_pCurPage;
    UGraphObject* m_pPrevPage;
    UGraphObject* m_pNextPage;
    int32_t m_nCriticalOffset;
};
