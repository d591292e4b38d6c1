#pragma once

#include "HaldenExport.h"
#include "URect.h"
#include "UWidget.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UAbstractEditDataStorageAssistant;
class UEditableTouchPadPagesPopPanel;
class UPageEditAssistantBase;
class UPagesPanelEditAssistantBase;
class UTouchPadButton;
class UTouchPadEditListPageTurningTimer;

// An ordered list of touch-panel buttons on as many pages as they need, in
// a grid of rows and columns, inside an editable pop-up pages panel that
// it creates. The application adds the buttons (the list owns them), lets
// the list compute their cells (PreLayout), may pad the last page with
// fillers, and lays it out (DoLayout). With edit assistants given to the
// pages panel the whole list is editable.
class HALDEN_EXPORT UTouchPadEditListPages : public UWidget
{
public:
    enum : int
    {
        MSG_INSERT = 0x10020A8,
        REQ_REMOVE = 0x10020A9,
        REQ_MOVE = 0x10020AA,
        MAIL_PAGE_EDGE = 0x10020C4,
        REQ_LIST_GESTURE = 0x1001102,
        PUB_EDGE_MAIL_OFF = 0x10000C3,
    };
    // The fixed grid of AutoLayout and its kin.
    static constexpr int kCellWidth = 202;
    static constexpr int kCellHeight = 146;
    static constexpr int kCellLeft = 30;
    static constexpr int kCellTop = 47;
    static constexpr int kCellStepX = 251;
    static constexpr int kCellStepY = 182;
    static constexpr const char* kDragType = "Panel.Button.Drag";

    struct Position
    {
        int page;
        int x;
        int y;
    };

    UTouchPadEditListPages(UObject* parent, int id, short x, short y, short width, short height);
    ~UTouchPadEditListPages() override;

    void SetLayoutParam(int rows, int columns, int left, int top, int vGap, int hGap, int buttonWidth,
                        int buttonHeight);
    void SetLevelId(const char* id);
    const std::string& GetLevelId() const { return m_strLevelId; }
    // The list takes the button.
    void AddSpec(UTouchPadButton* button);
    UTouchPadButton* GetSpec(int index);
    int GetSpecCount() const { return static_cast<int>(mButtons.size()); }
    bool IsEmpty() const { return mButtons.empty(); }
    // The cells of the buttons; the number of free cells left on the last
    // page.
    int PreLayout();
    void DoLayout();
    void AutoLayout();
    void SetCurrentPage(int page);
    int GetCurrentPage() const;
    // Shows the page that holds the list index.
    void SetCurrentPageByPos(int index);
    void SetCanBeEdit(bool can);
    void SetCriticalOffset(int offset);
    // The pages panel takes them.
    void SetEditAssistant(UPagesPanelEditAssistantBase* assistant);
    void SetEditDataStorageAssistant(UAbstractEditDataStorageAssistant* assistant);
    // Replaces (and deletes) the prototype each page copies.
    void SetPageEditAssistant(UPageEditAssistantBase* assistant);
    bool IsEditablePanelWidgetItem(UWidget* widget) const;
    void DoTurningPage();
    void DoButtonMove(const UPoint& point, int width, int height);
    bool InsertButton(int x, int y, UTouchPadButton* button);
    bool InsertByIndex(int index, UTouchPadButton* button);
    void RemoveButton(UTouchPadButton* button);
    void ReAutoLayout();
    void AppendFixButton(int offset, UWidget* button);

    UEditableTouchPadPagesPopPanel* GetPagesPanel() const { return m_pPagesPanel; }
    UTouchPadEditListPageTurningTimer* GetTurningTimer() const { return m_pTurningTimer; }
    int GetTurningDirection() const { return m_nTurningDirection; }
    const std::map<int32_t, Position>& GetButtonPositions() const { return mButtonPosions; }
    const std::vector<int32_t>& GetPageButtonCounts() const { return m_vPageButtonCount; }

    // --- operations the kinds override, in this order ----------------------------
    virtual void OnNext();
    virtual void OnPrevious();

    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;
    void SetHeight(short height) override;
    void DragEnter(UDragDropData* data, const UPoint& point) override;
    void DragLeave(UDragDropData* data) override;
    void DragMove(UDragDropData* data, const UPoint& point) override;
    UDropResult DragDrops(UDragDropData* data, const UPoint& point) override;
    void DragDrops(UDragDropData* data, UDropResult result) override;

    // Whether the last drop on a list came from that same list.
    static bool mSameCtrlMove;

private:
    bool CanTakeCell(int cell, UTouchPadButton* button, std::vector<bool>& used) const;
    URect CellRect(int cell) const;
    void DetachAll();
    UGraphObject* CreatePage();
    UGraphObject* CreateOnePage();
    void PlaceOnPage(UTouchPadButton* button, UGraphObject* page, int x, int y, int width, int height, bool editing);
    void Clear();

    UEditableTouchPadPagesPopPanel* m_pPagesPanel;
    UTouchPadEditListPageTurningTimer* m_pTurningTimer;
    int32_t m_nRows = 0;
    int32_t m_nCols = 0;
    std::vector<UWidget*> m_vFixButtons;
    std::vector<UTouchPadButton*> mButtons;
    UTouchPadButton* m_pDragOutButton = nullptr;
    int32_t m_nTurningDirection = 0;
    std::vector<std::vector<URect>> m_vPageCells;
    std::string m_strLevelId;
    std::map<int32_t, Position> mButtonPosions;
    std::vector<int32_t> m_vPageButtonCount;
    int32_t m_nLeft = 0;
    int32_t m_nTop = 0;
    int32_t m_nVGap = 0;
    int32_t m_nHGap = 0;
    int32_t m_nButtonWidth = 0;
    int32_t m_nButtonHeight = 0;
    UPageEditAssistantBase* m_pPageEditAssistant = nullptr;
};
