#pragma once

#include "GaugeworkExport.h"
#include "UDBManage.h"
#include "UMeasDBData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The answers of the store's latest-row read (UMeasDBData::GetLastRawData)
// kept for one connection while the connection's change stamp stays the
// same: any write of this connection, any commit of another one on the same
// file and any schema change empty it before the next answer. Nothing is
// answered or kept inside a transaction. A recalculation asks the latest
// value of the same few variables at every published frame; between two
// frames the store rarely changes.
class GAUGEWORK_EXPORT UMeasLatestRowCache
{
public:
    struct Answer
    {
        bool bFound = false;
        UMeasDBData last;
        std::int32_t nFirstValueType = -1;
    };

    // Reads the connection's stamp; false when answers may not be kept or
    // taken now (no stamp: inside a transaction, say), which drops every
    // kept answer. A stamp other than the kept answers' one drops them all.
    bool Refresh(UDBManage* p_manage);
    // The kept answer of the item and qualifier, or null.
    const Answer* Find(std::int32_t n_item_id, const char* sz_qualifier) const;
    // Keeps the answer of a read made after the last Refresh that answered
    // true.
    void Keep(std::int32_t n_item_id, const char* sz_qualifier, const Answer& answer);
    std::size_t Size() const { return m_nCount; }

private:
    // A store holds a few hundred items; past this many answers the
    // cache starts again rather than grow with every qualifier asked.
    static constexpr std::size_t s_nMaxAnswers = 1024;
    struct Entry
    {
        std::string strQualifier;
        Answer answer;
    };
    void Clear();

    UDBManage::ChangeStamp m_stamp;
    bool m_bStamped = false;
    std::unordered_map<std::int32_t, std::vector<Entry>> m_mapAnswers;
    std::size_t m_nCount = 0;
};
