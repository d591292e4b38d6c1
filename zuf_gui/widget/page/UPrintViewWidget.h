#pragma once

#include "UScrollArea.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>
#include <vector>

template <class Owner>
class UAnimationAssist;
class ULabel;
class UPrintViewPage;
class UXMLParser;
class UXmlNode;

// A scrolling preview of a report's area-tree file: its pages stacked one
// under another, scaled by the zoom factor, paged by scrolling, swipes and
// an animated move, with a page counter. Page changes are mailed to the
// parent. The pages' pictures come from the loading threads.
class ZUF_GUI_EXPORT UPrintViewWidget : public UScrollArea
{
public:
    enum ENUM_ZOOM_FACTOR : int32_t
    {
        ZOOM_FIT_PAGE = 0,
        ZOOM_FIT_WIDTH = 1,
        ZOOM_ACTUAL_SIZE = 2,
    };
    enum ENUM_PAGE_INDEX_DISPLAY : int32_t
    {
        PAGE_INDEX_HIDDEN = 0,
        PAGE_INDEX_SHOWN = 1,
    };
    // Mailed to the parent when the current page changes (lParam 0).
    static constexpr int MAIL_PAGE_CHANGED = 0x1002082;
    // Pages stand this far below the top and apart from each other.
    static constexpr int kTopMargin = 20;
    static constexpr int kPageGap = 40;

    UPrintViewWidget(UObject* parent, int id, short x, short y, short width, short height);
    ~UPrintViewWidget() override;

    int GetCurPageIndex() const { return m_nCurPageIndex; }
    void SetCurPageIndex(int index) { m_nCurPageIndex = index; }

    // An empty path or a file that cannot be read empties the view.
    void LoadIfFile(const std::string& path);
    // Makes the page current and scrolls it to the top.
    void LoadPage(int index);
    void GoNextPage();
    void GoPrevPage();
    void AnimateGoToPage(int index);
    void Zoom(ENUM_ZOOM_FACTOR factor);
    ENUM_ZOOM_FACTOR GetZoomFactor() const { return m_eZoomFactor; }
    void SetDisplayPageIndex(ENUM_PAGE_INDEX_DISPLAY mode) { m_ePageIndexDisplay = mode; }
    int GetTotalPage() const { return static_cast<int>(m_PageNodes.size()); }
    // One step of the animated move: 100 pixels at a time until the target
    // page is within 200 pixels of the top, then the page exactly.
    void OnTimer();

    const std::vector<UPrintViewPage*>& GetPages() const { return m_Pages; }
    ULabel* GetPageIndexLabel() const { return m_pPageIndexLabel; }
    bool IsAnimating() const;

    void HandleSyncMessage(UMessage* msg) override;
    void OnScrollBarScrolling(int horizontal, int vertical) override;
    void OnTPGesture(UGestureInfo* info) override;
    int GetContentSizeX() override { return 1; }
    int GetContentSizeY() override;
    int GetScrollPosY() override;
    int GetUnitIncrementX() override { return 1; }
    int GetUnitIncrementY() override;
    int GetBlockIncrementX() override { return 1; }
    int GetBlockIncrementY() override;
    bool IsEmpty() override { return m_Pages.empty(); }

protected:
    virtual void ShowPageIndex();
    virtual void HidePageIndex();

private:
    void ReloadPages();
    void ClearPages();
    int FindPageOrginOffY(int index) const;
    void PrintViewPageChanged();
    // Places the page's top at y in the view; hidden when outside it.
    void PlacePage(UPrintViewPage* page, int y);
    UPrintViewPage* FindPage(int index) const;

    std::vector<UPrintViewPage*> m_Pages;
    std::vector<UXmlNode*> m_PageNodes;
    int m_nScreenDpiX;
    int m_nScreenDpiY;
    UXMLParser* m_pParser = nullptr;
    int32_t m_nCurPageIndex;
    ENUM_ZOOM_FACTOR m_eZoomFactor = ZOOM_FIT_PAGE;
    int m_nLastScrollPosY = 0;
    int m_nGestureStartY = 0;
    int m_nGestureStartPage = 0;
    UAnimationAssist<UPrintViewWidget>* m_pAnimationAssist;
    int m_nAnimationTargetPage = 0;
    ULabel* m_pPageIndexLabel = nullptr;
    ENUM_PAGE_INDEX_DISPLAY m_ePageIndexDisplay = PAGE_INDEX_HIDDEN;
};
