#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

// The names of the built-in fetal-weight formulas: the id the measurement
// definitions use, the short name, and the name that lists the formula's
// parameters. The formula of row 4 is offered only where the regulatory
// variant is "CE"; elsewhere every walk and translation passes it over.
class GAUGEWORK_EXPORT UOBFWFormulaInfo
{
public:
    struct SEFWName
    {
        const char* szId;
        const char* szName;
        const char* szNameWithParam;
    };

    static constexpr int32_t m_nSize = 14;
    static const SEFWName m_efwNamePairs[m_nSize];

    // Walks the rows that are offered, in table order. A new iterator
    // stands before the first row; the columns are null unless it stands on
    // a row.
    class GAUGEWORK_EXPORT Iterator
    {
    public:
        Iterator() = default;
        // Moves to the next offered row; false once past the last row.
        bool Next();
        bool Valid() const { return m_nIndex >= 0 && m_nIndex < m_nSize; }
        const char* Id() const { return Valid() ? m_efwNamePairs[m_nIndex].szId : nullptr; }
        const char* Name() const { return Valid() ? m_efwNamePairs[m_nIndex].szName : nullptr; }
        const char* NameWithParam() const { return Valid() ? m_efwNamePairs[m_nIndex].szNameWithParam : nullptr; }

    private:
        int32_t m_nIndex = -1;
    };

    // Exact translations over the offered rows; null when nothing matches.
    static const char* GetParamName(const char* sz_name);        // name -> name with parameters
    static const char* GetEFWName(const char* sz_name_with_param); // name with parameters -> name
    static const char* GetNameById(const char* sz_id);
    static const char* GetIdByName(const char* sz_name);

    // Whether the row is not offered in this installation.
    static bool IsNeedHide(int32_t n_index);
};
