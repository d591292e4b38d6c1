#pragma once

#include "GaugeworkExport.h"
#include "UMeasIdGenerator.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

// The id generator of the definition manager. Built from four bounds
// (1010000, 1100000, 10000000, 100000000 in the manager), it keeps these
// ranges, each with one counter:
//   name space 6:              [first, second)
//   name spaces 0-5, 7 (>13):  [second, 9000000)
//   name space 13:             [9000000, third)
//   name space 8:              [third, fourth)
//   name spaces 9-12 (shared): [fourth, 2^31 - 1)
// Generate answers the counter plus one; a counter starts at its range's
// first id, so the first id given out is one above it.
class GAUGEWORK_EXPORT UMeasGlobalIdGenerator : public UMeasIdGenerator
{
public:
    static constexpr int32_t s_nReportStudyFirstId = 9000000;

    UMeasGlobalIdGenerator(int32_t n_first, int32_t n_second, int32_t n_third, int32_t n_fourth);

    int32_t Generate(IdNameSpace e_space) override;
    void Exclude(IdNameSpace e_space, int32_t n_id) override;
    IdNameSpace GetNameSpaceFromId(int32_t n_id) const override;
    int32_t GetMinimalCustomId() const override;

    void AddId2GuidMap(int32_t n_id, const char* sz_guid) override;
    bool ChangeGuidById(int32_t n_id, const char* sz_guid) override;
    const char* FindGuidFromId(int32_t n_id) const override;
    int32_t FindIdFromGuid(const char* sz_guid) const override;

private:
    struct Range
    {
        int32_t nFirst;   // the counter's start; ids above it are given out
        int32_t nEnd;     // first id beyond the range
        int32_t nCounter; // the last id given out or excluded
    };
    enum RangeIndex
    {
        RANGE_6,
        RANGE_GENERAL,
        RANGE_REPORT,
        RANGE_PSEUDO,
        RANGE_CUSTOM,
        RANGE_COUNT
    };

    // The range a name space draws from; an unknown name space is reported
    // and served from the general range.
    RangeIndex RangeOf(IdNameSpace e_space) const;
    void NoteCustomId(RangeIndex e_range, int32_t n_id);

    mutable std::mutex m_mutex;
    Range m_ranges[RANGE_COUNT];
    int32_t m_nMinimalCustomId;
    std::map<int32_t, std::string> m_mapId2Guid;
    std::map<std::string, int32_t> m_mapGuid2Id;
};
