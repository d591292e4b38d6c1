#pragma once

#include "UOBPresetDataInterface.h"

// The editing model of the fetal-growth page: its items with their print
// flags, custom growth tables and formulas, and the number of growth
// results in the report.
class GAUGEWORK_EXPORT UFGMeasItemDataInterface : public UOBPresetDataInterface
{
public:
    static constexpr int s_nMsgShowTable = 26456;
    static constexpr int s_nMsgShowFormula = 26468;

    UFGMeasItemDataInterface() : UOBPresetDataInterface(UObTableItem::FG_TABLE) {}

    DataInterfaceType GetDataType() const override { return FGDataInterface; }
    void PostOperationMessage(UCustomObTable* p_table) override;
    void PostOperationFormulaMessage(UCustomObFormulaInfo* p_formula) override;
    using UOBPresetDataInterface::GetStandardFormulaDesc;
    void GetStandardFormulaDesc(AuthorDescList& vec_desc, int n_item_id) override;
    void InitUIDesc() override;
    void LoadMeasItems() override;
    void LoadParam() override {}
    void SaveDefaultFormulaAndParam() override;

    void SetFgNumOfReport(int n) { m_nFgNumOfReport = n; }
    int GetFgNumOfReport() const { return m_nFgNumOfReport; }

private:
    int m_nFgNumOfReport = 4;
};
