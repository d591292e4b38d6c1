#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UDBInterface;
class UFindPageData;
class UReportDataManagerV2;
class UReportTemplate;

// Cuts the text at every separator character (empty pieces skipped),
// translates each piece and appends it to the list.
GAUGEWORK_EXPORT void SplitFindItemValues(const std::string& str_text, const std::string& str_separators,
                                          std::vector<std::string>& vec_values);

// The find data of the current report: one find group per find table of
// the report template, one item per finding, side and fetus, built on the
// first request from the find tables of the measurement preset service.
// The query interface and template belong to the report data manager.
class GAUGEWORK_EXPORT UFindDataHolder
{
public:
    explicit UFindDataHolder(UReportDataManagerV2* p_manager);
    UFindDataHolder(UDBInterface* p_db, UReportTemplate* p_template, int32_t n_fetus, int32_t n_fetus_count);
    ~UFindDataHolder();
    UFindDataHolder(const UFindDataHolder&) = delete;
    UFindDataHolder& operator=(const UFindDataHolder&) = delete;

    // The find page: made empty and built on the first call, the same page
    // afterwards.
    UFindPageData* GetFindPageData();
    // Fills the page's groups from the preset service's find tables.
    void BuildFindPageData();
    // Appends the fetus score group to the page.
    void AddFetusScoreGroup();

    UDBInterface* GetDBInterface() const { return m_pDB; }
    UReportTemplate* GetReportTemplate() const { return m_pTemplate; }
    int32_t GetCurFetus() const { return m_nCurFetus; }
    int32_t GetFetusNum() const { return m_nFetusNum; }

private:
    void FreePage();

    UDBInterface* m_pDB = nullptr;
    UFindPageData* m_pPage = nullptr;
    UReportTemplate* m_pTemplate = nullptr;
    int32_t m_nCurFetus = 0;
    int32_t m_nFetusNum = 0;
    std::string m_strText;

};
