#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class UBaseMeasRptStudyDef;
class UPersistFieldDef;
struct UTableDef;

// The elastography quantification mode a template reports (0: none).
enum ElasSTQModeType : int32_t
{
    ELAS_STQ_MODE_NONE = 0,
};

// A report template: its id and name, the application region and patient
// header, the report study (or studies) whose items it reports, and the
// sections and layout of the report.
//
// The stored fields live in one block whose columns are given by FieldDefs
// (the ReportTemplate table); a stored record reads into and writes from a
// template through them. Defaults: empty id, name, comment and custom
// layout; no report study (-1); comment, symptom and diagnosis sections
// shown; no OB, PV or breast analysis; general region and header (1); two
// images per row, two anatomy images per row, large anatomy images (2), as
// the template files load them; not HTML; no IMT, RIMT or QAS data; no
// elastography modes or data.
class GAUGEWORK_EXPORT UReportTemplate
{
public:
    enum ANATOMY_IMAGE_SIZE : int32_t
    {
        ANATOMY_IMAGE_SMALL = 0,
        ANATOMY_IMAGE_MIDDLE = 1,
        ANATOMY_IMAGE_LARGE = 2,
    };

    // The columns of the ReportTemplate table, in column order.
    struct Stored
    {
        std::string strId;
        std::string strName;
        int32_t nRootStudyId = -1;
        int32_t nPVAnalysis = 0;
        int32_t nObAnalysis = 0;
        int32_t nUltraComment = 1;
        int32_t nUltraSymptom = 1;
        int32_t nUltraDiagnose = 1;
        int32_t nPatInfoHead = MEAS_PACK_BASIC;
        int32_t nUSImgNum = 2;
        int32_t nAnatomyImgNum = 2;
        int32_t nAnatomyImgSize = ANATOMY_IMAGE_LARGE;
        int32_t nHtmlReportTemplate = 0;
        std::string strDefaultComment;
        int32_t nAppRegion = MEAS_PACK_BASIC;
        int32_t nBreastAnalysis = 0;
        std::string strCustomReportTemplate;
    };
    static constexpr int32_t s_nFieldNum = 17;
    // The table and its field definitions; the field addresses are offsets
    // into a UReportTemplate, the buffer a stored record passes.
    static const UTableDef* TableDef();
    static const UPersistFieldDef* FieldDefs();

    UReportTemplate() = default;
    UReportTemplate(const UReportTemplate& other) { Copy(other); }
    UReportTemplate& operator=(const UReportTemplate& other);
    virtual ~UReportTemplate() = default;
    // Takes every field of the other template (the answers cached here are
    // dropped).
    void Copy(const UReportTemplate& other);

    const char* GetId() const { return m_Stored.strId.c_str(); }
    void SetId(const char* sz_id) { m_Stored.strId = sz_id != nullptr ? sz_id : ""; }
    // The display name: the emergency-medicine name of such an id, else the
    // stored name translated.
    std::string GetName() const;
    const char* GetStoredName() const { return m_Stored.strName.c_str(); }
    void SetName(const char* sz_name) { m_Stored.strName = sz_name != nullptr ? sz_name : ""; }

    MEAS_PACK_TYPE GetAppRegion() const { return static_cast<MEAS_PACK_TYPE>(m_Stored.nAppRegion); }
    void SetAppRegion(int32_t n_region) { m_Stored.nAppRegion = n_region; }
    MEAS_PACK_TYPE GetPatInfoHeaderType() const { return static_cast<MEAS_PACK_TYPE>(m_Stored.nPatInfoHead); }
    void SetPatInfoHeaderType(int32_t n_type) { m_Stored.nPatInfoHead = n_type; }

    // The report study; with a list in use, the first of the list.
    int32_t GetRptStudyId() const;
    void SetRptStudyId(int32_t n_id);
    // The list of report studies when the template uses one, else its
    // single study (none when it has none).
    void GetRptStudyId(std::vector<int32_t>& vec_ids) const;
    void SetRptStudyIdList(const std::vector<int32_t>& vec_ids);
    bool IsRptStudyListUsed() const { return m_bUseRptStudyList; }
    // The report study node of the definition graph, null when none.
    UBaseMeasRptStudyDef* GetRptStudy() const;
    // Makes a custom report study the template's: the per-study data goes,
    // and when the id differs the old custom study leaves the definition
    // graph. A null study is reported and changes nothing.
    void SetRptStudy(UBaseMeasRptStudyDef* rpt_study);
    // Moves a definition to the end of the template's custom report study
    // (nothing when the study is not custom or the id names no node).
    void AddOneItem(int32_t n_def_id);
    // Whether one of the template's report studies holds the definition,
    // directly, in a sub-study or as the result of an op it holds (not as
    // the input of a calculated item). Answers are kept until the template's studies change.
    bool IsItemExist(int32_t n_item_id) const;
    void ClearItemCache() const { m_mapItemExist.clear(); }

    // Sections.
    int32_t GetPVFlags() const { return m_Stored.nPVAnalysis; }
    void SetPVFlags(int32_t n_flags) { m_Stored.nPVAnalysis = n_flags; }
    bool PvAnalysisVisible() const { return m_Stored.nPVAnalysis != 0; }
    int32_t GetObAnalysisFlags() const { return m_Stored.nObAnalysis; }
    void SetObAnalysisFlags(int32_t n_flags) { m_Stored.nObAnalysis = n_flags; }
    bool ObAnalysisVisible() const { return m_Stored.nObAnalysis != 0; }
    int32_t GetBreastAnalysisFlags() const { return m_Stored.nBreastAnalysis; }
    void SetBreastAnalysisFlags(int32_t n_flags) { m_Stored.nBreastAnalysis = n_flags; }
    bool BreastAnalysisVisible() const { return m_Stored.nBreastAnalysis != 0; }
    bool CommentVisible() const { return m_Stored.nUltraComment != 0; }
    void SetCommentVisible(bool b_visible) { m_Stored.nUltraComment = b_visible ? 1 : 0; }
    bool UltraSympVisible() const { return m_Stored.nUltraSymptom != 0; }
    void SetUltraSympVisible(bool b_visible) { m_Stored.nUltraSymptom = b_visible ? 1 : 0; }
    bool UltraDiagnoseVisible() const { return m_Stored.nUltraDiagnose != 0; }
    void SetUltraDiagnoseVisible(bool b_visible) { m_Stored.nUltraDiagnose = b_visible ? 1 : 0; }
    bool IMTDataVisible() const { return m_bIMTData; }
    void SetIMTDataVisible(bool b_visible) { m_bIMTData = b_visible; }
    bool RIMTDataVisible() const { return m_bRIMTData; }
    void SetRIMTDataVisible(bool b_visible) { m_bRIMTData = b_visible; }
    bool QASDataVisible() const { return m_bQASData; }
    void SetQASDataVisible(bool b_visible) { m_bQASData = b_visible; }

    // Layout.
    int32_t GetImageNumPerRow() const { return m_Stored.nUSImgNum; }
    void SetImageCountPerRow(int32_t n_count) { m_Stored.nUSImgNum = n_count; }
    int32_t GetAnatomyImageNumPerRow() const { return m_Stored.nAnatomyImgNum; }
    void SetAnatomyImageCountPerRow(int32_t n_count) { m_Stored.nAnatomyImgNum = n_count; }
    ANATOMY_IMAGE_SIZE GetAnatomyImageSize() const { return static_cast<ANATOMY_IMAGE_SIZE>(m_Stored.nAnatomyImgSize); }
    void SetAnatomyImageSize(int32_t n_size) { m_Stored.nAnatomyImgSize = n_size; }
    std::vector<std::string>& GetAnatomyImageList() { return m_vecAnatomyImage; }
    const std::vector<std::string>& GetAnatomyImageList() const { return m_vecAnatomyImage; }
    bool IsHtmlReportTemplate() const { return m_Stored.nHtmlReportTemplate != 0; }
    void SetHtmlReportTemplate(bool b_html) { m_Stored.nHtmlReportTemplate = b_html ? 1 : 0; }
    // The growth-curve ids an HTML template lists, in its order.
    const std::vector<int32_t>& GetHtmlGrowthCurveItems() const { return m_vecHtmlGrowthCurveItem; }
    void SetHtmlGrowthCurveItems(const std::vector<int32_t>& vec_ids) { m_vecHtmlGrowthCurveItem = vec_ids; }
    const std::string& GetComment() const { return m_Stored.strDefaultComment; }
    void SetComment(const char* sz_comment) { m_Stored.strDefaultComment = sz_comment != nullptr ? sz_comment : ""; }
    // The stored path of the user-defined layout, changeable in place.
    std::string& GetCustomReportTemplate() { return m_Stored.strCustomReportTemplate; }
    const std::string& GetCustomReportTemplate() const { return m_Stored.strCustomReportTemplate; }
    void SetCustomReportTemplate(const char* sz_path)
    {
        m_Stored.strCustomReportTemplate = sz_path != nullptr ? sz_path : "";
    }

    // Elastography.
    bool HasElasSTEData() const { return m_bHasElasSTEData; }
    void SetHasElasSTEData(bool b_has) { m_bHasElasSTEData = b_has; }
    bool HasStrainData() const { return m_bHasStrainData; }
    void SetHasStrainData(bool b_has) { m_bHasStrainData = b_has; }
    ElasSTQModeType GetSTQModeType() const { return m_nSTQModeType; }
    void SetSTQModeType(int32_t n_type) { m_nSTQModeType = static_cast<ElasSTQModeType>(n_type); }
    ElasSTQModeType GetSTEQModeType() const { return m_nSTEQModeType; }
    void SetSTEQModeType(int32_t n_type) { m_nSTEQModeType = static_cast<ElasSTQModeType>(n_type); }
    // Both modes in one number: STEQ times 256 plus STQ.
    int32_t GetElasSpcRptMode() const { return m_nSTEQModeType * 256 + m_nSTQModeType; }
    void SetElasSpcRptMode(int32_t n_value);

    // Derived answers.
    bool IsGeneralTemplate() const { return m_Stored.nAppRegion == MEAS_PACK_BASIC; }
    bool IsObReportTemplate() const;
    // Abdomen templates that are not emergency-medicine templates.
    bool LSMDataVisible() const;
    // The key of the report kind, by application region (a general
    // template by its patient header): "GEN", "CAR", "SML", "ORTH"
    // (pediatric), "GYN", "URO", "OB" (7, 10 to 14), "VAS", "ABD", "EM",
    // "NB"; "GEN" for any other.
    const char* GetReportNameKey() const;
    // The built-in templates that serve sub-reports only
    // ("IMTReportTemplate", "LSTReportTemplate") are not offered for choice.
    bool IsNeedHide() const;

    static constexpr const char* s_szIMTTemplateId = "IMTReportTemplate";
    static constexpr const char* s_szLSTTemplateId = "LSTReportTemplate";

private:
    bool FindItem(int32_t n_item_id) const;

    Stored m_Stored;
    std::vector<int32_t> m_vecRptStudyId;
    bool m_bUseRptStudyList = false;
    bool m_bIMTData = false;
    bool m_bRIMTData = false;
    bool m_bQASData = false;
    bool m_bHasElasSTEData = false;
    bool m_bHasStrainData = false;
    ElasSTQModeType m_nSTQModeType = ELAS_STQ_MODE_NONE;
    ElasSTQModeType m_nSTEQModeType = ELAS_STQ_MODE_NONE;
    std::vector<std::string> m_vecAnatomyImage;
    std::vector<int32_t> m_vecHtmlGrowthCurveItem;
    mutable std::unordered_map<int32_t, bool> m_mapItemExist;
};
