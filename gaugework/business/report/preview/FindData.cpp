/*
 * Owns the level-one studies and derives the layout settings from the package type.
 */
#include "FindData.h"

#include "FindDataStudy.h"

FindData::FindData()
{
    m_eType = FIND_DATA;
}

FindData::~FindData()
{
    for (FindDataStudy* p_study : m_vecStudy)
        delete p_study;
}

void FindData::SetPackageType(int32_t n_package, bool b_provider_option)
{
    constexpr int32_t kSmallParts = 3;
    constexpr int32_t kObstetric = 7;
    constexpr int32_t kVascular = 8;
    // Defaults come first, so nothing of an earlier package survives; package 7 with the option
    // set then gives layout 3, sub-layout 0 and option true.
    m_nLayoutMode = 1;
    m_nSubLayoutMode = 0;
    m_bProviderOption = false;
    if (n_package == kSmallParts)
    {
        m_nSubLayoutMode = 2;
    }
    else if (n_package == kObstetric)
    {
        m_nLayoutMode = 3;
        m_bProviderOption = b_provider_option;
    }
    else if (n_package == kVascular)
    {
        m_nLayoutMode = 2;
        m_nSubLayoutMode = 1;
    }
}
