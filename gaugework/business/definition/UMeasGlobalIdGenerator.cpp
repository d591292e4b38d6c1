/*
 * Hands out ids from five adjoining ranges, each with a counter that only moves up, and keeps a
 * two-way table of ids and GUID texts. A name space is first mapped to its range; Generate and
 * Exclude then work on that range's counter under the mutex. Ids already in use have to be
 * excluded before new ones are generated, or the counter can arrive at them again. The range
 * bounds are fixed at construction, so they are read without the lock.
 */
#include "UMeasGlobalIdGenerator.h"

#include "UException.h"

#include <limits>

UMeasGlobalIdGenerator::UMeasGlobalIdGenerator(int32_t n_first, int32_t n_second, int32_t n_third, int32_t n_fourth)
    : m_nMinimalCustomId(-1)
{
    ZUF_ASSERT_MSG(n_first < n_second && n_second < s_nReportStudyFirstId && s_nReportStudyFirstId < n_third &&
                       n_third < n_fourth,
                   "id bounds must rise");
    const int32_t n_max = std::numeric_limits<int32_t>::max();
    // Each range ends where the next begins: with bounds 1010000 and 1100000, id 1099999 is in
    // this range and 1100000 in the general one.
    m_ranges[RANGE_6] = {n_first, n_second, n_first};
    m_ranges[RANGE_GENERAL] = {n_second, s_nReportStudyFirstId, n_second};
    m_ranges[RANGE_REPORT] = {s_nReportStudyFirstId, n_third, s_nReportStudyFirstId};
    m_ranges[RANGE_PSEUDO] = {n_third, n_fourth, n_third};
    m_ranges[RANGE_CUSTOM] = {n_fourth, n_max, n_fourth};
}

UMeasGlobalIdGenerator::RangeIndex UMeasGlobalIdGenerator::RangeOf(IdNameSpace e_space) const
{
    // Name spaces 1, 3 and 7 have no name of their own but are valid.
    switch (static_cast<int32_t>(e_space))
    {
    case 6:
        return RANGE_6;
    case 8:
        return RANGE_PSEUDO;
    case 9:
    case 10:
    case 11:
    case 12:
        // The four name spaces draw from one counter, so an id given out for one is not repeated
        // for another.
        return RANGE_CUSTOM;
    case 13:
        return RANGE_REPORT;
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
        return RANGE_GENERAL;
    default:
        break;
    }
    ZUF_ASSERT_MSG(false, "id name space outside 0 to 13");
    return RANGE_GENERAL;
}

// The caller must hold the mutex. A negative minimum means that no custom id has been noted yet.
void UMeasGlobalIdGenerator::NoteCustomId(RangeIndex e_range, int32_t n_id)
{
    if (e_range == RANGE_CUSTOM && (m_nMinimalCustomId < 0 || n_id < m_nMinimalCustomId))
        m_nMinimalCustomId = n_id;
}

int32_t UMeasGlobalIdGenerator::Generate(IdNameSpace e_space)
{
    const RangeIndex e_range = RangeOf(e_space);
    std::lock_guard<std::mutex> lock(m_mutex);
    Range& range = m_ranges[e_range];
    // Never step into the next kind's range: two kinds of node would then
    // share an id.
    if (range.nCounter >= range.nEnd - 1)
    {
        ZUF_ASSERT_MSG(false, "id name space used up");
        return -1;
    }
    const int32_t n_id = ++range.nCounter;
    NoteCustomId(e_range, n_id);
    return n_id;
}

void UMeasGlobalIdGenerator::Exclude(IdNameSpace e_space, int32_t n_id)
{
    const RangeIndex e_range = RangeOf(e_space);
    std::lock_guard<std::mutex> lock(m_mutex);
    Range& range = m_ranges[e_range];
    if (n_id < range.nFirst || n_id >= range.nEnd)
        return;
    // A lower id must not pull the counter back, or ids above it would be given out twice.
    if (n_id > range.nCounter)
        range.nCounter = n_id;
    // Noted even when the counter stays, since a low id can still be the new minimum.
    NoteCustomId(e_range, n_id);
}

UMeasIdGenerator::IdNameSpace UMeasGlobalIdGenerator::GetNameSpaceFromId(int32_t n_id) const
{
    // Indexed by RangeIndex, so the order must match that enum. Ids of the general range all
    // answer ID_NS_0, whichever name space they were generated for.
    static const IdNameSpace s_first_space[RANGE_COUNT] = {ID_NS_6, ID_NS_0, ID_NS_REPORT_STUDY, ID_NS_PSEUDO_OP,
                                                          ID_NS_CUSTOM_MEAS_ITEM};
    for (int i = 0; i < RANGE_COUNT; ++i)
    {
        if (n_id >= m_ranges[i].nFirst && n_id < m_ranges[i].nEnd)
            return s_first_space[i];
    }
    return ID_NS_INVALID;
}

int32_t UMeasGlobalIdGenerator::GetMinimalCustomId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nMinimalCustomId;
}

void UMeasGlobalIdGenerator::AddId2GuidMap(int32_t n_id, const char* sz_guid)
{
    if (sz_guid == nullptr || *sz_guid == '\0')
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_mapId2Guid.find(n_id);
    // Without this the id's former text would still lead to it.
    if (it != m_mapId2Guid.end())
        m_mapGuid2Id.erase(it->second);
    m_mapId2Guid[n_id] = sz_guid;
    m_mapGuid2Id[sz_guid] = n_id;
}

bool UMeasGlobalIdGenerator::ChangeGuidById(int32_t n_id, const char* sz_guid)
{
    if (sz_guid == nullptr || *sz_guid == '\0')
        return false;
    {
        // The lock ends with this block because AddId2GuidMap takes the same mutex, which is not
        // recursive.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_mapId2Guid.find(n_id) == m_mapId2Guid.end())
            return false;
    }
    AddId2GuidMap(n_id, sz_guid);
    return true;
}

const char* UMeasGlobalIdGenerator::FindGuidFromId(int32_t n_id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_mapId2Guid.find(n_id);
    // The pointer reads the map's own string, so it holds only until a text is recorded for this
    // id again.
    return it == m_mapId2Guid.end() ? nullptr : it->second.c_str();
}

int32_t UMeasGlobalIdGenerator::FindIdFromGuid(const char* sz_guid) const
{
    // The map look-up builds a std::string from the text, which a null pointer does not allow.
    if (sz_guid == nullptr)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_mapGuid2Id.find(sz_guid);
    return it == m_mapGuid2Id.end() ? -1 : it->second;
}
