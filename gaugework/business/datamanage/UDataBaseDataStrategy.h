#pragma once

#include "GaugeworkExport.h"
#include "UDataStrategyBase.h"

// A controller's data access on a store: every operation forwards to the
// data source, which the strategy does not own; without one, reads answer
// nothing stored.
class GAUGEWORK_EXPORT UDataBaseDataStrategy : public UDataStrategyBase
{
public:
    UDataBaseDataStrategy() = default;
    UDataBaseDataStrategy(const UDataBaseDataStrategy&) = default;
    UDataBaseDataStrategy& operator=(const UDataBaseDataStrategy&) = default;
    ~UDataBaseDataStrategy() override;

    void SetDataSource(UDataBase* p_source) { m_pDataSource = p_source; }

    UMeasDataStrategyType GetStrategyType() const override;
    UDataStrategyBase* Clone() const override;
    UDataBase* GetDataBase() const override { return m_pDataSource; }
    // The exam's patient information; a source that holds passing values
    // has none, and the working database of the exam stands in for it.
    void GetPatientInfo(UMeasPatientInfoDataDef& info) override;
    bool GetMeasDataById(int32_t n_item_id, std::vector<UMeasDBData>* p_data) override;
    // A save without a source is reported and fails.
    bool SaveData(UUnivMeasData* p_data, bool b_recalculate, std::vector<int32_t>* p_affected) override;
    void UpdateDBDisplayState(int32_t n_op_id) override;
    bool GetFormula(std::string& str_formula, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                    int32_t n_formula_type) override;
    bool GetDataList(std::vector<UMeasDBData>& vec_data, int32_t n_item_id,
                     const UMeasQualifier* p_qualifier) override;
    // The row that the item's report display method chooses.
    bool GetFinalData(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier) override;
    bool GetDataByMethod(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                         UMeasMeanMethod e_method) override;
    bool GetDataByIndex(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                        int32_t n_index) override;
    DATA_TYPE GetDataType(int32_t n_item_id) override;
    bool GetSpecialData(std::string& str_value, int32_t n_item_id, const char* sz_qualifier, int32_t n_index,
                        UMeasAppendInfo e_kind) override;

private:
    UDataBase* m_pDataSource = nullptr;
};
