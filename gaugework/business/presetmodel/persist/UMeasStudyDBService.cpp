/*
 * Answers the preset messages of the measurement module by turning each into a call on cached
 * lists and maps or on the preset database. Loading fills the measurement manager and the caches
 * of window positions and rulers; the PW switches are read when first asked for. Rulers, window
 * positions, PW switches and function keys go to the database as soon as they are set, while find
 * lists and their groups stay in memory until UpdatePresetData saves them. That save puts its rows
 * in one queue and writes the template files only after it succeeded. The caches mirror the
 * current database, so ReloadMeasPresetData must empty them when the data underneath changes.
 */
#include "UMeasStudyDBService.h"

#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDBSession.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UImpReportTemplatePersist.h"
#include "UMeasDAG.h"
#include "UMeasDAGDataAccessor.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDefTables.h"
#include "UMeasFunc2Meas.h"
#include "UMeasIdGenerator.h"
#include "UMeasPresetDataSaver.h"
#include "UMeasPresetTransferFiles.h"
#include "UMeasShortkeyPair.h"
#include "UMeasXmlReportMng.h"
#include "UMessage.h"
#include "UOpItem2RulerPersist.h"
#include "UPWAutoTraceParameterData.h"
#include "UPresetDataReader.h"
#include "UQueryExpression.h"
#include "UReportTemplate.h"
#include "URptTemplateToAnatomyImgPair.h"
#include "URstWndPositionPersist.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace
{
constexpr const char* kLogName = "zuvavir.gaugework";

// LParam carries the sender's pointer as a plain number and nothing checks its type, so sender and
// handler must agree on T for each message. A zero becomes a null pointer: a case either tests
// b_payload first or calls a method that tests for null itself.
template <class T>
T* Payload(UMessage* p_msg)
{
    return reinterpret_cast<T*>(static_cast<std::intptr_t>(p_msg->LParam));
}

// The reverse of Payload, for results. Several messages answer with the address of an element
// inside the service's own containers, so a receiver must not keep it beyond the next change or
// reload of that container.
long long Answer(const void* p) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(p)); }

// Both ranges include their ends, so 33 and 42 pass while 34 to 39 do not. CheckRulerInfo relies
// on this test to tell whether a ruler's id still names an operation.
bool IsOpNodeType(int32_t n_type)
{
    return n_type == 10 || n_type == 11 || n_type == 12 || (n_type >= 30 && n_type <= 33) ||
           (n_type >= 40 && n_type <= 42);
}

// The id name space a stored node's id is kept out of.
UMeasIdGenerator::IdNameSpace StoredNameSpace(int32_t n_type)
{
    switch (n_type)
    {
    case MEAS_NODE_PSEUDO_OP_STD: return UMeasIdGenerator::ID_NS_6;
    case MEAS_NODE_PSEUDO_OP_CUSTOM: return UMeasIdGenerator::ID_NS_PSEUDO_OP;
    case MEAS_NODE_MEAS_ITEM_CUSTOM:
    case MEAS_NODE_CALC_ITEM_CUSTOM:
    case MEAS_NODE_MEAS_OP_CUSTOM:
    case MEAS_NODE_CALC_OP_CUSTOM: return UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM;
    // Every type without a case of its own ends here, so a new custom type needs a case above if
    // its ids are to be kept apart from the pack name space.
    default: return UMeasIdGenerator::ID_NS_PACK;
    }
}

// Keeps the text up to and including the last separator (a stored Windows
// "\" counts as one) and appends the name.
std::string Beside(const std::string& str_db, const char* sz_name)
{
    // With "/data/p/meas.db" and "Meas/" the result is "/data/p/Meas/". A path without a separator
    // gives the bare name, which is then relative to the current directory.
    const std::size_t n_pos = str_db.find_last_of("/\\");
    return (n_pos == std::string::npos ? std::string() : str_db.substr(0, n_pos + 1)) + sz_name;
}

using Rows = std::vector<std::vector<std::string>>;
// Collects a whole result set as text. A null column becomes an empty string, which callers using
// atoi read as 0. Without a session the result is empty; a failing statement is logged and the
// rows gathered up to then are returned, so callers cannot tell a failure from a short table.
Rows QueryRows(UDBSession* p_session, const char* sz_sql)
{
    Rows rows;
    // The lambda captures nothing so that it can serve as a plain function pointer; the row list
    // reaches it through the context argument.
    auto collect = [](void* p_context, int n_columns, char** values, char**) -> int {
        std::vector<std::string> row;
        for (int i = 0; i < n_columns; ++i)
            row.emplace_back(values[i] != nullptr ? values[i] : "");
        static_cast<Rows*>(p_context)->push_back(std::move(row));
        // Zero asks for the next row; in SQLite's callback convention another value would stop the
        // query.
        return 0;
    };
    if (p_session != nullptr && !p_session->ExecDML(sz_sql, collect, &rows))
        USysLog::Instance()->Warn(kLogName, UStrLogItem("preset database: \"%s\" failed", sz_sql));
    return rows;
}
} // namespace

// ---- construction ------------------------------------------------------------

UMeasStudyDBService::UMeasStudyDBService(UObject* p_parent, int n_id, int n_type)
    : UPresetService(p_parent, n_id, s_szTitle, n_type)
{
    // The row types that the methods below read and write are all in this list, next to the node
    // tables of the custom graph. A new persisted type belongs here too.
    const UTableDef* tables[] = {
        UMeasPack2ExamData::TableDef(),
        UPwParamPersist::TableDef(),
        UExamModeToRptTemplatePair::TableDef(),
        UMeasDefTables::NodeTableDef(MEAS_NODE_PACK_CUSTOM),
        UMeasDefTables::NodeTableDef(MEAS_NODE_STUDY_CUSTOM),
        UMeasDefTables::DAGTableDef(),
        UMeasDAGNodeType::TableDef(),
        UMeasDefTables::NodeTableDef(MEAS_NODE_MEAS_OP_CUSTOM),
        UMeasDefTables::NodeTableDef(MEAS_NODE_MEAS_ITEM_CUSTOM),
        UMeasDefTables::Pack2StudyEdgeTableDef(),
        UMeasDefTables::NodeTableDef(MEAS_NODE_PSEUDO_OP_CUSTOM),
        UMeasDefTables::NodeTableDef(MEAS_NODE_CALC_OP_CUSTOM),
        UMeasDefTables::NodeTableDef(MEAS_NODE_CALC_ITEM_CUSTOM),
        UMeasDefTables::MeasResultTableDef(),
        UMeasDefTables::CalcRefTableDef(),
        UMeasItemMethod::TableDef(),
        UMeasDefTables::NodeTableDef(MEAS_NODE_RPT_STUDY_CUSTOM),
        UImpReportTemplatePersist::TableDef(),
        URstWndPositionPersist::TableDef(),
        UIMTIdToAngle::TableDef(),
        URptTemplateToAnatomyImgPair::TableDef(),
        UOpItem2RulerPersist::TableDef(),
        UCustomMeasInfo::TableDef(),
        UMeasShortkeyPair::TableDef(),
        UMeasFindGroupDef::TableDef(),
        UMeasFindItemDef::TableDef(),
        UMeasFindGroup2Item::TableDef(),
        UMeasReport2FindItem::TableDef(),
    };
    for (const UTableDef* p_table : tables)
        AddTableDef(p_table);
    AddTableInstruct("Exam2PwParam", 2, "ExamModeId");
    AddTableInstruct("Exam2ReportTemplate", 2, "ExamModeId");
    AddTableInstruct("Pack2Exam", 2, "ExamMode");
}

UMeasStudyDBService::~UMeasStudyDBService()
{
    // The list holds plain pointers, so its own destructor would not free the templates.
    ClearReportTemplates(m_listTemplate);
    // The manager's graph was loaded through this service's session.
    UMeasDefManagerEx::ReleaseInstance();
}

bool UMeasStudyDBService::Initialize()
{
    // This has to come before the base class starts on the database: a transfer cut off after its
    // commit has left new rows beside the old template folder, and the two must match before they
    // are used. Start-up goes on whatever the answer is, as an exchange that cannot be completed
    // stays recorded for the next try.
    UMeasPresetTransferFiles::FinishExchange(GetCurrentFile());
    UMeasPresetTransferFiles::RemoveDeadWork(WorkFolder());
    return UPresetService::Initialize();
}

// ---- messages ----------------------------------------------------------------

void UMeasStudyDBService::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    // Cases that need an argument are skipped without one, and Result then keeps what the sender
    // had put there unless the case sets it beforehand.
    const bool b_payload = p_msg->LParam != 0;
    switch (p_msg->Message)
    {
    case MSG_PROBE: p_msg->Result = 1; break;
    case MSG_LOAD_PRESETS:
        CorrectMeasPresetData();
        p_msg->Result = LoadMeasPesetData() ? 1 : 0;
        break;
    case MSG_SAVE_PRESETS:
    {
        UMeasPresetDataSaver saver;
        p_msg->Result = UpdatePresetData(&saver) ? 1 : 0;
        break;
    }
    case MSG_RELOAD: ReloadMeasPresetData(); break;
    case MSG_GET_SESSION: p_msg->Result = Answer(m_pSession); break;
    // Here LParam is the item id itself and not an address, so it is neither tested against zero
    // nor passed through Payload.
    case MSG_UPDATE_ITEM: UpdatePresetDataMeasItem(static_cast<int32_t>(p_msg->LParam)); break;
    case MSG_ITEMS_BY_REGION:
        if (b_payload)
            GetAllMeasItemWithRegion(Payload<RegionItems>(p_msg));
        break;
    case MSG_GET_TEMPLATES:
        // The message has two uses: with a list it asks for the templates, without one it only has
        // them loaded.
        if (b_payload)
            GetRptTemplates(*Payload<TemplateList>(p_msg));
        else
            LoadReportTemplateData();
        break;
    case MSG_SET_TEMPLATES:
        if (b_payload)
            SetRptTemplates(*Payload<TemplateList>(p_msg));
        break;
    case MSG_GET_TEMPLATE_ID_OF_EXAM:
        // The payload is a pair of pointers, so both halves are tested before either is followed.
        // The exam mode is read through the first and the template id is written through the
        // second.
        if (b_payload && Payload<ExamTextPair>(p_msg)->first != nullptr && Payload<ExamTextPair>(p_msg)->second)
            *Payload<ExamTextPair>(p_msg)->second =
                GetRptTemplateIdByExamMode(*Payload<ExamTextPair>(p_msg)->first, false);
        break;
    case MSG_SET_TEMPLATE_ID_OF_EXAM:
        if (b_payload && Payload<ExamTextPair>(p_msg)->first != nullptr && Payload<ExamTextPair>(p_msg)->second)
            SetRptTemplateIdByExamMode(*Payload<ExamTextPair>(p_msg)->first, *Payload<ExamTextPair>(p_msg)->second);
        break;
    case MSG_GET_TEMPLATE_BY_ID:
        if (b_payload)
            p_msg->Result = Answer(GetReportTemplateById(Payload<const char>(p_msg)));
        break;
    case MSG_GET_TEMPLATE_OF_EXAM:
    case MSG_GET_TEMPLATE_REF_OF_EXAM:
        if (b_payload)
        {
            // Both messages share this lookup and differ only in the getter that turns the id into
            // a template. WParam sets the lookup's second argument, which
            // MSG_GET_TEMPLATE_ID_OF_EXAM fixes at false.
            const std::string str_id = GetRptTemplateIdByExamMode(*Payload<const UGUID>(p_msg), p_msg->WParam != 0);
            p_msg->Result = Answer(p_msg->Message == MSG_GET_TEMPLATE_OF_EXAM ? GetReportTemplateById(str_id)
                                                                               : GetReportTemplateRefById(str_id));
        }
        break;
    case MSG_GET_ANATOMY_INFO:
        if (b_payload)
            OnAnatomyInfo(*Payload<std::vector<UMeasRptAnatomyInfo>>(p_msg));
        break;
    case MSG_ASK_RST_WND_POS: OnMsgAskRstWndPos(Payload<UResultWindowPos>(p_msg)); break;
    case MSG_SET_RST_WND_POS: OnMsgSetRstWndPos(Payload<UResultWindowPos>(p_msg)); break;
    case MSG_ASK_OP_RULER: OnAskOpItemRuler(Payload<UOpItem2RulerPersist>(p_msg)); break;
    case MSG_SET_OP_RULER: p_msg->Result = OnSetOpItemRuler(Payload<UOpItem2RulerPersist>(p_msg)) ? 1 : 0; break;
    case MSG_SET_PW_PARAM: OnSetPwParam(Payload<UPWAutoTraceParameterData>(p_msg)); break;
    case MSG_ASK_PW_PARAM: OnAskPwParam(Payload<UPWAutoTraceParameterData>(p_msg)); break;
    case MSG_ASK_ALL_FUNC_KEYS:
        if (b_payload)
            OnAskAllFuncId2Meas(*Payload<ShortkeyList>(p_msg));
        break;
    case MSG_SET_ALL_FUNC_KEYS:
        if (b_payload)
            OnSetAllFuncId2Meas(*Payload<ShortkeyList>(p_msg));
        break;
    case MSG_SET_FUNC_KEYS:
        if (b_payload)
            OnSetFuncId2Meas(*Payload<ShortkeyList>(p_msg));
        break;
    case MSG_FUNC_KEY_NAMES:
        if (b_payload)
            OnFuncKeyNames(*Payload<std::map<int32_t, std::string>>(p_msg));
        break;
    case MSG_ASK_FUNC_KEY:
        if (b_payload && !Payload<ShortkeyList>(p_msg)->empty())
        {
            // The list is both question and answer: its first element names the function key, and
            // the rows found take its place. The id must be copied out before clear() destroys
            // that element. A key without rows leaves the list empty.
            ShortkeyList& vec_keys = *Payload<ShortkeyList>(p_msg);
            const int32_t n_func = vec_keys.front().m_Data.nFuncId;
            vec_keys.clear();
            OnAskMeasForFuncId(n_func, vec_keys);
        }
        break;
    case MSG_DELETE_FUNC_KEYS:
        // An empty list stops here, so DeleteFuncIds does not have to build a condition over no
        // ids.
        if (b_payload && !Payload<std::vector<int32_t>>(p_msg)->empty())
            DeleteFuncIds(*Payload<std::vector<int32_t>>(p_msg));
        break;
    case MSG_EXPORT_CUSTOM_DATA:
    case MSG_IMPORT_CUSTOM_DATA:
    case MSG_CHECK_CUSTOM_DATA:
    {
        // A missing path is the empty path: each operation refuses it.
        const std::string str_path = b_payload ? Payload<const char>(p_msg) : "";
        bool b_answer = false;
        if (p_msg->Message == MSG_EXPORT_CUSTOM_DATA)
            b_answer = ExportCustomData(str_path);
        else if (p_msg->Message == MSG_IMPORT_CUSTOM_DATA)
            b_answer = ImportCustomData(str_path);
        else
            b_answer = CheckCustomData(str_path);
        p_msg->Result = b_answer ? 1 : 0;
        break;
    }
    case MSG_REPORT_PATH:
        if (b_payload)
            *Payload<std::string>(p_msg) = GetXmlReportPath(GetCurrentFile());
        break;
    case MSG_ANATOMY_IMAGE_PATH:
        if (b_payload)
            *Payload<std::string>(p_msg) = GetCustomAnatomyImgsPath(GetCurrentFile());
        break;
    case MSG_DEFAULT_ANATOMY_PATH:
        if (b_payload)
            *Payload<std::string>(p_msg) = GetDefaultAnatomyXmlPath(GetCurrentFile());
        break;
    case MSG_SET_TEMPLATE_IMAGES: OnSetTemplateImages(Payload<const UReportTemplate>(p_msg)); break;
    case MSG_GET_FIND_LISTS:
        if (b_payload)
        {
            // The sender gets pointers to the service's own vectors, not copies, so it sees later
            // changes. MSG_SET_FIND_LISTS, in contrast, copies the contents in. In both messages a
            // null half means that this list is left alone.
            FindListsRef* p_out = Payload<FindListsRef>(p_msg);
            if (p_out->first != nullptr)
                *p_out->first = &m_vecFindGroup;
            if (p_out->second != nullptr)
                *p_out->second = &m_vecFindItem;
        }
        break;
    case MSG_SET_FIND_LISTS:
        if (b_payload)
        {
            FindLists* p_in = Payload<FindLists>(p_msg);
            if (p_in->first != nullptr)
                m_vecFindGroup = *p_in->first;
            if (p_in->second != nullptr)
                m_vecFindItem = *p_in->second;
        }
        break;
    case MSG_GET_REPORT_FIND_ITEMS:
        if (b_payload)
        {
            auto it = m_mapReportFindItems.find(Payload<const char>(p_msg));
            p_msg->Result = it != m_mapReportFindItems.end() ? Answer(&it->second) : 0;
        }
        break;
    case MSG_SET_REPORT_FIND_ITEMS:
        if (b_payload && Payload<TemplateFindItems>(p_msg)->first != nullptr &&
            Payload<TemplateFindItems>(p_msg)->second != nullptr)
        {
            const TemplateFindItems& in = *Payload<TemplateFindItems>(p_msg);
            // An empty list removes the entry instead of storing it. UpdatePresetData depends on
            // this: it takes an empty map to mean that no template has find items left, and clears
            // the table.
            if (in.second->empty())
                m_mapReportFindItems.erase(*in.first);
            else
                m_mapReportFindItems[*in.first] = *in.second;
        }
        break;
    case MSG_GET_GROUP_ITEMS:
        if (b_payload)
        {
            auto it = m_mapGroupItems.find(*Payload<const UGUID>(p_msg));
            p_msg->Result = it != m_mapGroupItems.end() ? Answer(&it->second) : 0;
        }
        break;
    case MSG_SET_GROUP_ITEMS:
        if (b_payload && Payload<GroupItems>(p_msg)->first != nullptr && Payload<GroupItems>(p_msg)->second != nullptr)
            m_mapGroupItems[*Payload<GroupItems>(p_msg)->first] = *Payload<GroupItems>(p_msg)->second;
        break;
    case MSG_GET_FIND_GROUP:
        // Set first so that a missing payload or an unknown id answers zero. The loop goes by
        // reference because the address of the stored element is answered; the address of a loop
        // copy would be dead on return.
        p_msg->Result = 0;
        if (b_payload)
            for (UMeasFindGroupDef& group : m_vecFindGroup)
                if (group.m_Data.guidId == *Payload<const UGUID>(p_msg))
                {
                    p_msg->Result = Answer(&group);
                    break;
                }
        break;
    case MSG_GET_FIND_ITEM:
        p_msg->Result = 0;
        if (b_payload)
            for (UMeasFindItemDef& item : m_vecFindItem)
                if (item.m_Data.guidId == *Payload<const UGUID>(p_msg))
                {
                    p_msg->Result = Answer(&item);
                    break;
                }
        break;
    default: UPresetService::HandleSyncMessage(p_msg); break;
    }
}

// ---- loading -----------------------------------------------------------------


void UMeasStudyDBService::CorrectMeasPresetData()
{
    // The stored report-study clean-up never runs: the framework's row test
    // without a condition answers false, and the data is used as stored.
}

// Fills the manager and the caches from the open session. The graph gets its loader and the stored
// ids are registered first; pack bindings, window positions, angles and rulers follow. It fails
// only when there is no graph or no session, and an empty table simply adds nothing.
bool UMeasStudyDBService::LoadMeasPesetData()
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    UMeasDAG* p_dag = p_manager->GetDAG();
    if (p_dag == nullptr)
    {
        ZUF_ASSERT_MSG(p_dag != nullptr, "NULL != p_dag");
        return false;
    }
    if (m_pSession == nullptr)
        return false;
    p_dag->SetLoader(new UMeasDAGDataAccessor(m_pSession));
    LoadPresetDAG(p_dag);

    UMeasIdGenerator* p_ids = p_manager->GetIdGenerator();
    std::vector<UMeasPack2ExamData> vec_packs;
    ReadAll(vec_packs);
    for (const UMeasPack2ExamData& row : vec_packs)
    {
        // The id of a bound pack is kept out of the generator, or a newly made pack could receive
        // the same number and with it this exam binding.
        if (p_ids != nullptr)
            p_ids->Exclude(UMeasIdGenerator::ID_NS_PACK, row.m_Data.nPackId);
        p_manager->ApplyPackToExam(row.m_Data.guidExamMode, row.m_Data.nPackId, row.m_Data.nType != 0,
                                   row.m_Data.bIsDefault);
    }

    std::vector<URstWndPositionPersist> vec_pos;
    ReadAll(vec_pos);
    for (const URstWndPositionPersist& row : vec_pos)
    {
        UResultWindowPos pos;
        row.ExtractRstWndPosition(pos);
        // A position that fails the check is not cached. Unless the map already holds one for that
        // mode, OnMsgAskRstWndPos will answer with its default place.
        if (IsPositionValid(pos))
            m_mapRstWndPos[pos.ImageMode] = pos;
    }

    std::vector<UIMTIdToAngle> vec_angles;
    ReadAll(vec_angles);
    for (const UIMTIdToAngle& row : vec_angles)
    {
        UPersistDAGData* p_node = p_manager->SearchNode(row.m_Data.nIMTId);
        // The type test is what makes the cast below valid. Rows whose node is not found, or is of
        // another type, are passed over without stopping the load.
        if (p_node != nullptr && p_node->GetNodeType() == MEAS_NODE_PSEUDO_OP_CUSTOM)
            static_cast<UMeasPseudoOpDef*>(p_node)->InsertAngle(row.m_Data.nAngle, row.m_Data.bIsLeft);
    }

    // Cleared before reading so that a second load does not keep rulers whose rows have since been
    // deleted.
    m_mapOpRuler.clear();
    std::vector<UOpItem2RulerPersist> vec_rulers;
    ReadAll(vec_rulers);
    for (const UOpItem2RulerPersist& row : vec_rulers)
        m_mapOpRuler[row.m_Data.nId] = row.m_Data.nRuler;
    return true;
}

bool UMeasStudyDBService::LoadPresetDAG(UMeasDAG* p_dag)
{
    ZUF_ASSERT_MSG(p_dag != nullptr, "p_dag");
    ReadIdToTypeTableFromDB();
    return true;
}

// Registers every stored node id with the id generator, so that new nodes get numbers not yet in
// use, and tells the manager the GUID of each id that has one.
void UMeasStudyDBService::ReadIdToTypeTableFromDB()
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    UMeasIdGenerator* p_ids = p_manager->GetIdGenerator();
    std::vector<UMeasDAGNodeType> vec_rows;
    ReadAll(vec_rows);
    for (const UMeasDAGNodeType& row : vec_rows)
    {
        const int32_t n_id = row.m_Data.nId;
        if (p_ids != nullptr)
        {
            // The id of a custom pseudo operation is excluded twice: here from ID_NS_OP and,
            // through StoredNameSpace below, from ID_NS_PSEUDO_OP.
            if (row.m_Data.nType == MEAS_NODE_PSEUDO_OP_CUSTOM)
                p_ids->Exclude(UMeasIdGenerator::ID_NS_OP, n_id);
            p_ids->Exclude(StoredNameSpace(row.m_Data.nType), n_id);
        }
        if (!row.m_Data.strGuid.empty())
            p_manager->AddId2GuidMap(n_id, row.m_Data.strGuid.c_str());
    }
}

// Drops everything cached from the database, then has the manager start anew. The load flags must
// be reset together with their containers: with m_bPwLoaded still set and the vector empty,
// LoadPwParamData would return at once and no switch would be found. Window positions and rulers
// are filled again by LoadMeasPesetData. Addresses answered earlier for cached elements are
// invalid after this call.
void UMeasStudyDBService::ReloadMeasPresetData()
{
    m_bTemplatesLoaded = false;
    ClearReportTemplates(m_listTemplate);
    m_vecFindGroup.clear();
    m_vecFindItem.clear();
    m_mapGroupItems.clear();
    m_mapReportFindItems.clear();
    m_vecExamBinding.clear();
    m_mapRstWndPos.clear();
    m_vecPwParam.clear();
    m_mapOpRuler.clear();
    m_bPwLoaded = false;
    UMeasDefManagerEx::ReInitialize();
}

bool UMeasStudyDBService::NotifyPresetDataChanged()
{
    ReloadMeasPresetData();
    return true;
}

bool UMeasStudyDBService::UpdatePresetDataMeasItem(int32_t n_item_id)
{
    return UMeasPresetDataSaver::UpdatePresetDataMeasItem(m_pSession, n_item_id);
}

// Builds a map from region to item ids out of two sources: standard items from the factory
// database, custom items from the service's own. The ids are kept in sets, so an item listed twice
// for one region counts once. A standard item with region 2 and an extra row for region 5 appears
// under both.
void UMeasStudyDBService::GetAllMeasItemWithRegion(RegionItems* p_map)
{
    const char* sz_path = UEnvironmentConfig::GetInstance()->GetLocation(UMeasDefManagerEx::s_szDatabaseKey, true);
    if (sz_path == nullptr || *sz_path == '\0')
    {
        ZUF_ASSERT_MSG(sz_path != nullptr, "NULL != db_path");
        return;
    }
    std::set<int32_t> set_std;
    {
        // The factory session lives only inside this block and is gone before the custom items are
        // read.
        UDBSession factory(sz_path);
        for (const char* sz_sql : {"SELECT Id, Region FROM MeasItemStd", "SELECT Id, Region FROM CalcItemStd"})
            for (const auto& row : QueryRows(&factory, sz_sql))
            {
                const int32_t n_id = std::atoi(row[0].c_str());
                (*p_map)[std::atoi(row[1].c_str())].insert(n_id);
                set_std.insert(n_id);
            }
        for (const auto& row : QueryRows(&factory, "SELECT Id, AppRegion FROM MeasExtraAppRegion"))
        {
            const int32_t n_id = std::atoi(row[0].c_str());
            // Extra regions count only for ids seen in the two standard tables, which is why those
            // have to be read first.
            if (set_std.count(n_id) != 0)
                (*p_map)[std::atoi(row[1].c_str())].insert(n_id);
        }
    }
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    for (const char* sz_sql : {"SELECT Id FROM MeasItem", "SELECT Id FROM CalcItem"})
        for (const auto& row : QueryRows(m_pSession, sz_sql))
        {
            const int32_t n_id = std::atoi(row[0].c_str());
            // The region of a custom item comes from its loaded definition and not from the table;
            // the query only supplies the ids. A row the manager has no item for is left out.
            UBaseMeasItemDefEx* p_item = p_manager->GetItemById(n_id);
            if (p_item != nullptr)
                (*p_map)[p_item->getParameter(1)].insert(n_id);
        }
}

// ---- saving ------------------------------------------------------------------

bool UMeasStudyDBService::UpdatePresetData(UPresetDataSaver* p_saver)
{
    if (p_saver == nullptr)
        return false;
    // The templates must be in memory first: the image rows below are made from m_listTemplate,
    // and the same list is written to the report folder at the end. Saving with an unloaded list
    // would treat it as having no templates.
    LoadReportTemplateData();

    // The rows queued are the service's own; they live until the save ran.
    std::vector<std::unique_ptr<UPersistObject>> vec_rows;
    // Takes ownership of the row before handing its plain pointer to the saver. The row data is
    // set to zero so that a copy of a cached object, which may bring its source's value along, is
    // queued in the same state as a newly made row.
    auto queue = [&](UPersistObject* p_row) {
        vec_rows.emplace_back(p_row);
        p_row->SetRowData(0);
        p_saver->Update(p_row);
    };
    for (const UExamModeToRptTemplatePair& binding : m_vecExamBinding)
        queue(new UExamModeToRptTemplatePair(binding));
    for (const UReportTemplate* p_template : m_listTemplate)
    {
        // This template gets no image rows, yet it remains in the list that is written to the
        // report folder below.
        if (std::string(p_template->GetId()) == "IVFReportTemplate")
            continue;
        for (const std::string& str_image : p_template->GetAnatomyImageList())
            queue(new URptTemplateToAnatomyImgPair(p_template->GetId(), str_image));
    }
    for (const UMeasFindGroupDef& group : m_vecFindGroup)
        queue(new UMeasFindGroupDef(group));
    for (const UMeasFindItemDef& item : m_vecFindItem)
        queue(new UMeasFindItemDef(item));
    // The map is flattened into one row per pair of group and item: a group with three items
    // queues three rows, and a group with an empty list queues none.
    for (const auto& [group, vec_items] : m_mapGroupItems)
        for (const UGUID& item : vec_items)
        {
            auto* p_row = new UMeasFindGroup2Item();
            p_row->m_Data.guidGroupId = group;
            p_row->m_Data.guidItemId = item;
            queue(p_row);
        }
    for (const auto& [str_template, vec_items] : m_mapReportFindItems)
        for (const UGUID& item : vec_items)
        {
            auto* p_row = new UMeasReport2FindItem();
            p_row->m_Data.strRptId = str_template;
            p_row->m_Data.guidFindId = item;
            queue(p_row);
        }

    // The graph's nodes are marked as saved when the graph is written; a
    // later failure (or the commit) rolls the rows back, and the marks must
    // follow, or the next save would skip the changes.
    UDBSession::DAGSaveMarks marks(m_pSession, UMeasDefManagerEx::GetInstance()->GetDAG());
    const bool b_saved = UPresetService::UpdatePresetData(p_saver);
    if (!b_saved)
        marks.Restore();
    // When no template has find items, the loops above queued no row for Report2FindItem, so its
    // old rows are deleted by a statement of their own. The template files follow from the
    // in-memory list.
    if (b_saved)
    {
        // Written only once the rows are committed, so that a rolled-back
        // save leaves the template files as they were too.
        if (m_mapReportFindItems.empty() && m_pSession != nullptr)
            m_pSession->Delete("Report2FindItem", nullptr);
        std::vector<UReportTemplate*> vec_templates(m_listTemplate.begin(), m_listTemplate.end());
        UMeasXmlReportMng::GetInstance()->SetReportTemplateList(GetXmlReportPath(GetCurrentFile()), vec_templates);
    }
    CheckRulerInfo();
    return b_saved;
}

// Deletes the stored rulers whose id no longer names an operation in the graph. Only the table row
// goes; the map entry stays, as erasing it here would invalidate the running loop, and the next
// load rebuilds the map from the table.
void UMeasStudyDBService::CheckRulerInfo()
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    for (const auto& entry : m_mapOpRuler)
    {
        const int32_t n_id = entry.first;
        // The automatic calculation's id is kept without asking the graph for a node.
        if (n_id == UMeasDefManagerEx::s_nAutoCalcOpId)
            continue;
        UPersistDAGData* p_node = p_manager->SearchNode(n_id);
        // A ruler is kept only if its node exists, has an operation type and is not
        // MEAS_NODE_STUDY_11, which is ruled out separately.
        if (p_node != nullptr && IsOpNodeType(p_node->GetNodeType()) && p_node->GetNodeType() != MEAS_NODE_STUDY_11)
            continue;
        UQueryExpression exp;
        exp.And(UQueryExpression::EqualExp("Id", n_id));
        DeleteFromDB(UOpItem2RulerPersist::TableDef(), &exp);
    }
}

// ---- folders -----------------------------------------------------------------

std::string UMeasStudyDBService::GetXmlReportPath(const std::string& str_db) { return Beside(str_db, "Meas/"); }

std::string UMeasStudyDBService::GetCustomAnatomyImgsPath(const std::string& str_db)
{
    return Beside(str_db, "CustomAnatomyImgs/");
}

std::string UMeasStudyDBService::GetDefaultAnatomyXmlPath(const std::string& str_db)
{
    // Unlike the two paths above, this one ends without a separator, so a caller that appends a
    // name has to add one.
    return Beside(str_db, "DefaultAnatomyPicResultXml");
}

// ---- result-window positions, rulers -----------------------------------------

void UMeasStudyDBService::OnMsgAskRstWndPos(UResultWindowPos* p_pos)
{
    if (p_pos == nullptr)
        return;
    auto it = m_mapRstWndPos.find(p_pos->ImageMode);
    if (it != m_mapRstWndPos.end())
    {
        *p_pos = it->second;
        return;
    }
    // With nothing stored, mode 4 gets the place 1230, 90 and every other mode 1004, 532, both
    // with a size of zero. This answer is not put into the map, so asking never turns a default
    // into a stored position.
    const bool b_mode4 = p_pos->ImageMode == 4;
    p_pos->Left = b_mode4 ? 1230 : 1004;
    p_pos->Top = b_mode4 ? 90 : 532;
    p_pos->Width = 0;
    p_pos->Hight = 0;
}

void UMeasStudyDBService::OnMsgSetRstWndPos(UResultWindowPos* p_pos)
{
    if (p_pos == nullptr)
        return;
    // The map must be changed first, because UpdateRstWndPosData takes the values it writes from
    // there and not from the message.
    m_mapRstWndPos[p_pos->ImageMode] = *p_pos;
    UpdateRstWndPosData(p_pos->ImageMode);
}

bool UMeasStudyDBService::UpdateRstWndPosData(int32_t n_image_mode)
{
    auto it = m_mapRstWndPos.find(n_image_mode);
    if (it == m_mapRstWndPos.end())
        return false;
    const UResultWindowPos& pos = it->second;
    URstWndPositionPersist rec(pos.ImageMode, pos.Left, pos.Top, pos.Width, pos.Hight);
    UQueryExpression exp;
    // The image mode identifies the row, matching the key of the map.
    exp.And(UQueryExpression::EqualExp("ImageMode", pos.ImageMode));
    return UPresetService::UpdatePresetData(&rec, &exp);
}

void UMeasStudyDBService::OnAskOpItemRuler(UOpItem2RulerPersist* p_ruler)
{
    if (p_ruler == nullptr)
        return;
    // For an unknown id the ruler field is left as the sender filled it, so a value set beforehand
    // serves as the default.
    auto it = m_mapOpRuler.find(p_ruler->m_Data.nId);
    if (it != m_mapOpRuler.end())
        p_ruler->m_Data.nRuler = it->second;
}

bool UMeasStudyDBService::OnSetOpItemRuler(UOpItem2RulerPersist* p_ruler)
{
    if (p_ruler == nullptr)
        return false;
    // The map takes the new ruler whatever becomes of the write; the returned value speaks only
    // for the database.
    m_mapOpRuler[p_ruler->m_Data.nId] = p_ruler->m_Data.nRuler;
    UOpItem2RulerPersist rec(p_ruler->m_Data.nId, p_ruler->m_Data.nRuler);
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp("Id", p_ruler->m_Data.nId));
    return UPresetService::UpdatePresetData(&rec, &exp);
}

// ---- function keys -----------------------------------------------------------

void UMeasStudyDBService::OnAskAllFuncId2Meas(ShortkeyList& vec_keys) { ReadAll(vec_keys); }

// Appends the chain bound to one key in order of level. The rows pass through a map keyed by
// level, so levels read as 2, 0, 1 come out as 0, 1, 2, and if a level occurs twice the row read
// last is used. The list is not cleared here; that is up to the caller.
void UMeasStudyDBService::OnAskMeasForFuncId(int32_t n_func_id, ShortkeyList& vec_keys)
{
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp("FuncId", n_func_id));
    ShortkeyList vec_rows;
    ReadAll(vec_rows, &exp);
    std::map<int32_t, UMeasShortkeyPair> map_level;
    for (const UMeasShortkeyPair& row : vec_rows)
        map_level[row.m_Data.nLevel] = row;
    for (const auto& entry : map_level)
        vec_keys.push_back(entry.second);
}

void UMeasStudyDBService::OnSetAllFuncId2Meas(const ShortkeyList& vec_keys)
{
    // The whole table is emptied first, since writing alone would leave the bindings of keys that
    // are absent from the new list.
    DeleteFromDB(UMeasShortkeyPair::TableDef(), nullptr);
    OnSetFuncId2Meas(vec_keys);
}

void UMeasStudyDBService::OnSetFuncId2Meas(const ShortkeyList& vec_keys)
{
    for (const UMeasShortkeyPair& key : vec_keys)
    {
        // The list is constant, so the row data is reset on a copy. Function key and level
        // together identify a row: a chain of three levels means three updates, and levels not in
        // the list are not addressed.
        UMeasShortkeyPair rec(key);
        rec.SetRowData(0);
        UQueryExpression exp;
        exp.And(UQueryExpression::EqualExp("FuncId", key.m_Data.nFuncId));
        exp.And(UQueryExpression::EqualExp("Level", key.m_Data.nLevel));
        UPresetService::UpdatePresetData(&rec, &exp);
    }
}

void UMeasStudyDBService::DeleteFuncIds(const std::vector<int32_t>& vec_ids)
{
    UQueryExpression exp;
    exp.And(UQueryExpression::InExp("FuncId", vec_ids));
    DeleteFromDB(UMeasShortkeyPair::TableDef(), &exp);
}

void UMeasStudyDBService::OnFuncKeyNames(std::map<int32_t, std::string>& map_names)
{
    // Function keys are not cached, so the names are worked out from a new read of the table each
    // time.
    ShortkeyList vec_rows;
    ReadAll(vec_rows);
    UMeasFunc2Meas keys;
    keys.Retrive(vec_rows);
    keys.GetFuncIdAndName(map_names);
}

// ---- PW switches -------------------------------------------------------------

void UMeasStudyDBService::LoadPwParamData()
{
    // A flag is used rather than a test for an empty vector, because a table without rows is a
    // valid result and would otherwise be read again at every request.
    if (m_bPwLoaded)
        return;
    ReadAll(m_vecPwParam);
    m_bPwLoaded = true;
}

void UMeasStudyDBService::OnAskPwParam(UPWAutoTraceParameterData* p_param)
{
    LoadPwParamData();
    if (p_param == nullptr)
        return;
    // If no row matches the exam mode, the sender's values stay as they are. The loop does not
    // stop at a match, so with several the last one counts.
    for (const UPwParamPersist& rec : m_vecPwParam)
        if (rec.m_Data.guidExamMode == p_param->mExamMode)
            rec.CopyTo(*p_param);
}

void UMeasStudyDBService::OnSetPwParam(const UPWAutoTraceParameterData* p_param)
{
    // The stored rows must be in the vector before the new one is merged in; otherwise a later
    // first read would meet an entry added here.
    LoadPwParamData();
    if (p_param == nullptr)
        return;
    UPwParamPersist rec;
    rec.CopyFrom(*p_param);
    bool b_found = false;
    for (UPwParamPersist& old : m_vecPwParam)
        if (old.m_Data.guidExamMode == p_param->mExamMode)
        {
            // Only the values are replaced, so the cached object keeps its own row data.
            old.m_Data = rec.m_Data;
            b_found = true;
        }
    if (!b_found)
        m_vecPwParam.push_back(rec);
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp("ExamModeId", p_param->mExamMode));
    UPresetService::UpdatePresetData(&rec, &exp);
}

// ---- anatomy images ----------------------------------------------------------

void UMeasStudyDBService::OnAnatomyInfo(std::vector<UMeasRptAnatomyInfo>& vec_info)
{
    // Once the templates are loaded they are the current state, including image lists not yet
    // saved, and are answered directly. Otherwise the short list from the report folder is joined
    // with the image table, which spares loading every template.
    if (m_bTemplatesLoaded)
    {
        for (const UReportTemplate* p_template : m_listTemplate)
            vec_info.push_back({p_template->GetAnatomyImageList(), p_template->GetName(), p_template->GetId()});
        return;
    }
    std::vector<std::pair<std::string, std::string>> vec_list;
    UMeasXmlReportMng::GetInstance()->GetReportListLite(GetXmlReportPath(GetCurrentFile()), vec_list);
    std::map<std::string, std::vector<std::string>> map_images;
    // Creates an empty image list for each known template. The join below uses find, so table rows
    // naming a template that is not in the folder are dropped.
    for (const auto& entry : vec_list)
        map_images[entry.first];
    std::vector<URptTemplateToAnatomyImgPair> vec_rows;
    ReadAll(vec_rows);
    for (const URptTemplateToAnatomyImgPair& row : vec_rows)
    {
        auto it = map_images.find(row.m_Data.strReportTemplateId);
        if (it != map_images.end())
            it->second.push_back(row.m_Data.strAnatomyImageName);
    }
    // Walking the list instead of the map keeps the order in which the report folder gave the
    // templates, and those without images are included.
    for (const auto& [str_id, str_caption] : vec_list)
    {
        // The copy provides a writable buffer, which the constant pair cannot.
        std::string str_key = str_caption;
        vec_info.push_back({map_images[str_id], NLSTranslate(str_key.data()), str_id});
    }
}

void UMeasStudyDBService::OnSetTemplateImages(const UReportTemplate* p_template)
{
    if (p_template == nullptr)
    {
        ZUF_ASSERT_MSG(p_template != nullptr, "pRptTemplate");
        return;
    }
    // Loaded before the change so that the service has its own copy of the template to update at
    // the end.
    LoadReportTemplateData();
    UQueryExpression exp;
    exp.And(UQueryExpression::EqualExp("ReportTemplateId", std::string(p_template->GetId())));
    // The old rows go first; otherwise images taken off the template would stay and the remaining
    // ones would be stored a second time.
    DeleteFromDB(URptTemplateToAnatomyImgPair::TableDef(), &exp);
    for (const std::string& str_image : p_template->GetAnatomyImageList())
    {
        URptTemplateToAnatomyImgPair row(p_template->GetId(), str_image);
        SavePresetData(&row);
    }
    // The cached template must follow the table, because UpdatePresetData makes its image rows
    // from this list and would bring the old images back at the next save.
    for (UReportTemplate* p_own : m_listTemplate)
        if (std::string(p_own->GetId()) == p_template->GetId())
        {
            p_own->GetAnatomyImageList() = p_template->GetAnatomyImageList();
            break;
        }
}
