#pragma once

// The thyroid TI-RADS lexicon tables: items with their value captions, the
// translated section titles, the names, and for every value code its result
// item code and translated text. Built on first use, in the language active
// then, and only read afterwards.

#include "GaugeworkExport.h"
#include "UAnalysisItemDesc.h"
#include "UThyroidAnalysisTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class GAUGEWORK_EXPORT UThyroidAnalysisItemTool
{
public:
    // A value's result item code (101 to 105: composition, echogenicity,
    // margin, echogenic foci, shape) and its translated text.
    using ValueInfo = std::pair<int32_t, std::string>;

    static UThyroidAnalysisItemTool* GetInstance();

    virtual ~UThyroidAnalysisItemTool();
    UThyroidAnalysisItemTool(const UThyroidAnalysisItemTool&) = delete;
    UThyroidAnalysisItemTool& operator=(const UThyroidAnalysisItemTool&) = delete;

    // {-1, empty} for a code without a row.
    ValueInfo GetValueInfo(int32_t n_code) const;

    const std::map<int32_t, UAnalysisItemDesc>& GetItems() const { return m_mapItems; }
    const std::map<int32_t, std::string>& GetTitles() const { return m_mapTitles; }
    const std::map<int32_t, std::string>& GetNames() const { return m_mapNames; }
    const std::map<int32_t, ValueInfo>& GetValueTexts() const { return m_mapValueTexts; }

private:
    UThyroidAnalysisItemTool();

    std::map<int32_t, UAnalysisItemDesc> m_mapItems;
    std::map<int32_t, std::string> m_mapTitles;
    std::map<int32_t, std::string> m_mapNames;
    std::map<int32_t, ValueInfo> m_mapValueTexts;
};
