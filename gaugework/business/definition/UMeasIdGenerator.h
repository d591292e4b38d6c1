#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

// Hands out the ids of new definition nodes, one range of ids per kind of
// node (name space), and keeps the GUID text recorded for stored nodes.
// Every id lies in exactly one range, so two kinds of node never share one.
class GAUGEWORK_EXPORT UMeasIdGenerator
{
public:
    enum IdNameSpace : int32_t
    {
        ID_NS_INVALID = -1,
        ID_NS_0 = 0,
        ID_NS_OP = 2,            // operations (pseudo op copies)
        ID_NS_STUDY = 4,
        ID_NS_PACK = 5,          // packages and report studies
        ID_NS_6 = 6,
        ID_NS_PSEUDO_OP = 8,     // wrapping operations
        ID_NS_CUSTOM_MEAS_ITEM = 9,
        ID_NS_CUSTOM_CALC_ITEM = 10,
        ID_NS_CUSTOM_MEAS_OP = 11,
        ID_NS_CUSTOM_CALC_OP = 12,
        ID_NS_REPORT_STUDY = 13, // report study clones: a counter of its own
        ID_NS_COUNT = 14
    };

    virtual ~UMeasIdGenerator() = default;

    // A new id of the name space, never given out before; -1 (reported)
    // when the name space's range is used up.
    virtual int32_t Generate(IdNameSpace e_space) = 0;
    // Makes later ids of the name space lie above `n_id` when it is inside
    // the name space's range; ids outside the range change nothing.
    virtual void Exclude(IdNameSpace e_space, int32_t n_id) = 0;
    // The name space whose range holds the id (the lowest of a shared
    // range), ID_NS_INVALID for an id outside every range.
    virtual IdNameSpace GetNameSpaceFromId(int32_t n_id) const = 0;
    // The smallest id given out or excluded in the custom ranges (9 to 12),
    // -1 when none.
    virtual int32_t GetMinimalCustomId() const = 0;

    // GUID texts of stored nodes.
    virtual void AddId2GuidMap(int32_t n_id, const char* sz_guid) = 0;
    virtual bool ChangeGuidById(int32_t n_id, const char* sz_guid) = 0;
    // The GUID text of an id, null when none is recorded.
    virtual const char* FindGuidFromId(int32_t n_id) const = 0;
    // The id recorded for a GUID text, -1 when none.
    virtual int32_t FindIdFromGuid(const char* sz_guid) const = 0;
};
