#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UBaseMeasRptStudyDef;
class UDBInterface;
class UMeasQualifier;
class UReportTemplate;

// The rows of the fetus comparison table, one column per fetus: the
// measured items of the report template's study, the fetal weights with
// their ratio, discordance and percentile rows, and each fetus's
// ultrasound GA and due date. Every answer is read from the store at the
// call; neither pointer is owned.
class GAUGEWORK_EXPORT UFetusCompareDataProvider
{
public:
    // Pseudo rows of the fetal weights.
    static constexpr int32_t EFW_RATIO = -100034;
    static constexpr int32_t EFW_DISCORDANCE = -100035;
    static constexpr int32_t EFW2_RATIO = -112434;
    static constexpr int32_t EFW2_DISCORDANCE = -112435;

    UFetusCompareDataProvider(UDBInterface* p_db, UReportTemplate* p_template);
    UFetusCompareDataProvider(const UFetusCompareDataProvider& other) = default;
    UFetusCompareDataProvider& operator=(const UFetusCompareDataProvider& other) = default;
    virtual ~UFetusCompareDataProvider();

    void GetItemList(std::vector<int32_t>& vec_out);
    void GetStudySubItemList(UBaseMeasRptStudyDef* p_study, std::vector<int32_t>& vec_out);
    int GetItemsNum();
    std::string GetItemName(int32_t n_id);
    std::string GetFetusMeasValue(int32_t n_id, int32_t n_fetus);
    std::string GetFetusEFWRationValue(int32_t n_id, int32_t n_fetus);
    int GetFetusNum() const;
    std::string GetFetusUSGA(int32_t n_fetus);
    std::string GetFetusUSEDD(int32_t n_fetus);
    bool IsFoundAnyUSGA();
    bool IsFoundAnyUSEDD();
    static std::string GetUSGATitle();
    static std::string GetUSEDDTitle();

    static bool IsEFWResultItem(int32_t n_id);
    static bool IsEFW1ResultItem(int32_t n_id);
    static bool IsEFW2ResultItem(int32_t n_id);
    static bool IsEFWPercentileItem(int32_t n_id);

private:
    void AddEFWRationToMeasResultItem(std::vector<int32_t>& vec_out);
    void InsertEFWPercentileItem(int32_t n_efw, std::vector<int32_t>& vec_out);
    void WalkStudy(UBaseMeasRptStudyDef* p_study, std::vector<int32_t>& vec_out, int n_depth);
    // Whether one of the fetuses 1 to the count has a value of the item
    // with the side given (0 none).
    bool AnyFetusHasValue(int32_t n_item, int32_t n_side);

    UDBInterface* m_pDB = nullptr;
    UReportTemplate* m_pTemplate = nullptr;
};
