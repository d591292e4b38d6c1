#pragma once

#include "GaugeworkExport.h"
#include "UFetusList.h"
#include "UGrowCurveId.h"
#include "UMeasQualifier.h"
#include "UQualifierTypes.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class UBaseMeasRptStudyDef;
class UDBInterface;
class UPatientArchives;
class UReportTemplate;

using TREND_FORMAT = int32_t;
using TREND_GA_REF_TYPE = int32_t;

// The growth curves a report of the open exam can show: the measured items
// that have a growth table, grouped by fetus (fetus 1 to n, then the items
// measured without fetus), each with the growth-table author in use, its SD
// type and its print flag, filtered by the report template; and the curves
// of the fetuses selected for display. One process-wide instance, used on
// the main task.
//
// Items with a left/right location are named by negative ids
// -(item id x 100 + location); ConvertToFakeId and ConvertToRealId are the
// one place that encodes and decodes them.
class GAUGEWORK_EXPORT UGrowCurveCacheInfo
{
public:
    // Set by the host to have the next InitPatientInfo re-read the report
    // settings and rebuild without keeping earlier authors.
    static bool m_bPresetReturn;

    static UGrowCurveCacheInfo* GetInstance();

    UGrowCurveCacheInfo();
    // A copy never holds an interface its source may free: where the source
    // used its own interface, the copy makes its own when it needs one.
    UGrowCurveCacheInfo(const UGrowCurveCacheInfo& other);
    UGrowCurveCacheInfo& operator=(const UGrowCurveCacheInfo& other);
    virtual ~UGrowCurveCacheInfo();

    void InitPatientInfo(int32_t n_patient, int32_t n_study, int32_t n_series, QUAL_FETUS_ENUM e_fetus,
                         UDBInterface* p_db, UReportTemplate* p_template, UPatientArchives* p_archives);
    void ChangeCurFetus(QUAL_FETUS_ENUM e_fetus, bool b_second);

    QUAL_FETUS_ENUM GetCurFetus() const { return m_eCurFetus; }
    QUAL_FETUS_ENUM GetSecondFetus() const { return m_eSecondFetus; }
    UReportTemplate* GetCurRptTemplate() const { return m_pRptTemplate; }
    TREND_FORMAT GetTrendFormat() const { return m_eTrendFormat; }
    void SetTrendFormat(TREND_FORMAT e_format) { m_eTrendFormat = e_format; }
    TREND_GA_REF_TYPE GetGARefType() const { return m_eGARefType; }
    void SetGARefType(TREND_GA_REF_TYPE e_type) { m_eGARefType = e_type; }
    bool IsGrowComparePrint() const { return m_bGrowComparePrint; }
    void SetGrowComparePrint(bool b_print);

    int GetGrowCurveNum() const { return static_cast<int>(m_vecGrowCurveItem.size()); }
    int GetGrowCurveNum(int n_unused) const;
    int GetPageGrowCurveNum() const { return ConvertTrendFormat(m_eTrendFormat); }
    static int ConvertTrendFormat(TREND_FORMAT e_format);
    // Null for an index outside the list.
    UGrowCurveId* GetGrowCurveId(int n_index);
    std::vector<int32_t>* GetGrowCurveItem() { return &m_vecGrowCurveItem; }
    int GetFetusNum();
    UFetusList GetFetusList() const { return m_FetusList; }
    void SetFetusList(const UFetusList& list);
    void RefreshItem();
    void ChangeRptTemplate(UReportTemplate* p_template);
    bool HasValidGrowCurve() const;
    void SaveItemPrintInfo();
    void RefreshItemPrintInfo(int32_t n_id);

    // The item lists of the open exam: index k holds fetus k + 1, the last
    // the items measured without fetus.
    const std::vector<std::vector<int32_t>>& GetFetusItems() const { return m_vecFetusItems; }
    const std::vector<std::vector<UGrowCurveId>>& GetFetusCurveIds() const { return m_vecFetusCurveIds; }

    // Helpers the growth-curve data provider shares.
    // The items the open exam's store holds obstetric values of with the
    // qualifier, in row order.
    static std::vector<int32_t> OpenStoreItemIds(const std::string& str_qualifier);
    static std::vector<int32_t> UniteCurAndHisItems(const std::vector<int32_t>& vec_cur,
                                                    const std::vector<int32_t>& vec_his);
    // The ids of the OB presets' growth items, in the given order.
    static std::vector<int32_t> FilterMeasItem(const std::vector<int32_t>& vec_ids);
    // The ids whose item has a growth table of one of its authors (the
    // corrected circumferences: of the chosen author, and only when their
    // fetal-weight display flag is set); fetal-weight items ordered.
    static std::vector<int32_t> KeepGrowTableItems(const std::vector<int32_t>& vec_ids);
    static void FilterInRptTemplate(UReportTemplate* p_template, const std::vector<int32_t>& vec_in,
                                    std::vector<int32_t>& vec_out);
    static void GetResultInRpt(UBaseMeasRptStudyDef* p_study, std::set<int32_t>& set_items, int n_depth = 0);
    static void AdjustEFWItemPos(std::vector<int32_t>& vec_ids);
    // Sorts each run of consecutive side ids ascending, so that the left and
    // right curves of one item sit side by side; plain ids keep their places.
    static void SortSideRuns(std::vector<int32_t>& vec_ids);
    // The SD type of the author's table, replaced by the one the store
    // keeps for it (when there is a store).
    static int32_t GetTableSDType(const std::string& str_author, UDBInterface* p_db);

    static void ConvertToFakeId(std::vector<int32_t>& vec_ids, const UMeasQualifier& qualifier);
    // The location of a negative id (nothing for a plain one); the id
    // becomes the item id.
    static UMeasQualifier ConvertToRealId(int32_t& n_id);

private:
    void CopyFrom(const UGrowCurveCacheInfo& other);
    void ReadReportSettings();

    void InitGrowCurveItem(bool b_patient_switched, QUAL_FETUS_ENUM e_old_fetus);
    std::vector<UGrowCurveId> InitGrowCurveId(const std::vector<int32_t>& vec_ids);
    std::vector<int32_t> FetusListItems(int32_t n_fetus);
    std::vector<int32_t> NoFetusListItems();
    std::vector<int32_t> GetMeasItemVector(const UMeasQualifier& qualifier);
    void GetShowItems(std::vector<int32_t>& vec_out, const UMeasQualifier& qualifier);
    void GetShowItems(std::vector<int32_t>& vec_out, QUAL_FETUS_ENUM e_fetus);
    void CollectShowItems(std::vector<int32_t>& vec_out, const UMeasQualifier& qualifier, bool b_read_current);
    static void FilterInTemplateItem(UReportTemplate* p_template, const std::vector<int32_t>& vec_in,
                                     std::vector<int32_t>& vec_out);
    static void FilterInHtmlTemplateItem(UReportTemplate* p_template, const std::vector<int32_t>& vec_in,
                                         std::vector<int32_t>& vec_out);
    void UpdateItemList();
    void UpdateItemAuthorPair(const std::vector<UGrowCurveId>& vec_previous);
    bool GetAuthorOfItem(int32_t n_id, const std::vector<UGrowCurveId>& vec_previous, UGrowCurveId& found) const;
    static bool IsSameList(const std::vector<int32_t>& vec_new, const std::vector<int32_t>& vec_stored);
    bool OnlyOneFetusSelected() const;
    static std::string SetFetusQualifierStr(QUAL_FETUS_ENUM e_fetus);
    static void KeepAuthors(std::vector<UGrowCurveId>& vec_records, const std::vector<UGrowCurveId>& vec_previous);

    UDBInterface* GetActiveDBInterface();
    void InitCurDBInterface();
    void InitHisDBInterface() {}
    void DestroyCurDBInterface();
    void DestroyHisDBInterface();
    void DestroyDB();

    static UGrowCurveCacheInfo* m_pInstance;

    TREND_FORMAT m_eTrendFormat = 3;
    QUAL_FETUS_ENUM m_eCurFetus = -1;
    QUAL_FETUS_ENUM m_eSecondFetus = -1;
    int32_t m_nStudyIndex = 0;
    int32_t m_nPatientIndex = 0;
    int32_t m_nSeriesIndex = 0;
    int32_t m_nFetusCount = 0;
    bool m_bChanged = true;
    bool m_bStoreHidden = false;
    bool m_bGrowComparePrint = false;
    TREND_GA_REF_TYPE m_eGARefType = 0;
    UPatientArchives* m_pPatientArchives = nullptr;
    UDBInterface* m_pActiveDB = nullptr;
    UDBInterface* m_pCurDB = nullptr;
    UDBInterface* m_pHisDB = nullptr;
    // The active interface is the cache's own current one (or is to be,
    // once asked for): not the caller's.
    bool m_bActiveIsOwn = false;
    UReportTemplate* m_pRptTemplate = nullptr;
    UFetusList m_FetusList;
    std::vector<int32_t> m_vecGrowCurveItem;
    std::vector<UGrowCurveId> m_vecGrowCurveId;
    std::vector<std::vector<int32_t>> m_vecFetusItems;
    std::vector<std::vector<UGrowCurveId>> m_vecFetusCurveIds;
};
