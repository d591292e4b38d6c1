#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UPersistObject.h"

#include <vector>

class UMeasDBService;
class UPersistFieldDef;

// One row of "ControllerRelative": a measuring controller whose value feeds
// a calculating controller.
class GAUGEWORK_EXPORT UMeasDBControllerRelative
{
public:
    struct Data
    {
        UGUID m_uMeasGUID{0};
        UGUID m_uRelativeCalcGUID{0};
    };

    UMeasDBControllerRelative();
    UMeasDBControllerRelative(const UGUID& meas_guid, const UGUID& calc_guid);
    UMeasDBControllerRelative(const UMeasDBControllerRelative& other);
    UMeasDBControllerRelative& operator=(const UMeasDBControllerRelative& other);
    ~UMeasDBControllerRelative();

    void Reset();

    const UGUID& GetMeasGUID() const { return m_Data.m_uMeasGUID; }
    const UGUID& GetRelativeCalcGUID() const { return m_Data.m_uRelativeCalcGUID; }

    // One row per pair: an existing pair is rewritten, not repeated.
    bool Save(UMeasDBService* p_service);
    // The first row fed by the measuring controller.
    bool Load(UMeasDBService* p_service, const UGUID& meas_guid);

    static bool GetCalcGuidList(UMeasDBService* p_service, const UGUID& meas_guid, std::vector<UGUID>& vec_calc);
    static bool GetMeasGuidList(UMeasDBService* p_service, const UGUID& calc_guid, std::vector<UGUID>& vec_meas);
    static bool DeleteByMeas(UMeasDBService* p_service, const UGUID& meas_guid);
    static bool DeleteByCalc(UMeasDBService* p_service, const UGUID& calc_guid);

private:
    static const UPersistFieldDef* InitPersistFieldDef();
    static std::vector<UGUID> DistinctColumn(UMeasDBService* p_service, const char* sz_key, const UGUID& key,
                                             bool b_want_calc);

    Data m_Data;
    UPersistObject m_Persist;
};
