#pragma once

#include "GaugeworkExport.h"
#include "UExamModeToRptTemplatePair.h"
#include "UGUID.h"
#include "UMeasPresetRecords.h"
#include "UMeasRecords.h"
#include "UPresetService.h"
#include "UPresetDataReader.h"
#include "UPwParamPersist.h"

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class UMeasDAG;
class UMeasShortkeyPair;
class UOpItem2RulerPersist;
class UPWAutoTraceParameterData;
class UQueryExpression;
class UReportTemplate;
struct UTableDef;

// One anatomy-image record of message 26401: a template's images, its name
// and its id.
struct UMeasRptAnatomyInfo
{
    std::vector<std::string> vecImages;
    std::string strName;
    std::string strId;
};

// The preset service of the measurement presets (object 2478, service
// "Meas"): it owns the measurement preset database, loads the definition
// graph presets from it, keeps what the package asks for often (report
// templates, exam-mode bindings, PW switches, result-window positions,
// op-item rulers, find data), answers the package's messages and writes the
// cached state back when asked to save. Main task thread only.
class GAUGEWORK_EXPORT UMeasStudyDBService : public UPresetService
{
public:
    static constexpr int32_t s_nObjectId = 2478;
    static constexpr int32_t s_nServiceType = 4096;
    static constexpr const char* s_szTitle = "Meas";
    static constexpr int32_t s_nMeasLayerId = 2469;

    // Message ids.
    enum : int32_t
    {
        MSG_PROBE = 26254,
        MSG_LOAD_PRESETS = 26359,
        MSG_SAVE_PRESETS = 26360,
        MSG_RELOAD = 26361,
        MSG_GET_SESSION = 26362,
        MSG_UPDATE_ITEM = 26363,
        MSG_ITEMS_BY_REGION = 26364,
        MSG_GET_TEMPLATES = 26394,
        MSG_SET_TEMPLATES = 26395,
        MSG_GET_TEMPLATE_ID_OF_EXAM = 26396,
        MSG_SET_TEMPLATE_ID_OF_EXAM = 26397,
        MSG_GET_TEMPLATE_BY_ID = 26398,
        MSG_GET_TEMPLATE_OF_EXAM = 26399,
        MSG_GET_TEMPLATE_REF_OF_EXAM = 26400,
        MSG_GET_ANATOMY_INFO = 26401,
        MSG_ASK_RST_WND_POS = 26402,
        MSG_SET_RST_WND_POS = 26403,
        MSG_ASK_OP_RULER = 26404,
        MSG_SET_OP_RULER = 26405,
        MSG_SET_PW_PARAM = 26406,
        MSG_ASK_PW_PARAM = 26407,
        MSG_ASK_ALL_FUNC_KEYS = 26408,
        MSG_SET_ALL_FUNC_KEYS = 26409,
        MSG_SET_FUNC_KEYS = 26410,
        MSG_FUNC_KEY_NAMES = 26411,
        MSG_ASK_FUNC_KEY = 26413,
        MSG_DELETE_FUNC_KEYS = 26414,
        MSG_REPORT_PATH = 26431,
        MSG_ANATOMY_IMAGE_PATH = 26432,
        MSG_SET_TEMPLATE_IMAGES = 26433,
        MSG_DEFAULT_ANATOMY_PATH = 26434,
        MSG_GET_FIND_LISTS = 26435,
        MSG_SET_FIND_LISTS = 26436,
        MSG_GET_REPORT_FIND_ITEMS = 26437,
        MSG_SET_REPORT_FIND_ITEMS = 26438,
        MSG_GET_GROUP_ITEMS = 26439,
        MSG_SET_GROUP_ITEMS = 26440,
        MSG_GET_FIND_GROUP = 26441,
        MSG_GET_FIND_ITEM = 26442,
        MSG_FINISH_MEASUREMENT = 26161,
    };

    // Payload types of the messages.
    using TemplateList = std::vector<UReportTemplate*>;
    using ExamTextPair = std::pair<const UGUID*, std::string*>;
    using ShortkeyList = std::vector<UMeasShortkeyPair>;
    using FindLists = std::pair<std::vector<UMeasFindGroupDef>*, std::vector<UMeasFindItemDef>*>;
    using FindListsRef = std::pair<std::vector<UMeasFindGroupDef>**, std::vector<UMeasFindItemDef>**>;
    using TemplateFindItems = std::pair<const std::string*, const std::vector<UGUID>*>;
    using GroupItems = std::pair<const UGUID*, const std::vector<UGUID>*>;
    using RegionItems = std::map<int32_t, std::set<int32_t>>;

    UMeasStudyDBService(UObject* p_parent, int n_id, int n_type);
    ~UMeasStudyDBService() override;
    UMeasStudyDBService(const UMeasStudyDBService&) = delete;
    UMeasStudyDBService& operator=(const UMeasStudyDBService&) = delete;

    bool CopyExamMode(const UGUID& from, const UGUID& to) override;
    bool UpdatePresetData(UPresetDataSaver* p_saver) override;
    bool NotifyPresetDataChanged() override;

    // Folder names beside a database path (up to its last separator).
    static std::string GetXmlReportPath(const std::string& str_db);
    static std::string GetCustomAnatomyImgsPath(const std::string& str_db);
    static std::string GetDefaultAnatomyXmlPath(const std::string& str_db);

    // The node types of the stored graph: the id column and table of each.
    static const char* GetIdFieldNameFromType(int32_t n_type);
    static const UTableDef* GetTableDefFromType(int32_t n_type);
    static bool IsCustomMeasOrCalcType(int32_t n_type);
    // A new node id of the type's name space, marked used at once.
    static int32_t GetNewId(int32_t n_type);

protected:
    void HandleSyncMessage(UMessage* p_msg) override;

private:

    // Loading and saving of the graph presets.
    void CorrectMeasPresetData();
    bool LoadMeasPesetData();
    bool LoadPresetDAG(UMeasDAG* p_dag);
    void ReadIdToTypeTableFromDB();
    void ReloadMeasPresetData();
    bool UpdatePresetDataMeasItem(int32_t n_item_id);
    void GetAllMeasItemWithRegion(RegionItems* p_map);
    void CheckRulerInfo();
    // Reads every row of a table into a list through the framework.
    template <class Record>
    void ReadAll(std::vector<Record>& vec_rows, UQueryExpression* p_condition = nullptr);

    // Small caches.
    bool UpdateRstWndPosData(int32_t n_image_mode);
    static bool IsPositionValid(const UResultWindowPos& pos) { return pos.Left >= 0 && pos.Top >= 0; }
    void OnMsgAskRstWndPos(UResultWindowPos* p_pos);
    void OnMsgSetRstWndPos(UResultWindowPos* p_pos);
    void OnAskOpItemRuler(UOpItem2RulerPersist* p_ruler);
    bool OnSetOpItemRuler(UOpItem2RulerPersist* p_ruler);
    void OnAskMeasForFuncId(int32_t n_func_id, ShortkeyList& vec_keys);
    void OnAskAllFuncId2Meas(ShortkeyList& vec_keys);
    void OnSetAllFuncId2Meas(const ShortkeyList& vec_keys);
    void OnSetFuncId2Meas(const ShortkeyList& vec_keys);
    void DeleteFuncIds(const std::vector<int32_t>& vec_ids);
    void OnFuncKeyNames(std::map<int32_t, std::string>& map_names);
    void LoadPwParamData();
    void OnAskPwParam(UPWAutoTraceParameterData* p_param);
    void OnSetPwParam(const UPWAutoTraceParameterData* p_param);
    void OnAnatomyInfo(std::vector<UMeasRptAnatomyInfo>& vec_info);
    void OnSetTemplateImages(const UReportTemplate* p_template);

    // Report templates in memory.
    void LoadReportTemplateData();
    void LoadFindData();
    void CheckReportTemplateData();
    void CheckLSTReportTemplateData();
    void AddIMTReportTemplate(UReportTemplate* p_template);
    bool ClearOneReportTemplate(const std::string& str_id);
    static void ClearReportTemplates(std::list<UReportTemplate*>& list);
    bool IsReportTemplateDisplay(const std::string& str_id);
    void GetRptTemplates(TemplateList& vec_out);
    void SetRptTemplates(const TemplateList& vec_in);
    std::string GetRptTemplateIdByExamMode(const UGUID& exam_mode, bool b_fallback);
    void SetRptTemplateIdByExamMode(const UGUID& exam_mode, const std::string& str_id);
    UReportTemplate* GetReportTemplateById(const std::string& str_id);
    UReportTemplate* GetReportTemplateRefById(const std::string& str_id);

    // Copying and deleting stored packages and nodes.
    bool CopyGenPack(const UGUID& from, const UGUID& to);
    bool CopySubNode(int32_t n_node, int32_t n_src_parent, int32_t n_new_parent);
    bool CopyChildParentRelation(int32_t n_src_child, int32_t n_src_parent, int32_t n_new_child,
                                 int32_t n_new_parent);
    bool DeletePackage(int32_t n_pack_id);
    bool DeleteDAGNode(int32_t n_node, int32_t n_parent);
    bool DeleteChildParentRelation(int32_t n_child, int32_t n_parent);
    bool GetFromDB(const UTableDef* p_table, const char* sz_field, std::vector<int32_t>& vec_out,
                   UQueryExpression* p_query);
    bool GetFromDB(const UTableDef* p_table, const char* sz_field, int32_t& n_out, UQueryExpression* p_query);
    bool GetFromDB(const UTableDef* p_table, const char* sz_field, std::string& str_out, UQueryExpression* p_query);
    // A column of a copied row and the SQL literal that replaces its value.
    struct CopyValue
    {
        const char* szColumn;
        std::string strLiteral;
    };
    static CopyValue IntValue(const char* sz_column, int32_t n_value);
    // Inserts a copy of every row the condition selects, with the given
    // columns replaced in the copies (the key columns: tables keyed by them
    // never hold the copy under the old key, not even for a moment).
    bool CopyRowData(const UTableDef* p_table, const std::vector<CopyValue>& vec_values, UQueryExpression* p_query);
    bool DeleteFromDB(const UTableDef* p_table, UQueryExpression* p_query);
    // The stored node type of an id, -1 when DAGNodeType has no row for it.
    int32_t StoredNodeType(int32_t n_id);
    bool CopyEdgeData(int32_t n_parent_type, const std::vector<CopyValue>& vec_values, UQueryExpression* p_query);
    bool DeleteEdgeData(int32_t n_parent_type, UQueryExpression* p_query);
    bool CopyExamModeTables(const UGUID& from, const UGUID& to);

    bool m_bTemplatesLoaded = false;
    std::list<UReportTemplate*> m_listTemplate; // owned
    std::vector<UExamModeToRptTemplatePair> m_vecExamBinding;
    bool m_bPwLoaded = false;
    std::vector<UPwParamPersist> m_vecPwParam;
    std::map<int32_t, UResultWindowPos> m_mapRstWndPos;
    std::map<int32_t, int32_t> m_mapOpRuler;
    std::vector<UMeasFindGroupDef> m_vecFindGroup;
    std::vector<UMeasFindItemDef> m_vecFindItem;
    std::map<UGUID, std::vector<UGUID>> m_mapGroupItems;
    std::map<std::string, std::vector<UGUID>> m_mapReportFindItems;
};

template <class Record>
inline void UMeasStudyDBService::ReadAll(std::vector<Record>& vec_rows, UQueryExpression* p_condition)
{
    Record proto;
    UPresetDataReader reader(&proto);
    if (!LoadPresetData(&reader, p_condition))
        return;
    vec_rows.reserve(vec_rows.size() + reader.Size());
    for (; reader.HasData(); reader.Next())
        vec_rows.push_back(*static_cast<Record*>(*reader));
}
