#pragma once

#include "GaugeworkExport.h"
#include "UDataBase.h"
#include "UMeasCodes.h"

#include <cstdint>
#include <string>
#include <vector>

class UMeasPatientInfoDataDef;
class UMeasQualifier;
struct UUnivMeasData;

// Which kind of data access a controller holds.
enum UMeasDataStrategyType : int32_t
{
    MEAS_DATA_STRATEGY_DATABASE = 0,
    MEAS_DATA_STRATEGY_CONTROLLER = 1,
    MEAS_DATA_STRATEGY_STUDY = 2,
    MEAS_DATA_STRATEGY_BASE = 3
};

// How a controller reaches its data: reads and saves of its item's results
// through whatever the concrete strategy stands on. The order of the
// operations is the order of the interface and must not change.
class GAUGEWORK_EXPORT UDataStrategyBase
{
public:
    UDataStrategyBase() = default;
    virtual ~UDataStrategyBase();

    virtual UMeasDataStrategyType GetStrategyType() const;
    // A new copy that the caller owns.
    virtual UDataStrategyBase* Clone() const = 0;
    // The store behind the strategy, null when there is none.
    virtual UDataBase* GetDataBase() const;
    virtual void GetPatientInfo(UMeasPatientInfoDataDef& info) = 0;
    virtual bool GetMeasDataById(int32_t n_item_id, std::vector<UMeasDBData>* p_data) = 0;
    virtual bool SaveData(UUnivMeasData* p_data, bool b_recalculate, std::vector<int32_t>* p_affected) = 0;
    virtual void UpdateDBDisplayState(int32_t n_op_id);
    virtual bool GetFormula(std::string& str_formula, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                            int32_t n_formula_type);
    virtual bool GetDataList(std::vector<UMeasDBData>& vec_data, int32_t n_item_id,
                             const UMeasQualifier* p_qualifier) = 0;
    virtual bool GetFinalData(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier) = 0;
    virtual bool GetDataByMethod(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                 UMeasMeanMethod e_method) = 0;
    virtual bool GetDataByIndex(UMeasDBData& data, int32_t n_item_id, const UMeasQualifier* p_qualifier,
                                int32_t n_index) = 0;
    virtual DATA_TYPE GetDataType(int32_t n_item_id);
    virtual bool GetSpecialData(std::string& str_value, int32_t n_item_id, const char* sz_qualifier, int32_t n_index,
                                UMeasAppendInfo e_kind);

protected:
    UDataStrategyBase(const UDataStrategyBase&) = default;
    UDataStrategyBase& operator=(const UDataStrategyBase&) = default;
};
