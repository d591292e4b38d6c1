#pragma once

#include "GaugeworkExport.h"
#include "UDataStrategyBase.h"

class UMeasStudy;

// Keeps and reads controller results in a study instead of the working
// measurement database.
class GAUGEWORK_EXPORT UStudyDataStrategy : public UDataStrategyBase
{
public:
    UStudyDataStrategy() = default;
    UStudyDataStrategy(const UStudyDataStrategy&) = default;
    UStudyDataStrategy& operator=(const UStudyDataStrategy&) = default;
    ~UStudyDataStrategy() override = default;

    // Not owned; copies serve the same study.
    void SetDataSource(UMeasStudy* p_study) { m_pStudy = p_study; }
    UMeasStudy* GetDataSource() const { return m_pStudy; }

    UMeasDataStrategyType GetStrategyType() const override;
    UDataStrategyBase* Clone() const override;
    void GetPatientInfo(UMeasPatientInfoDataDef& info) override;
    bool GetMeasDataById(int32_t n_item_id, std::vector<UMeasDBData>* p_data) override;
    bool SaveData(UUnivMeasData* p_data, bool b_recalculate, std::vector<int32_t>* p_affected) override;
    bool GetDataList(std::vector<UMeasDBData>& vec_data, int32_t n_item_id,
                     const UMeasQualifier* p_qualifier) override;
    bool GetFinalData(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier) override;
    bool GetDataByMethod(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                         UMeasMeanMethod e_method) override;
    bool GetDataByIndex(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                        int32_t n_index) override;

private:
    // Asks the study for its result of the item; false when it has none.
    bool LookUp(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier);

    UMeasStudy* m_pStudy = nullptr;
};
