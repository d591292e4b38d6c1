#pragma once

// A save strategy that notes every record saved through it (clones share
// the notes) and answers nothing else.

#include "UDataStrategyBase.h"
#include "UUnivMeasData.h"

#include <memory>
#include <vector>

namespace controller_test
{
class RecordingStrategy : public UDataStrategyBase
{
public:
    RecordingStrategy() : m_pSaved(std::make_shared<std::vector<UUnivMeasData>>()) {}
    RecordingStrategy(const RecordingStrategy&) = default;

    UDataStrategyBase* Clone() const override { return new RecordingStrategy(*this); }
    void GetPatientInfo(UMeasPatientInfoDataDef&) override {}
    bool GetMeasDataById(int32_t, std::vector<UMeasDBData>*) override { return false; }
    bool SaveData(UUnivMeasData* p_data, bool, std::vector<int32_t>*) override
    {
        m_pSaved->push_back(*p_data);
        return true;
    }
    bool GetDataList(std::vector<UMeasDBData>&, int32_t, const UMeasQualifier*) override { return false; }
    bool GetFinalData(UMeasDBData&, int32_t, const UMeasQualifier*) override { return false; }
    bool GetDataByMethod(UMeasDBData&, int32_t, const UMeasQualifier*, UMeasMeanMethod) override { return false; }
    bool GetDataByIndex(UMeasDBData&, int32_t, const UMeasQualifier*, int32_t) override { return false; }

    const std::vector<UUnivMeasData>& Saved() const { return *m_pSaved; }

private:
    std::shared_ptr<std::vector<UUnivMeasData>> m_pSaved;
};
} // namespace controller_test
