#pragma once

// The form view of the measurement result view (window kind 1): a table of
// texts in a movable frame, laid out from a form data. Columns are as wide
// as their widest text, rows have fixed heights; optional check boxes lead
// every row (a header row's box is the master box); cells may be merged
// down a column and coloured. A left click on a row that allows it frames
// the row and opens a pop-up with the one entry "Delete", which asks the
// host object 2473 to delete the row.

#include "GaugeworkExport.h"
#include "UMeasResultViewInterface.h"
#include "UMeasResultViewUIProxy.h"
#include "UObject.h"
#include "UPoint.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class UMeasResultAssignValueUI;
class UMeasResultViewDataRow;
class UMeasResultViewGraph;
class UMeasResultViewGraphCell;

class GAUGEWORK_EXPORT UMeasResultViewFormControl : public UMeasResultViewInterface,
                                                    public UMeasResultViewUIProxy,
                                                    public UObject
{
public:
    static constexpr int32_t s_nWindowId = 2000;
    static constexpr int32_t s_nDefaultRowHeight = 30;
    static constexpr int32_t s_nMaxHeight = 1000;
    static constexpr int32_t s_nCheckBoxWidth = 30;
    static constexpr int32_t s_nTextPadding = 12;
    static constexpr int32_t s_nScrollBarRoom = 50;
    static constexpr int s_nMailCheckClicked = 0x1002001;
    // Close the row pop-up.
    static constexpr int s_nMsgDialogShown = 0x1000051;
    static constexpr int s_nMsgMenuChanged = 0x1000015;
    static constexpr int s_nMsgCloseList = 0x100200E;
    static constexpr int s_nMsgPressOutside = 0x1002014;
    static constexpr int s_nMsgChosen = 0x100200A;
    // The row pop-up's one entry.
    static constexpr int32_t s_nTagDelete = -111;
    static constexpr uint32_t s_nActiveBorderColour = 0x01EFEF;
    // The delete request to the host.
    static constexpr int32_t s_nHostId = 2473;
    static constexpr int32_t s_nMsgDeleteRow = 26477;
    static constexpr int32_t s_nDeleteCommand = 10;

    // The record of a delete request; the receiver owns and frees it.
    struct DeleteRequest
    {
        int32_t nCommand = s_nDeleteCommand;
        int32_t nRowId = 0;
        uint8_t bFlag = 1;
    };

    UMeasResultViewFormControl();
    ~UMeasResultViewFormControl() override;

    const char* GetClassName() const override { return "UMeasResultViewFormControl"; }

    // As a window.
    bool SetFormData(UMeasResultViewFormData* p_data) override;
    void Clear() override;
    void Show() override;
    void Hide() override;
    bool IsVisible() override;
    void GetPosition(UPoint* p_point) override;
    void SetPosition(int16_t x, int16_t y) override;

    // As the owner of its frame.
    bool Create(UObject* p_parent, int x, int y) override;
    UMeasResultViewInterface* GetInterface() override { return this; }
    bool HasTitleBar() override { return true; }
    void OnMouseLBUp(UMessage* p_msg) override;
    void OnMouseLBDoubleClick(UMessage* p_msg) override;
    bool OnChildMessage(UChildMessage* p_mail) override;
    using UMeasResultViewUIProxy::SetPosition;

    void HandleSyncMessage(UMessage* p_msg) override;

    // The first clickable cell whose rectangle holds the screen point.
    UMeasResultViewGraphCell* FindCellAt(const UPoint& point) const;
    void OpenRowPopup(const UPoint& point);
    void CloseRowPopup();

    UMeasResultViewGraph* GetGraph() const { return m_pGraph; }
    const std::vector<int32_t>& GetColumnWidths() const { return m_vecWidth; }
    const std::vector<UMeasResultViewGraphCell*>& GetCheckBoxCells() const { return m_vecCheckBoxCells; }
    UMeasResultViewGraphCell* GetActiveCell() const { return m_pActiveCell; }
    UMeasResultAssignValueUI* GetRowPopup() const { return m_pPopup.get(); }

private:
    void MeasureRow(const UMeasResultViewDataRow& row);
    bool AddRow(const UMeasResultViewDataRow& row);
    void OnPopupChoice(long long n_index);

    std::vector<int32_t> m_vecWidth;
    UMeasResultViewGraph* m_pGraph = nullptr; // owned
    int32_t m_nDefaultRowHeight = s_nDefaultRowHeight;
    int32_t m_nMaxHeight = s_nMaxHeight;
    bool m_bCheckBox = false;
    int32_t m_nNextRowTop = 0;
    std::map<int, UMeasResultViewGraphCell*> m_MapMergeCell;
    std::vector<UMeasResultViewGraphCell*> m_vecCheckBoxCells;
    std::unique_ptr<UMeasResultAssignValueUI> m_pPopup;
    UMeasResultViewGraphCell* m_pActiveCell = nullptr;
};
