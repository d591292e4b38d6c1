#pragma once

#include "UMenuItemElem.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UParamToStr;
class USingleSelectedMenuCell;

// All values of a parameter side by side in one menu row, one cell per
// value, the cell of the current value marked. Operating a cell sets the
// parameter to its value (a set-value event in the UI queue); the owner's
// change notice moves the mark.
class ZUF_GUI_EXPORT USingleSelectedMenu : public UMenuItemElem
{
public:
    static constexpr int FirstCellId = 0x8000;

    // The converter is not owned. Without converter, delegate or values the
    // row is reported and builds no cells.
    USingleSelectedMenu(int64_t itemId, const UParamToStr* converter, const int32_t* values, const char* const* iconNames,
                        int count, UMenuItemFuncDel* funcDel);
    ~USingleSelectedMenu() override;

    USingleSelectedMenu(const USingleSelectedMenu&) = delete;
    USingleSelectedMenu& operator=(const USingleSelectedMenu&) = delete;

    const char* GetClassName() const override { return "USingleSelectedMenu"; }
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;
    void SetWidth(short width) override;
    // The cells in order.
    void GetSingleMenuItem(ElementList& list) override;
    bool CanBeDefaultCurrentItem() override { return false; }
    void GetItemMargin(short& left, short& right) override;
    void OnCommand(UMenuCommandType type, int step) override;

    void SetCurIndex(int index);
    // A cell (by its id) was operated.
    void OnCellCommand(int cellId);

    int GetCurIndex() const { return mCurIndex; }
    const std::vector<int32_t>& GetValues() const { return mValues; }
    const std::vector<USingleSelectedMenuCell*>& GetCells() const { return mCells; }
    USingleSelectedMenuCell* GetMarkedCell() const;
    int GetChangeMessage() const { return mMsgOut; }

private:
    void LayoutCells(short width);

    const UParamToStr* mParamToStr = nullptr;
    std::vector<int32_t> mValues;
    int mCurIndex = -1;
    int mMsgOut = 0;
    std::vector<USingleSelectedMenuCell*> mCells;
};
