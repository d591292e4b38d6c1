#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>
#include <vector>

class UMeasDBService;
class UPersistFieldDef;
class UQueryExpression;

// One sample of an elastography report as the report side reads it: the
// stored row without its source and free text.
struct UElasSpcMeasItemData
{
    std::int32_t Id = -1;
    std::int32_t Category = -1;
    std::int32_t ModeType = -1;
    std::int32_t Lesion = -1;
    std::int32_t Metric = -1;
    std::int32_t DataNo = -1;
    std::string Value;
    std::int32_t Unit = 13000;
    bool IsValid = false;
};

// One row of "ElasSpecialRptData".
class GAUGEWORK_EXPORT UElasSpecialRptData
{
public:
    struct Data
    {
        UElasSpcMeasItemData Item;
        UGUID SourceUID{0};
        std::string UserDefine;
    };

    UElasSpecialRptData();
    explicit UElasSpecialRptData(const Data& data);
    UElasSpecialRptData(const UElasSpecialRptData& other);
    UElasSpecialRptData& operator=(const UElasSpecialRptData& other);
    ~UElasSpecialRptData();

    void Reset();
    const Data& GetData() const { return m_Data; }

    // One row per category, owner, mode, lesion, metric and sample number.
    bool Save(UMeasDBService* p_service);
    // The samples of one owner, mode, lesion and metric; a data number below
    // 0 lists every sample.
    static bool GetDatalistById(UMeasDBService* p_service, std::int32_t n_category, std::int32_t n_id,
                                std::int32_t n_data_no, std::int32_t n_mode_type, std::int32_t n_lesion,
                                std::int32_t n_metric, std::vector<UElasSpcMeasItemData>& vec_list);
    // Deletes the samples of a category and mode; owner, data number, lesion
    // and metric narrow the delete only when they are 0 or more.
    static bool ClearData(UMeasDBService* p_service, std::int32_t n_category, std::int32_t n_id, std::int32_t n_data_no,
                          std::int32_t n_mode_type, std::int32_t n_lesion, std::int32_t n_metric);
    static bool HasDataInDB(UMeasDBService* p_service);

private:
    static const UPersistFieldDef* InitPersistFieldDef();
    UQueryExpression SampleKey() const;

    Data m_Data;
    UPersistObject m_Persist;
};
