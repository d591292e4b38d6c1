#pragma once

#include "GaugeworkExport.h"
#include "UDataStrategyBase.h"

class UBaseMeasController;

// Reads of a controller's own results for the calculators: every read
// answers the controller's valid value of the item and qualifier. The
// controller is borrowed; nothing is saved through this strategy.
class GAUGEWORK_EXPORT UControllerDataStrategy : public UDataStrategyBase
{
public:
    UControllerDataStrategy() = default;
    UControllerDataStrategy(const UControllerDataStrategy&) = default;
    UControllerDataStrategy& operator=(const UControllerDataStrategy&) = default;
    ~UControllerDataStrategy() override;

    void SetDataSource(UBaseMeasController* p_controller) { m_pController = p_controller; }
    UBaseMeasController* GetDataSource() const { return m_pController; }

    UMeasDataStrategyType GetStrategyType() const override;
    UDataStrategyBase* Clone() const override;
    // The exam's patient information from the current working database.
    void GetPatientInfo(UMeasPatientInfoDataDef& info) override;
    // The rows of the controller's first result with the item id, when that
    // result is valid.
    bool GetMeasDataById(int32_t n_item_id, std::vector<UMeasDBData>* p_data) override;
    bool SaveData(UUnivMeasData* p_data, bool b_recalculate, std::vector<int32_t>* p_affected) override;
    bool GetDataList(std::vector<UMeasDBData>& vec_data, int32_t n_item_id,
                     const UMeasQualifier* p_qualifier) override;
    // The three ignore the method and the index: the controller holds one
    // value per item and qualifier.
    bool GetFinalData(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier) override;
    bool GetDataByMethod(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                         UMeasMeanMethod e_method) override;
    bool GetDataByIndex(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                        int32_t n_index) override;

private:
    bool GetMeasData(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier);

    UBaseMeasController* m_pController = nullptr;
};
