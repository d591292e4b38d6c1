#include "UGrowCompareDataProvider.h"

UGrowCompareDataProvider::UGrowCompareDataProvider(UDBInterface* p_db, UReportTemplate* p_template, int32_t n_fetus)
    : m_pDB(p_db), m_pTemplate(p_template), m_nFetus(n_fetus)
{
}

// The store and template belong to the report; they are only forgotten.
UGrowCompareDataProvider::~UGrowCompareDataProvider()
{
    m_pDB = nullptr;
    m_pTemplate = nullptr;
}
