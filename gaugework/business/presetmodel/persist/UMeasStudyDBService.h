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
#include <functional>
#include <initializer_list>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class UDBSession;
class UMeasDAG;
class UMeasPresetTransferFiles;
class UMeasShortkeyPair;
class UOpItem2RulerPersist;
class UPresetDBTransferTool;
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
        MSG_EXPORT_CUSTOM_DATA = 26415,
        MSG_IMPORT_CUSTOM_DATA = 26416,
        MSG_CHECK_CUSTOM_DATA = 26417,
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

    // Completes a report folder exchange that a transfer committed but did
    // not finish, and removes what killed transfers left, before the
    // framework opens the presets.
    bool Initialize() override;
    bool CopyExamMode(const UGUID& from, const UGUID& to) override;
    bool UpdatePresetData(UPresetDataSaver* p_saver) override;
    bool NotifyPresetDataChanged() override;

    // Moving the presets between systems. Each runs in one transaction of a
    // transfer tool and works on a private copy of its source; any failed
    // step rolls the transaction back and leaves the destination's database
    // and report template folder as they were.
    bool ExportExamMode(const std::string& str_folder, UPresetNotifier& notifier,
                        const std::vector<UGUID>& vec_exam_modes) override;
    bool ImportExamMode(const std::string& str_folder, UPresetNotifier& notifier,
                        const std::vector<UGUID>& vec_exam_modes) override;
    bool Export(const std::string& str_folder, UPresetNotifier& notifier) override;
    bool Import(const std::string& str_folder, UPresetNotifier& notifier) override;
    bool LoadFactory(UPresetNotifier& notifier) override;

    // Folder names beside a database path (up to its last separator).
    static std::string GetXmlReportPath(const std::string& str_db);
    static std::string GetCustomAnatomyImgsPath(const std::string& str_db);
    static std::string GetDefaultAnatomyXmlPath(const std::string& str_db);

    // The node types of the stored graph: the id column and table of each.
    static const char* GetIdFieldNameFromType(int32_t n_type);
    static const UTableDef* GetTableDefFromType(int32_t n_type);
    static bool IsCustomMeasOrCalcType(int32_t n_type);
    // The node types whose definitions the preset database itself holds
    // (user packages, studies, items, operations and report studies). The
    // transfers carry, rename and delete nodes of these types only; a
    // standard node is referred to by its links, its definition staying in
    // each system's own definitions.
    static bool IsPresetOwnedType(int32_t n_type);
    // The table of the edge data that a parent of the type keeps beside its
    // MeasDAG row (Pack2StudyEdge, MeasResult or CalcRef); null for others.
    static const UTableDef* EdgeTableDefFromParentType(int32_t n_type);
    // A new node id of the type's name space, marked used at once.
    static int32_t GetNewId(int32_t n_type);

protected:
    void HandleSyncMessage(UMessage* p_msg) override;

private:
    friend struct UMeasStudyDBServiceTestAccess;
    using Tool = UPresetDBTransferTool;
    using Files = UMeasPresetTransferFiles;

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
    // INSERT INTO the target of every row of the source table that the
    // condition selects, with the given columns replaced.
    static bool InsertSelect(UDBSession* p_session, const std::string& str_to, const std::string& str_from,
                             const UTableDef* p_table, const std::vector<CopyValue>& vec_values,
                             UQueryExpression* p_query);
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

    // Conditions and reads shared by the copies and the transfers.
    static UQueryExpression Where(std::initializer_list<std::string> conditions);
    static std::string Eq(const char* sz_column, int32_t n_value);
    // One integer column of the rows that match, in the order read.
    static bool ReadInts(UDBSession* p_session, const char* sz_table, const char* sz_field,
                         std::vector<int32_t>& vec_out, UQueryExpression* p_query);

    // Package, node and report-template transfer between the two databases
    // of a transfer tool ("source" and "main").
    bool CopySrcPackageToDst(int32_t n_pack, Tool* p_tool);
    bool ExportPackage(int32_t n_pack, Tool* p_tool);
    bool CopySrcDAGSubTreeToDst(int32_t n_node, int32_t n_parent, Tool* p_tool);
    bool CopyDAGSubTree(int32_t n_node, int32_t n_parent, Tool* p_tool);
    bool CopySrcCustomDAGNode(int32_t n_node, int32_t n_parent, Tool* p_tool);
    bool CopyChildParentRelation(int32_t n_child, int32_t n_parent, Tool* p_tool);
    bool DeleteDstPackage(int32_t n_pack, Tool* p_tool);
    bool DeleteDstDAGNode(int32_t n_node, int32_t n_parent, Tool* p_tool);
    bool DeleteChildParentRelation(int32_t n_child, int32_t n_parent, Tool* p_tool);
    bool ImportPackage(int32_t n_pack, Tool* p_tool);
    bool ImportDAGSubTree(int32_t n_node, int32_t n_parent, Tool* p_tool);
    bool ImportDAGSubNode(int32_t n_node, int32_t n_parent, Tool* p_tool);
    bool ImportCustomDAGSubNode(int32_t n_node, int32_t n_parent, Tool* p_tool);
    bool UpdateSrcDAGNodeId(int32_t n_old, int32_t n_new, Tool* p_tool);
    bool UpdateSrcPackageId(int32_t n_old, int32_t n_new, Tool* p_tool);
    bool UpdateSrcRptRootStudyId(int32_t n_old, int32_t n_new, Tool* p_tool);
    bool ExportRptTemplate(const std::string& str_id, Tool* p_tool);
    bool ImportRptTemplate(const std::string& str_id, Tool* p_tool);
    bool DeleteRptTemplate(const std::string& str_id, Tool* p_tool);
    // Reads of the transfers: a node's stored type as the transfers see it
    // (-1 without a row, and for a standard node of a listed type), its raw
    // stored type, the children of a node, the id of the custom top package.
    static int32_t TransferNodeType(Tool* p_tool, bool b_src, int32_t n_id);
    static int32_t StoredNodeType(Tool* p_tool, bool b_src, int32_t n_id);
    static std::vector<int32_t> Children(Tool* p_tool, bool b_src, int32_t n_node);
    static int32_t CustomTopPackage(Tool* p_tool, bool b_src);
    static std::string NodeGuid(Tool* p_tool, bool b_src, int32_t n_id);
    // Whether the destination's table has a row of that parent and child.
    static bool HasDstEdge(Tool* p_tool, const UTableDef* p_table, int32_t n_parent, int32_t n_child);
    // The tool's copy of the matching source rows and deletion of the
    // matching destination rows.
    static bool CopyWhere(Tool* p_tool, const UTableDef* p_table, UQueryExpression exp);
    static bool DeleteWhere(Tool* p_tool, const UTableDef* p_table, UQueryExpression exp);
    // The package's own rows: its MeasPackage, DAGNodeType and parent edge
    // rows, copied from the source.
    static bool CopyPackageRows(Tool* p_tool, int32_t n_pack);
    // The id column and table of a node type; both null (each reported) for
    // a type the node-type table does not list.
    static bool NodeTable(int32_t n_type, const char*& sz_id, const UTableDef*& p_table);
    // Rewrites a node's id in the source columns that hold ids of its type
    // (beside MeasDAG and DAGNodeType); false at the first failed rewrite.
    static bool RenameNodeColumns(Tool* p_tool, int32_t n_type, int32_t n_old, int32_t n_new);
    // Copies the source rows whose column holds one value into the
    // destination with another value in that column.
    static bool CopyRowsAs(Tool* p_tool, const UTableDef* p_table, const char* sz_column, int32_t n_from,
                           int32_t n_to);

    // Exam-mode transfer.
    bool TransferExamModeDataExport(Tool* p_tool, const std::vector<UGUID>& vec_exam_modes, Files& files);
    bool TransferExamModeDataImport(Tool* p_tool, const std::vector<UGUID>& vec_exam_modes, Files& files);
    bool ExcludeSrcMeasId(Tool* p_tool);
    bool ResetSrcDAGId(Tool* p_tool, Files& files);
    bool UpdateSrcNodeIdByType(Tool* p_tool, int32_t n_type, int32_t n_old, int32_t n_new);
    bool CheckVasItemMethod(Tool* p_tool);
    bool CheckVasOpElementResultMethod(Tool* p_tool, const std::vector<int32_t>& vec_group, UDBSession* p_def_db);
    bool GetResult2VasInstanceItemList(int32_t n_item, std::vector<int32_t>& vec_group, UDBSession* p_def_db);

    // Whole transfer and factory load.
    bool TransferAllMeasData(Tool* p_tool, bool b_factory, Files& files);
    void ResetReportCustomMeasId(Tool* p_tool, std::vector<UMeasDAGNodeType> vec_nodes, const Files& files);

    // Custom measurement data files.
    bool ExportCustomData(const std::string& str_path);
    bool TransferCustomData(Tool* p_tool);
    bool ImportCustomData(const std::string& str_path);
    bool CheckCustomData(const std::string& str_path);
    bool AttachCalcItemsToOps(Tool* p_tool);

    // One transfer from start to end: a private copy of the source (made by
    // the caller), the database steps in the tool's transaction, the commit
    // recording the staged report folder, then the built destination put in
    // place and the folder exchanged; on any failure before the commit the
    // transaction is rolled back and the destination left as it was.
    // `after_steps` runs after the steps succeeded, before the commit.
    bool RunTransfer(Files& files, const std::function<bool(Tool*)>& steps,
                     const std::function<bool(Tool*)>& after_steps);
    // Whether the path names the working database.
    bool IsWorkingFile(const std::string& str_file);
    // Starts the destination file of an export anew in the work folder,
    // with the service's tables (from a copy of the old file when asked), to
    // be put in place whole once complete; false for the working database or
    // when it cannot be made.
    bool BuildDestination(Files& files, bool b_from_existing);
    // Brings a database file up to the service's tables.
    bool InitDBFile(const std::string& str_file);
    // A private copy of an incoming database (with its report folder when
    // asked), brought up to the service's tables.
    bool CopyIncoming(Files& files, bool b_with_reports);
    // The whole transfer of Export, Import and LoadFactory, reporting the
    // database part's and the template folder's progress.
    bool TransferAll(Files& files, bool b_factory, UPresetNotifier& notifier,
                     const std::function<bool(Tool*)>& after_steps);
    // The folder the private copies are made in.
    static std::string WorkFolder();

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
