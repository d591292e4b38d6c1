#pragma once

// The panel of an elastography group: a header row names the elasticity
// metric in use, rows measured in another metric stay hidden, the panel
// empties itself for a refill when the image's metric changes, and kPa
// values read as m/s while the metric is the shear-wave speed.

#include "UResultGroupPanel.h"

class GAUGEWORK_EXPORT USWEIResultPanel : public UAssignedResultGroupPanel
{
public:
    // The header's key text.
    static constexpr const char* s_szHeaderKey = "0_0";

    USWEIResultPanel(UResultWindow* p_window, int n_group_id, int32_t n_op_id);
    ~USWEIResultPanel() override;

    const char* GetClassName() const override { return "USWEIResultPanel"; }
    // 5482: the image's metric may have changed.
    void HandleSyncMessage(UMessage* p_msg) override;
    // The header row survives every clean-up.
    void ExcludeFrom(const std::list<UDockWidget*>& keep) override;
    void ApplyGroup(const UMeasResultGroup& group) override;
    // The header row first, then the list's order.
    void SortRows(const std::vector<int32_t>& vec_order) override;
    void CreateRow(RowSlots& slots, const UMeasResultItem& item) override;
    void FillRow(RowSlots& slots, const UMeasResultItem& item) override;
    void FormatFloatValue(float f_value, std::string& str_text, int32_t n_unit, int32_t n_item_id) override;

    UResultRow* GetHeaderRow() const { return m_pHeader; }
    int GetMetric() const { return m_nMetric; }
    int32_t GetOpId() const { return m_nOpId; }

private:
    void UpdateHeader();
    // The first metric property of a valid item becomes the panel's.
    void TakeItemMetric(const UMeasResultItem& item);

    int32_t m_nOpId;
    UResultRow* m_pHeader = nullptr;
    int m_nMetric = -1;
};
