#pragma once

// The data of the fetal growth-curve pages of one report: which growth
// items are shown for the selected fetuses, and for each its growth table
// with the current exam's value and the earlier exams' values placed at
// their gestational ages. Used by the growth-curve interface only; runs on
// the main task.

#include "GaugeworkExport.h"
#include "UDBData.h"
#include "UDate.h"
#include "UFetusList.h"
#include "UGrowCurveId.h"
#include "UMeasQualifier.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class UDBInterface;
class UDBMeasManage;
class UDateTime;
class UMeasPatientInfoDataDef;
class UReportDataManagerV2;
class UReportHistValue;
class UReportTemplate;
class UTrendData;

class GAUGEWORK_EXPORT UGrowCurveDataProvider
{
public:
    // The "None" choice of the curve pages.
    static constexpr int32_t NONE_ITEM_ID = 38039;

    using CaptionPair = std::pair<std::string, std::string>;

    // One earlier exam's point before it is placed: its value and date.
    struct ExamPoint
    {
        float fValue = 0.0f;
        UDate date;
    };

    // Ultrasound GA of an earlier exam and fetus.
    struct HistUSGA
    {
        int32_t nPackedDate = 0;
        int32_t nFetus = 0;
        int32_t nDays = 0;
    };

    explicit UGrowCurveDataProvider(UReportDataManagerV2* p_manager);
    virtual ~UGrowCurveDataProvider();
    UGrowCurveDataProvider(const UGrowCurveDataProvider&) = delete;
    UGrowCurveDataProvider& operator=(const UGrowCurveDataProvider&) = delete;

    // How earlier values are placed: 0 by the clinical GA of the patient's
    // reference date, 1 by each exam's ultrasound GA. Process-wide.
    static void SetGAType(int32_t n_type) { s_nGAType = n_type; }
    static int32_t GetGAType() { return s_nGAType; }

    // keep: p_list is the provider's own list.
    void SetFetusList(UFetusList* p_list, bool b_keep);
    void OnMeasValueChange(const std::vector<int32_t>& vec_changed);
    void Clear();

    static bool GetItemCaption(int32_t n_id, std::string& str_out, bool b_none_caption);
    void GetItemCaptionList(std::vector<CaptionPair>& vec_out) const;
    void GetAuthorOptions(int n_index, int32_t n_id, int n_count, std::vector<CaptionPair>& vec_out,
                          std::string& str_selected, const std::string& str_current_author);
    static void GetAuthorCaption(int32_t n_id, const std::string& str_author, std::string& str_out);
    void InitCurve(UTrendData* p_curve, int32_t n_id, const std::string& str_author, const std::string& str_band);
    static bool QueryFGItemPrint(int32_t n_id);
    std::tuple<std::string, std::string> GetGACaption() const;

    // The band-kind text of a growth table: "none", "+1SD/-1SD" ...; empty
    // outside 0 to 5.
    static std::string GetSDDesc(int32_t n_kind);
    // The caption key of a GA basis, translated and cut to 39 characters.
    static std::string GetGAMethodCaption(int32_t n_basis);
    // The value of one exam from its values (sequence number, value) by the
    // method; false when it is 0 or less.
    static bool CalcExamValue(int32_t n_method, int32_t n_item, const std::vector<std::pair<int32_t, float>>& vec_values,
                              bool b_method_given, float& f_value);

    const std::vector<int32_t>& GetItems() const { return m_vecItems; }
    const std::vector<UGrowCurveId*>& GetCurveDefs() const { return m_vecCurveDefs; }
    const std::vector<UTrendData*>& GetCurves() const { return m_vecCurves; }
    const std::vector<std::vector<int32_t>>& GetItemLists() const { return m_vecItemLists; }
    const std::string& GetCurAuthorCaption() const { return m_strCurAuthorCaption; }
    const UMeasPatientInfoDataDef* GetPatientInfo() const { return m_pPatientInfo; }
    const UFetusList* GetFetusList() const { return m_pFetusList; }
    int32_t GetFetusCount() const { return m_nFetusCount; }

private:
    void InitPatientInfo();
    void InitCurDBInterface();
    void InitHisDBInterface(int32_t n_mode);
    void UpdateItemList();
    std::vector<int32_t> GetMeasItemVector(const UMeasQualifier& qualifier);
    std::vector<int32_t> GetShowItems(const UMeasQualifier& qualifier);
    void RefreshItemList(const UFetusList& list);
    std::vector<UGrowCurveId*> BuildCurveDefs(const std::vector<int32_t>& vec_ids);
    void RebuildCurveDefs();
    void BuildCurves();
    void ClearCurves();
    void ClearCurveDefs();
    void ClearDefLists();
    static int32_t GetFGAuthorList(int32_t n_id, std::vector<std::pair<std::string, std::string>>& vec_authors);

    bool LoadCurve(UTrendData& curve);
    bool LoadGrowTable(UTrendData& curve, const std::string& str_author, int32_t n_cycle);
    void GetTableSDKinds(const UTrendData& curve, std::vector<std::string>& vec_captions,
                         std::vector<int32_t>& vec_kinds) const;
    void FillCurMeasValue(UTrendData& curve);
    void ReadCurMeasValue(UTrendData& curve, const UMeasQualifier& qualifier);
    void FillHistMeasValue(UTrendData& curve);
    void FillHistMeasValueOfSide(UTrendData& curve, const UMeasQualifier& side, int32_t n_item, int32_t n_edd);
    void AppendHistPoints(UTrendData& curve, int32_t n_entry, int32_t n_ga_fetus, int32_t n_edd,
                          const std::vector<UReportHistValue>& vec_records, int32_t n_item,
                          const std::string& str_qualifier);
    std::vector<ExamPoint> CollectExamPoints(int32_t n_item, const std::vector<UReportHistValue>& vec_records,
                                             const std::string& str_qualifier, int32_t& n_unit) const;
    UDBIntData GetExamGA(int32_t n_fetus, bool b_current, int32_t n_edd = -1, int32_t n_packed_date = -1);
    void LoadHistUSGA();
    static int32_t StandardGACycle();
    static bool IsPerFetusItem(int32_t n_item);

    static std::atomic<int32_t> s_nGAType;

    std::vector<int32_t> m_vecItems;
    std::vector<UGrowCurveId*> m_vecCurveDefs;
    std::vector<UTrendData*> m_vecCurves;
    std::vector<HistUSGA> m_vecHistUSGA;
    int32_t m_nFetusCount = 0;
    int32_t m_nCurFetus = 0;
    bool m_bHistUSGALoaded = false;
    UReportTemplate* m_pReportTemplate = nullptr;
    // Aliases m_pCurDBSource once taken.
    UDBInterface* m_pDBInterface = nullptr;
    UDBInterface* m_pCurDBSource = nullptr;
    std::vector<std::vector<int32_t>> m_vecShownItemsSnapshot;
    std::vector<std::vector<int32_t>> m_vecItemLists;
    std::vector<std::vector<UGrowCurveId*>> m_vecDefLists;
    int32_t m_nPatientIndex = 0;
    int32_t m_nStudyIndex = 0;
    int32_t m_nSeriesIndex = 0;
    UMeasPatientInfoDataDef* m_pPatientInfo = nullptr;
    UFetusList* m_pFetusList = nullptr;
    std::string m_strCurAuthorCaption;
    bool m_bSeriesInArchives = false;
    UReportDataManagerV2* m_pManager = nullptr;
    UDBMeasManage* m_pHistStore = nullptr;
};
