#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"

#include <array>
#include <cstdint>
#include <string>

class UAnalyzeParser;
class UDBInterface;
class UFindDataHolder;

// The private state of an analysis data handler or of the analysis
// interface offered to the programs. The handler fills only the find-data
// holder; the interface its arguments, a query interface over the live
// store and a parser of the find definitions. Owns all three.
class GAUGEWORK_EXPORT UAnalyzeDataPrivate
{
public:
    UAnalyzeDataPrivate() = default;
    UAnalyzeDataPrivate(const std::array<int32_t, 5>& arr_args, const UGUID& uid, int32_t n_last,
                        const std::string& str_text);
    ~UAnalyzeDataPrivate();
    UAnalyzeDataPrivate(const UAnalyzeDataPrivate&) = delete;
    UAnalyzeDataPrivate& operator=(const UAnalyzeDataPrivate&) = delete;

    std::array<int32_t, 5> m_arrArgs{};
    UGUID m_uid{0};
    int32_t m_nLastArg = 0;
    std::string m_strText;
    UDBInterface* m_pDBInterface = nullptr;
    UAnalyzeParser* m_pParser = nullptr;
    UFindDataHolder* m_pFindHolder = nullptr;
};
