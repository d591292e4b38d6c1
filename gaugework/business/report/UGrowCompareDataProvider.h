#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

class UDBInterface;
class UReportTemplate;

// The data of the fetal growth comparison view: the store and template of
// the report (neither owned) and the fetus shown, over a fixed week axis.
class GAUGEWORK_EXPORT UGrowCompareDataProvider
{
public:
    UGrowCompareDataProvider(UDBInterface* p_db, UReportTemplate* p_template, int32_t n_fetus);
    UGrowCompareDataProvider(const UGrowCompareDataProvider& other) = default;
    UGrowCompareDataProvider& operator=(const UGrowCompareDataProvider& other) = default;
    virtual ~UGrowCompareDataProvider();

    static int32_t GetStartWeeks() { return 4; }
    static int32_t GetEndWeeks() { return 46; }

    UDBInterface* GetDBInterface() const { return m_pDB; }
    UReportTemplate* GetReportTemplate() const { return m_pTemplate; }
    int32_t GetFetusIndex() const { return m_nFetus; }
    void SetFetusIndex(int32_t n_fetus) { m_nFetus = n_fetus; }

private:
    UDBInterface* m_pDB = nullptr;
    UReportTemplate* m_pTemplate = nullptr;
    int32_t m_nFetus = 0;
};
