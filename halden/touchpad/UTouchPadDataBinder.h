#pragma once

#include "HaldenExport.h"
#include "UObject.h"

#include <string>
#include <vector>

class UFuncDesc;
class URect;
class UTouchPadCtrlAbstractSpec;
class UTouchPadDataInfo;
class UTouchPadPresetWidgetInfo;
class UTouchPadZone;
struct ApplicationNode;
struct DataNode;

// The touch panel of one application laid out by its registered layout
// file: one zone per zone of the layout (children of the given parent,
// owned here), the layout's fixed controls placed into their slots, and
// lists of function descriptions bound to a zone's free slots page by page.
// It also keeps the page state the pages panels publish and answers the
// page commands. Main task only. The zones point into the layout pool: a
// binder must not outlive a new registration of its application's layout,
// nor the parent of its zones (it deletes them itself).
class HALDEN_EXPORT UTouchPadDataBinder : public UObject
{
public:
    // Published by every pages panel: wParam the page count, lParam the
    // current page index.
    static constexpr int PUB_PAGE_STATE = 0x1050001;
    // Published page command, by wParam: 2 next, 3 previous, 35 progress in
    // percent, 9 the current page index.
    static constexpr int PUB_PAGE_COMMAND = 0x1001166;
    // Published after a page state: wParam 25, lParam the packed state.
    static constexpr int PUB_PAGE_PARAM = 0x10000C8;
    static constexpr short kPageParamUpdate = 25;
    enum : short
    {
        PAGE_CMD_NEXT = 2,
        PAGE_CMD_PREVIOUS = 3,
        PAGE_CMD_CURRENT_INDEX = 9,
        PAGE_CMD_PROGRESS = 35,
    };

    UTouchPadDataBinder(UObject* zoneParent, const std::string& appName);
    ~UTouchPadDataBinder() override;
    UTouchPadDataBinder(const UTouchPadDataBinder&) = delete;
    UTouchPadDataBinder& operator=(const UTouchPadDataBinder&) = delete;

    void HandleSyncMessage(UMessage* msg) override;

    // Places the descriptions into the free slots of the named zone, page
    // after page; false when the layout has no such zone, the binder has
    // none, or the zone has no free slot for them.
    bool BindToZone(const UTouchPadDataInfo& info);
    void ClearButtonInfo(const std::string& zoneName);
    // One more blank page at the end of the named paged zone, whose
    // controls enter edit mode.
    void CreateBlankEditPage(UTouchPadDataInfo& info);
    void ShowZone(const std::string& zoneName);
    void HideZone(const std::string& zoneName);
    void ShowAllZones();
    bool OnNextPage(std::string unused);
    bool OnPrevPage(std::string unused);
    bool SetCurrentPage(int page);

    std::string& getAppName() { return m_strAppName; }
    std::vector<UTouchPadZone*>& getAllPadZone() { return m_vecPadZone; }
    // The slot of that number in the named zone of the layout, or null.
    DataNode* GetDataNodeByPosition(const std::string& zoneName, int position);

    int GetPageParam() const { return m_nPageParam; }
    int GetTotalPageCount() const { return m_nTotalPageCount; }
    int GetCurrentPageIndex() const { return m_nCurrentPageIndex; }

private:
    void ConstractZone(const std::string& zoneName);
    std::vector<DataNode>* GetDataByZone(const std::string& appName, const std::string& zoneName);
    UTouchPadZone* GetTouchPadZoneByZoneName(const std::string& zoneName);
    UTouchPadPresetWidgetInfo* CreateButtonInfo(const std::string& widgetType, UFuncDesc* desc, const URect& rect,
                                                const std::string& title);
    UTouchPadCtrlAbstractSpec* CreateCtrlSpec(const std::string& widgetType, UFuncDesc* desc, const URect& rect,
                                              const std::string& title);
    void PlaceReservations();
    void UpdatePageParam();

    std::string m_strAppName;
    ApplicationNode* m_pApplicationData = nullptr;
    std::vector<UTouchPadZone*> m_vecPadZone;
    int m_nPageParam = 0;
    int m_nTotalPageCount = 0;
    int m_nCurrentPageIndex = 0;
};
