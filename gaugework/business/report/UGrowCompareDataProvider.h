#pragma once

#include "GaugeworkExport.h"
#include "UGrowCompareRecords.h"

#include <cstdint>
#include <string>
#include <vector>

class UDBInterface;
class UMeasQualifier;
class UReportTemplate;

// The data of the fetal growth comparison view: the store and template of
// the report (neither owned) and the fetus shown, over a fixed week axis.
// Every answer is read from the store and the presets at the call.
class GAUGEWORK_EXPORT UGrowCompareDataProvider
{
public:
    UGrowCompareDataProvider(UDBInterface* p_db, UReportTemplate* p_template, int32_t n_fetus);
    UGrowCompareDataProvider(const UGrowCompareDataProvider& other) = default;
    UGrowCompareDataProvider& operator=(const UGrowCompareDataProvider& other) = default;
    virtual ~UGrowCompareDataProvider();

    static int32_t GetStartWeeks() { return 4; }
    static int32_t GetEndWeeks() { return 46; }

    UDBInterface* GetDBInterface() const { return m_pDB; }
    UReportTemplate* GetReportTemplate() const { return m_pTemplate; }
    int32_t GetFetusIndex() const { return m_nFetus; }
    void SetFetusIndex(int32_t n_fetus) { m_nFetus = n_fetus; }

    void GetAllItemInfo(GROWTH_COMPARE_ALL_DATA& data);
    void GetItemList(std::vector<int32_t>& vec_out);
    int GetItemsNum();
    std::string GetItemName(int32_t n_id);
    static bool IsAvgGACalcItem(int32_t n_id);
    std::string GetItemGA(int32_t n_id);
    std::string GetItemGAValidRange(int32_t n_id);
    std::string GetPatientClinicGA();
    std::string GetPatientUSGA();
    std::string GetClinicGATitle();
    std::string GetUSGATitle();
    static std::string GetUSGAMethod();
    std::string GetFetusString() const;

    // Helpers the fetus comparison shares: a value text of the report's
    // kinds (empty without a store), and an item's caption with the
    // caption of its side (1 left, 2 right) in front.
    static std::string ItemStringValue(UDBInterface* p_db, int32_t n_kind, int32_t n_item,
                                       const UMeasQualifier& qualifier);
    static std::string SideItemCaption(int32_t n_item, int n_side);

private:
    // The qualifier of the page's fetus and the side of a growth-curve id;
    // the id becomes the item id.
    UMeasQualifier FetusSideQualifier(int32_t& n_id) const;

    UDBInterface* m_pDB = nullptr;
    UReportTemplate* m_pTemplate = nullptr;
    int32_t m_nFetus = 0;
};
