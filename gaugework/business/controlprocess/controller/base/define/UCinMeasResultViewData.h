/*
 * Groups the result-view values of a cine file as public fields with starting values. The
 * static_asserts stop the build when a change to a member or to its packing alters the size of a
 * block. Nothing here checks that fields agree, so code that sets m_pPWParamMap has to set
 * m_nPWParamCount with it.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UMeasPresetRecords.h"
#include "UPWAutoTraceParameterData.h"
#include "UPWParameterUnitCaptionMap.h"

#include <cstdint>
#include <vector>

// Both blocks are stored as they are in cine files.
static_assert(sizeof(UResultWindowPos) == 20, "the result window position block is 20 bytes");
static_assert(sizeof(UPWAutoTraceParameterData) == 56, "the trace parameter block is 56 bytes");
static_assert(sizeof(UPWParameterUnitCaptionMap::Entry) == 264, "a PW parameter entry is 264 bytes");

// The result-view state kept with a cine file.
class GAUGEWORK_EXPORT UCinMeasResultViewData
{
public:
    UCinMeasResultViewData() = default;
    // Copies and moves go member by member, so m_pPWParamMap is carried over as an address. Both
    // records then point to the same entries, which may be freed only once; a move leaves the
    // source's pointer and count in place too.
    UCinMeasResultViewData(const UCinMeasResultViewData&) = default;
    UCinMeasResultViewData(UCinMeasResultViewData&&) = default;
    UCinMeasResultViewData& operator=(const UCinMeasResultViewData&) = default;
    UCinMeasResultViewData& operator=(UCinMeasResultViewData&&) = default;

    int32_t m_nVersion = 1;
    UResultWindowPos m_resultWinPos;
    uint32_t m_nResultBGColor = 0;
    bool m_bResultWinDisplay = false;
    UPWAutoTraceParameterData m_autoTraceParam;
    UPWAutoTraceParameterData m_vtiParam;
    bool m_bVTIGraphOn = false;
    float m_fVTICinDiam = -1.0f;
    std::vector<UVTIGraphData> m_vecVTIGraphData;
    // Counts entries, not bytes: 3 entries take 792 bytes.
    int32_t m_nPWParamCount = 0;
    // Not the record's: whoever fills or reads it allocates and frees the
    // m_nPWParamCount entries.
    UPWParameterUnitCaptionMap::Entry* m_pPWParamMap = nullptr;
    uint32_t m_nRulerRestingColor = 0xB4B4B4;
    uint32_t m_nRulerActiveColor = 0xFAFAFA;
    uint32_t m_nResultRestingColor = 0xB4B4B4;
    uint32_t m_nResultActiveColor = 0xFAFAFA;
    int32_t m_nCursorSize = 0;
    int32_t m_nLineDisplay = 0;
    int32_t m_nEllipseCursorDisplay = 0;
    int32_t m_nResultDisplayMethod = 0;
    bool m_bReserved = false;
    std::vector<UGUID> m_vecImageGuid;
    int32_t m_nPWScope = 0;
};
