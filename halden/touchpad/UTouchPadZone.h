#pragma once

#include "HaldenExport.h"
#include "URect.h"
#include "UTouchpadEditView.h"

#include <string>
#include <vector>

class UAbstractTouchPadControlFactory;
class UTouchPadCtrlAbstractSpec;
class UTouchPadPagesPanel;
class UTouchPadPresetGroupInfo;
class UTouchPadPresetWidgetInfo;
struct UChildMessage;
struct ZoneNode;

// One zone of a touch panel laid out by a layout file: it collects the
// control descriptions bound to its slots (page by page) and turns them into
// real controls on demand, through the application's control factory. A
// "GestureScrollArea" zone shows its pages in a swipeable pages panel (at
// most kMaxPages of them); any other zone shows one page. The zone owns its
// descriptions and the control specs of its fixed controls; its pages and
// controls are its children.
class HALDEN_EXPORT UTouchPadZone : public UTouchpadEditView
{
public:
    static const int prev_button_id;
    static const int next_button_id;
    static constexpr int kMaxPages = 20;
    // Mailed to the parent: wParam the page count, lParam the address of
    // the zone's name.
    static constexpr int MAIL_TOTAL_PAGE_COUNT = 0x100341C;
    // From a child: turn to the next or the previous page.
    static constexpr int MAIL_NEXT_PAGE = 0x10010E7;
    static constexpr int MAIL_PREV_PAGE = 0x10010E8;
    static constexpr int kChildMailQueueSize = 32;

    UTouchPadZone(UObject* parent, ZoneNode* node, URect rect);
    ~UTouchPadZone() override;
    UTouchPadZone(const UTouchPadZone&) = delete;
    UTouchPadZone& operator=(const UTouchPadZone&) = delete;

    // The order of these slots is kept for applications that derive zones.
    void CreateMoreBlankPage() override;
    virtual void Construct();
    virtual void UpdateZone();
    // Ownership passes; a description on a page past the last one adds a
    // page.
    virtual void AddButtonInfo(UTouchPadPresetWidgetInfo* info);
    // Ownership passes; a spec on a page past the last one adds a page.
    virtual void AddCtrlSpec(UTouchPadCtrlAbstractSpec* spec);
    // Destroys the single page of a zone without pages panel.
    virtual void HideZone();
    virtual void NotifyParentTotalPageCnt();
    virtual bool OnButtonNext();
    virtual bool OnButtonPrevious();
    virtual bool SetCurrentPage(int page);

    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;

    const URect& GetRect() const { return m_Rect; }
    const std::string& GetZoneName() const { return m_strZoneName; }
    void ShowCurrentPage() {}
    // Destroys the collected descriptions; the zone then has one page
    // again.
    void ClearButtonInfo();

    bool IsPaged() const;
    int GetPageCount() const { return m_nPageCount; }
    UTouchPadPresetGroupInfo* GetGroupInfo() const { return m_pGroupInfo; }
    const std::vector<UTouchPadCtrlAbstractSpec*>& GetCtrlSpecs() const { return m_vecCtrlSpec; }
    UTouchPadPagesPanel* GetPagesPanel() const { return m_pPagesPanel; }
    UGraphObject* GetSinglePage() const { return m_pSinglePage; }
    ZoneNode* GetZoneNode() const { return m_pZoneNode; }

private:
    // A new page of the pages panel with the controls of the factory's
    // selected page, when that page is a zone page.
    void AddFactoryPage(UAbstractTouchPadControlFactory* factory, int pageIndex);

    URect m_Rect;
    UGraphObject* m_pSinglePage = nullptr;
    UTouchPadPagesPanel* m_pPagesPanel = nullptr;
    std::string m_strZoneName;
    UTouchPadPresetGroupInfo* m_pGroupInfo = nullptr;
    ZoneNode* m_pZoneNode = nullptr;
    int m_nPageCount = 1;
    std::vector<UTouchPadCtrlAbstractSpec*> m_vecCtrlSpec;
    // The layout's zone kind and style, copied so that a zone never reads
    // them through a node the pool has replaced.
    std::string m_strType;
    std::string m_strUiStyle;
};
