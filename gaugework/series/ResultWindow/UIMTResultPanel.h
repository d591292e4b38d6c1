#pragma once

// The panel of an intima-media thickness group: a header row names the
// side, the operation and its qualifiers, and the result rows are captioned
// by their result method ("Result Window Max", ...) instead of the item's
// name.

#include "UResultGroupPanel.h"

class GAUGEWORK_EXPORT UIMTResultPanel : public UAssignedResultGroupPanel
{
public:
    static constexpr const char* s_szHeaderKey = "0_0";

    UIMTResultPanel(UResultWindow* p_window, int n_group_id, int32_t n_op_id);
    ~UIMTResultPanel() override;

    const char* GetClassName() const override { return "UIMTResultPanel"; }
    // The header row survives every clean-up.
    void ExcludeFrom(const std::list<UDockWidget*>& keep) override;
    // The header row first, then the list's order.
    void SortRows(const std::vector<int32_t>& vec_order) override;
    void FillRow(RowSlots& slots, const UMeasResultItem& item) override;
    // The item's text when it is its full caption, else the caption of its
    // result method.
    void SetRowCaption(UResultRow* p_row, const UMeasResultItem& item) override;

    UResultRow* GetHeaderRow() const { return m_pHeader; }
    int32_t GetOpId() const { return m_nOpId; }

    // The caption of the item's result method in its operation; empty
    // when the operation shows no result of the item.
    static std::string GetResultWindowCaption(const UMeasResultItem& item);

private:
    void UpdateIMTHeader(const UMeasResultItem& item);

    UResultRow* m_pHeader = nullptr;
    int32_t m_nOpId;
};
