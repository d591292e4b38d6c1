/*
 * Keeps the single manager of measurement definitions together with what must live and die with
 * it: the graph, the id generator, the session, the caches and a few packages held beside the
 * graph. The first GetInstance runs Initialize, which sets up ids and graph, picks a session and
 * reads the start-up rows if the preset service loaded nothing. Lookups go from name to id through
 * the graph's accessor and from id to node through FindNode, and the typed getters check the
 * stored node type before they cast. Additions attach nodes to the graph; removals detach them and
 * drop the cached names.
 */
#include "UMeasDefManagerEx.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDAGRootNodeIterator.h"
#include "UDBSession.h"
#include "UException.h"
#include "UMeasDAG.h"
#include "UMeasDAGDataAccessor.h"
#include "UMeasDefinitionFiles.h"
#include "UMeasGlobalIdGenerator.h"
#include "UMeasPackDefEx.h"
#include "UObject.h"
#include "UMeasCodes.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr const char* kLogName = "zuvavir.gaugework";
constexpr const char* kAutoCalcName = "autocalc";
constexpr int32_t kAutoCalcRuler = 65;
constexpr int32_t kAutoCalcRegion = 1;

UMeasDefManagerEx* s_pInstance = nullptr;

// GetOpItemById relies on this test for an unchecked static_cast, so the ranges may cover only
// types whose nodes derive from UBaseMeasOpDef. A new type code placed inside one of the ranges
// counts as an operation at once.
bool IsOpType(int32_t n_type)
{
    return (n_type >= MEAS_NODE_STUDY_STD && n_type <= MEAS_NODE_STUDY_CUSTOM) ||
           (n_type >= MEAS_NODE_MEAS_OP_STD && n_type <= MEAS_NODE_MEAS_OP_CUSTOM) ||
           (n_type >= MEAS_NODE_CALC_OP_STD && n_type <= MEAS_NODE_EFW_CALC_OP_STD);
}

// Guards the static_cast in GetItemById in the same way: a code inside this range must belong to a
// UBaseMeasItemDefEx.
bool IsItemType(int32_t n_type) { return n_type >= MEAS_NODE_MEAS_ITEM_STD && n_type <= MEAS_NODE_ELAS_CALC_ITEM_STD; }

// The id name space a stored node's id is kept out of at start-up.
UMeasIdGenerator::IdNameSpace StartupNameSpace(int32_t n_type)
{
    switch (n_type)
    {
    case MEAS_NODE_PSEUDO_OP_STD: return UMeasIdGenerator::ID_NS_6;
    case MEAS_NODE_PSEUDO_OP_CUSTOM: return UMeasIdGenerator::ID_NS_PSEUDO_OP;
    // Custom items and custom operations share one name space, so an id taken by either kind is
    // kept from both.
    case MEAS_NODE_MEAS_ITEM_CUSTOM:
    case MEAS_NODE_CALC_ITEM_CUSTOM:
    case MEAS_NODE_MEAS_OP_CUSTOM:
    case MEAS_NODE_CALC_OP_CUSTOM: return UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM;
    // Packages, studies, report studies and the standard items and operations without a case of
    // their own all end up here.
    default: return UMeasIdGenerator::ID_NS_PACK;
    }
}

int32_t ToInt(const char* sz_value) { return sz_value != nullptr ? std::atoi(sz_value) : 0; }

// Rows of one query, each as its column texts.
using Rows = std::vector<std::vector<std::string>>;

// Returns the rows as text. A null column becomes an empty string, which ToInt later reads as 0. A
// failed query is logged and yields whatever rows had arrived, often none, so callers simply loop
// over the result.
Rows QueryRows(UDBSession* p_session, const char* sz_sql)
{
    Rows rows;
    // The lambda captures nothing, which lets it convert to a plain callback pointer; the row list
    // therefore travels through the context argument.
    auto collect = [](void* p_context, int n_columns, char** values, char**) -> int {
        std::vector<std::string> row;
        for (int i = 0; i < n_columns; ++i)
            row.emplace_back(values[i] != nullptr ? values[i] : "");
        static_cast<Rows*>(p_context)->push_back(std::move(row));
        return 0;
    };
    if (!p_session->ExecDML(sz_sql, collect, &rows))
        USysLog::Instance()->Warn(kLogName, UStrLogItem("definition database: \"%s\" failed", sz_sql));
    return rows;
}
} // namespace

// The general PW trace results, in their table order.
const int32_t UMeasDefManagerEx::s_aAutoCalcItemId[s_nAutoCalcItemNum] = {
    100136, 100137, 100138, 100139, 113790, 100180, 100140, 113794, 100141, 100181, 100182,
    100183, 100184, 100142, 100143, 100144, 112508, 100145, 114010, 114184, 114900, 114179,
};

// ---- life ------------------------------------------------------------------

UMeasDefManagerEx* UMeasDefManagerEx::GetInstance()
{
    if (s_pInstance == nullptr)
        s_pInstance = new UMeasDefManagerEx();
    // While it initialises, the preset service asks for it again: it gets
    // the manager as it stands.
    if (!s_pInstance->m_bInitialized && !s_pInstance->m_bInitializing)
        s_pInstance->Initialize();
    return s_pInstance;
}

void UMeasDefManagerEx::ReleaseInstance()
{
    // The static pointer is cleared before the delete, so nothing that runs during destruction is
    // handed the dying object.
    UMeasDefManagerEx* p_old = s_pInstance;
    s_pInstance = nullptr;
    delete p_old;
}

void UMeasDefManagerEx::ReInitialize()
{
    // Throws away the old manager with its graph and builds a new one; without an old one it only
    // creates the first. Node pointers and manager pointers obtained earlier must not be used
    // afterwards.
    if (s_pInstance != nullptr)
    {
        s_pInstance->m_vecPackToExam.clear();
        s_pInstance->m_pAutoCalcOp.reset(); // its result edges point into the graph
        if (s_pInstance->m_pDAG)
            s_pInstance->m_pDAG->Reset();
        s_pInstance->m_bInitialized = false;
        ReleaseInstance();
    }
    GetInstance();
}

UMeasDefManagerEx::~UMeasDefManagerEx() { UnInitialize(); }

void UMeasDefManagerEx::UnInitialize()
{
    // The order matters. The built-in op refers to graph items and goes first, the node cache is
    // emptied before its nodes disappear, and the graph is released before the session its loader
    // reads from.
    m_pAutoCalcOp.reset();
    m_vecSpecialPack.clear();
    m_mapNameToId.clear();
    m_mapNode.Clear();
    m_pDAG.reset();
    m_pOwnSession.reset();
    m_bOwnIsUserCopy = false;
    m_bServiceSession = false;
    m_strDefinitionsFile.clear();
    m_strFactoryFile.clear();
    m_strDefinitionsProblem.clear();
    m_strDefinitionsBoxText.clear();
    if (m_pIds)
    {
        // The previous generator is put back before this one is freed, so UMeasDAGNode never keeps
        // a pointer to a deleted generator. The test on m_pIds makes a second call harmless.
        UMeasDAGNode::SetIdGenerator(m_pPrevIds);
        m_pPrevIds = nullptr;
        m_pIds.reset();
    }
    m_bInitialized = false;
}

void UMeasDefManagerEx::Initialize()
{
    m_bInitializing = true;
    m_pIds = std::make_unique<UMeasGlobalIdGenerator>(1010000, 1100000, 10000000, 100000000);
    // Installed before any graph exists, so nodes created during loading already find this
    // generator. The previous one is remembered for UnInitialize.
    m_pPrevIds = UMeasDAGNode::SetIdGenerator(m_pIds.get());
    m_pDAG = std::make_unique<UMeasDAG>(nullptr);
    // The graph receives the address of a member, so it must not outlive the manager.
    m_pDAG->SetInsertStmtID(&m_nMapStmt);

    // The preset service loads the graph presets through a loader of its
    // own over its session; then the manager installs its own loader.
    UObject sender;
    const long long n_loaded = sender.SendSyncMessage(s_nPresetServiceId, s_nMsgLoadPresets, 0, 0);
    auto* p_service_session =
        reinterpret_cast<UDBSession*>(sender.SendSyncMessage(s_nPresetServiceId, s_nMsgGetSession, 0, 0));
    m_bServiceSession = p_service_session != nullptr;
    // The service's session has priority and stays the service's; only a session opened here is
    // held in m_pOwnSession. If neither exists, no loader is installed and the graph holds only
    // what is attached at run time.
    UDBSession* p_session = p_service_session != nullptr ? p_service_session : OpenOwnSession();
    if (p_session != nullptr)
    {
        m_pDAG->SetLoader(new UMeasDAGDataAccessor(p_session));
        // A nonzero answer means the service has loaded the presets, and the start-up rows are
        // then not read a second time here.
        if (n_loaded == 0)
            ReadStartupRows(p_session);
    }
    CreateSpecialPacks();
    m_bInitializing = false;
    m_bInitialized = true;
}

// Asks UMeasDefinitionFiles which file to read and opens it. The choice is copied into members
// even when it failed, because ExplainUnknownName and BoxTextOfUnknownName build their messages
// from it later. Null means that no definitions can be read.
UDBSession* UMeasDefManagerEx::OpenOwnSession()
{
    const UMeasDefinitionFiles::Choice choice = UMeasDefinitionFiles::Prepare();
    m_strDefinitionsFile = choice.strFile;
    m_strFactoryFile = choice.strFactory;
    m_strDefinitionsProblem = choice.strProblem;
    m_strDefinitionsBoxText = choice.strBoxText;
    // Said once per start: which file is read, or why none can be.
    if (!choice.strProblem.empty())
        USysLog::Instance()->Error(kLogName, UStrLogItem("%s; the measurement definitions stay empty",
                                                         choice.strProblem.c_str()));
    else if (!choice.bFactoryFromKey)
        USysLog::Instance()->Warn(kLogName, UStrLogItem("no location \"%s\" in the settings: the measurement "
                                                        "definitions are read from %s, made from the shipped "
                                                        "factory file %s",
                                                        s_szDatabaseKey, choice.strFile.c_str(),
                                                        choice.strFactory.c_str()));
    else
        USysLog::Instance()->Info(kLogName, UStrLogItem("measurement definitions read from %s (factory file %s)",
                                                        choice.strFile.c_str(), choice.strFactory.c_str()));
    if (!choice.strProblem.empty())
        return nullptr;
    auto p_session = std::make_unique<UDBSession>(choice.strFile.c_str());
    if (!p_session->IsDBOpenSuccess())
    {
        // The file was chosen but does not open. Recording this as the problem makes later
        // questions about unknown names report the file instead of claiming that the name is
        // missing from it.
        m_strDefinitionsProblem = "The measurement definitions file " + choice.strFile + " (setting \"" +
                                  s_szDatabaseKey + "\") cannot be opened";
        m_strDefinitionsBoxText = "The measurement definitions file cannot be opened.";
        USysLog::Instance()->Error(kLogName, UStrLogItem("%s", m_strDefinitionsProblem.c_str()));
        return nullptr;
    }
    m_bOwnIsUserCopy = choice.bUserCopy;
    // Only a session that opened is kept; on the failing path above, the local pointer closes it
    // again.
    m_pOwnSession = std::move(p_session);
    return m_pOwnSession.get();
}

// Returns an empty string when the name is known. Otherwise it picks the most specific cause:
// first a problem with the file, then a source without a file of its own, then the user's copy or
// the configured file. Each call for an unknown name writes an error to the log.
std::string UMeasDefManagerEx::ExplainUnknownName(const std::string& str_name)
{
    if (GetIdByUniqueName(str_name) >= 0)
        return {};
    std::string str_text;
    if (!m_strDefinitionsProblem.empty())
        str_text = m_strDefinitionsProblem + ": the measurement \"" + str_name + "\" cannot be started";
    else if (m_bServiceSession || m_strDefinitionsFile.empty())
        str_text = "The measurement \"" + str_name + "\" is not among the measurement definitions";
    else if (m_bOwnIsUserCopy)
        str_text = "The measurement \"" + str_name + "\" is not in the measurement definitions file " +
                   m_strDefinitionsFile + ", the copy of " + m_strFactoryFile + " (setting \"" + s_szDatabaseKey +
                   "\")";
    else
        str_text = "The measurement \"" + str_name + "\" is not in the measurement definitions file " +
                   m_strDefinitionsFile + " (setting \"" + s_szDatabaseKey + "\")";
    USysLog::Instance()->Error(kLogName, UStrLogItem("%s", str_text.c_str()));
    return str_text;
}

// The short counterpart of ExplainUnknownName: it names no file or setting and logs nothing. A
// stored box text about the definitions file takes precedence over the sentence about the name.
std::string UMeasDefManagerEx::BoxTextOfUnknownName(const std::string& str_name)
{
    if (GetIdByUniqueName(str_name) >= 0)
        return {};
    if (!m_strDefinitionsBoxText.empty())
        return m_strDefinitionsBoxText;
    return "The measurement \"" + str_name + "\" is not among the measurement definitions.";
}

bool UMeasDefManagerEx::RestoreFactoryDefinitions(std::string& str_problem)
{
    if (GetInstance()->m_bServiceSession)
    {
        str_problem = "The measurement definitions are the preset service's: its factory load restores them";
        return false;
    }
    // The copy is replaced while no session holds it.
    ReleaseInstance();
    const bool b_ok = UMeasDefinitionFiles::RestoreFactory(str_problem);
    // The manager is built again whether or not the restore worked, so the program goes on with
    // the file that is there. Pointers to the old manager or its nodes are invalid after this call
    // in both cases.
    GetInstance();
    return b_ok;
}

// Reserves the ids already in use and restores the package assignments and angles. The column
// indexes below follow the order in each SELECT, so the two must be changed together.
void UMeasDefManagerEx::ReadStartupRows(UDBSession* p_session)
{
    for (const auto& row : QueryRows(p_session, "SELECT Id, Type, Guid FROM DAGNodeType"))
    {
        const int32_t n_id = ToInt(row[0].c_str());
        const int32_t n_type = ToInt(row[1].c_str());
        // A custom pseudo op is reserved twice: here among the ops and below in the name space
        // StartupNameSpace gives for its type.
        if (n_type == MEAS_NODE_PSEUDO_OP_CUSTOM)
            m_pIds->Exclude(UMeasIdGenerator::ID_NS_OP, n_id);
        m_pIds->Exclude(StartupNameSpace(n_type), n_id);
        if (!row[2].empty())
            m_pIds->AddId2GuidMap(n_id, row[2].c_str());
    }
    for (const auto& row : QueryRows(p_session, "SELECT PackId, IsDefault, Type, ExamMode FROM Pack2Exam"))
    {
        const int32_t n_pack = ToInt(row[0].c_str());
        m_pIds->Exclude(UMeasIdGenerator::ID_NS_PACK, n_pack);
        // The query returns IsDefault before Type, while the call takes the Type flag first, hence
        // row[2] before row[1]. Rows are applied in query order, which also settles the fallback
        // in GetDefaultPackOfExam.
        ApplyPackToExam(UGUID(row[3].c_str()), n_pack, ToInt(row[2].c_str()) != 0, ToInt(row[1].c_str()) != 0);
    }
    for (const auto& row : QueryRows(p_session, "SELECT IMTId, Angle, IsLeft FROM IMTAngle"))
    {
        // This lookup needs the graph's loader, which Initialize installs before calling this
        // method. Rows whose id is not a custom pseudo op are ignored.
        auto* p_op = NodeOfTypes<UMeasPseudoOpDef>(ToInt(row[0].c_str()), {MEAS_NODE_PSEUDO_OP_CUSTOM});
        if (p_op != nullptr)
            p_op->InsertAngle(ToInt(row[1].c_str()), ToInt(row[2].c_str()) != 0);
    }
}

// These packages are never attached to the graph: FindNode does not know them, and GetPackDef
// finds them in m_vecSpecialPack. Their ids must stay within s_nSpecialPackFirst to
// s_nSpecialPackLast, the range that GetPackDef and UMeasPackIterator use.
void UMeasDefManagerEx::CreateSpecialPacks()
{
    // Tissue analyses of the cardiac region that no stored package holds.
    const struct
    {
        int32_t nId;
        const char* szName;
    } packs[] = {{1000001, "TDI"}, {1000002, "TT QA"}, {1000003, "TDI"}};
    for (const auto& pack : packs)
    {
        auto p_pack = std::make_unique<UMeasPackDefExCustom>(pack.nId, pack.szName);
        p_pack->SetAppRegion(MEAS_PACK_CARDIAC);
        m_vecSpecialPack.push_back(std::move(p_pack));
    }
}

UMeasIdGenerator* UMeasDefManagerEx::GetIdGenerator() const { return m_pIds.get(); }

// ---- lookups ---------------------------------------------------------------

UPersistDAGData* UMeasDefManagerEx::SearchNode(int32_t n_id) { return FindNode(n_id); }

// Finds a node by id, first in the cache and then in the graph. Misses are not cached, so a node
// attached later is found on the next call.
UPersistDAGData* UMeasDefManagerEx::FindNode(int32_t n_id)
{
    if (!m_pDAG)
        return nullptr;
    const uint64_t n_destroyed = UMeasDAGNode::GetDestroyedCount();
    // The cache holds bare pointers and cannot tell which node has died, so any destruction since
    // the last lookup empties it. If the remembered count is 7 and the current one 8, every entry
    // goes. This has to come before the cached pointer is read below.
    if (n_destroyed != m_nNodeMapDestroyed)
    {
        m_mapNode.Clear();
        m_nNodeMapDestroyed = n_destroyed;
    }
    // A node may have been given another id since it was found.
    UPersistDAGData* p_node = m_mapNode.Find(n_id);
    if (p_node != nullptr && p_node->GetNodeId() == n_id)
        return p_node;
    p_node = m_pDAG->SearchNode(n_id);
    if (p_node != nullptr)
        m_mapNode.Insert(n_id, p_node);
    return p_node;
}

template <class T>
T* UMeasDefManagerEx::NodeOfTypes(int32_t n_id, std::initializer_list<int32_t> types)
{
    UPersistDAGData* p_node = FindNode(n_id);
    // Both tests must pass: the stored type must be in the list and the object must really be a T.
    // A report study id given to GetStudyDef therefore yields null.
    if (p_node == nullptr || std::find(types.begin(), types.end(), p_node->GetNodeType()) == types.end())
        return nullptr;
    return dynamic_cast<T*>(p_node);
}

UBaseMeasOpDef* UMeasDefManagerEx::GetOpItemById(int32_t n_id)
{
    // The built-in op lives outside the graph, so it is answered here. The result is null until
    // CheckAutoCalcOp has created it.
    if (n_id == s_nAutoCalcOpId)
        return m_pAutoCalcOp.get();
    UPersistDAGData* p_node = FindNode(n_id);
    return p_node != nullptr && IsOpType(p_node->GetNodeType()) ? static_cast<UBaseMeasOpDef*>(p_node) : nullptr;
}

UBaseMeasItemDefEx* UMeasDefManagerEx::GetItemById(int32_t n_id)
{
    UPersistDAGData* p_node = FindNode(n_id);
    return p_node != nullptr && IsItemType(p_node->GetNodeType()) ? static_cast<UBaseMeasItemDefEx*>(p_node)
                                                                   : nullptr;
}

UMeasStudyDefEx* UMeasDefManagerEx::GetStudyDef(int32_t n_id)
{
    return NodeOfTypes<UMeasStudyDefEx>(n_id, {MEAS_NODE_STUDY_STD, MEAS_NODE_STUDY_CUSTOM});
}

UMeasPackDefEx* UMeasDefManagerEx::GetPackDef(int32_t n_id)
{
    // Ids in the special range are answered from the list alone; an id there without a package
    // gives null and never reaches the graph.
    if (n_id >= s_nSpecialPackFirst && n_id <= s_nSpecialPackLast)
    {
        for (const auto& p_pack : m_vecSpecialPack)
        {
            if (p_pack->GetNodeId() == n_id)
                return p_pack.get();
        }
        return nullptr;
    }
    return NodeOfTypes<UMeasPackDefEx>(n_id, {MEAS_NODE_PACK_STD, MEAS_NODE_PACK_CUSTOM});
}

UBaseMeasRptStudyDef* UMeasDefManagerEx::GetReportStudyDef(int32_t n_id)
{
    return NodeOfTypes<UBaseMeasRptStudyDef>(
        n_id, {MEAS_NODE_RPT_STUDY_STD, MEAS_NODE_RPT_STUDY_TOP, MEAS_NODE_RPT_STUDY_CUSTOM});
}

UBaseMeasRptStudyDef* UMeasDefManagerEx::GetTopRptStudyDef(int32_t n_region)
{
    if (!m_pDAG)
        return nullptr;
    UDAGRootNodeIterator it(m_pDAG.get());
    while (it.Next())
    {
        // The first matching root wins. Top studies are looked for only among the roots, so one
        // placed below another node is not found.
        auto* p_study = dynamic_cast<UBaseMeasRptStudyDef*>(it.Current());
        if (p_study != nullptr && p_study->IsTop() && p_study->GetAppRegion() == n_region)
            return p_study;
    }
    return nullptr;
}

// Returns -1 for an empty or unknown name, and also while no accessor is installed. The built-in
// op's name is known only after CheckAutoCalcOp has made it.
int32_t UMeasDefManagerEx::GetIdByUniqueName(const std::string& str_name)
{
    if (str_name.empty())
        return -1;
    if (m_pAutoCalcOp && str_name == kAutoCalcName)
        return s_nAutoCalcOpId;
    auto it = m_mapNameToId.find(str_name);
    // A cached id is returned without checking that its node still exists. This is why the methods
    // that remove definitions clear the whole map.
    if (it != m_mapNameToId.end())
        return it->second;
    UDAGDataAccessor* p_accessor = m_pDAG ? m_pDAG->GetAcessor() : nullptr;
    if (p_accessor == nullptr)
        return -1;
    const int32_t n_id = p_accessor->GetIdByUniqueName(str_name.c_str());
    // Only names that exist are kept: a name may be defined later.
    if (n_id > 0)
        m_mapNameToId.emplace(str_name, n_id);
    return n_id > 0 ? n_id : -1;
}

UBaseMeasItemDefEx* UMeasDefManagerEx::GetItemByUniqueName(const char* sz_name)
{
    const int32_t n_id = GetIdByUniqueName(sz_name != nullptr ? sz_name : "");
    return n_id > 0 ? GetItemById(n_id) : nullptr;
}

UBaseMeasOpDef* UMeasDefManagerEx::GetOpItemByUniqueName(const char* sz_name)
{
    const int32_t n_id = GetIdByUniqueName(sz_name != nullptr ? sz_name : "");
    return n_id > 0 ? GetOpItemById(n_id) : nullptr;
}

void UMeasDefManagerEx::GetMeasItemUniquename(std::string& str_name, UMeasDAGNode* p_node)
{
    ZUF_ASSERT_MSG(p_node != nullptr, "p_node");
    str_name.clear();
    if (p_node == nullptr)
        return;
    // A pseudo op answers with the name of the op it stands in for; without a context it keeps its
    // own. Callers thus see one name for an op and its pseudo variants.
    if (auto* p_pseudo = dynamic_cast<UMeasPseudoOpDef*>(p_node))
    {
        if (UBaseMeasOpDef* p_context = p_pseudo->GetContext())
            p_node = p_context;
    }
    str_name = p_node->GetUniqueName();
}

std::string UMeasDefManagerEx::GetMeasItemUniquename(UMeasDAGNode* p_node)
{
    std::string str_name;
    GetMeasItemUniquename(str_name, p_node);
    return str_name;
}

void UMeasDefManagerEx::GetUniqueNameById(std::string& str_name, int32_t n_id)
{
    if (n_id == s_nAutoCalcOpId)
    {
        str_name = m_pAutoCalcOp ? m_pAutoCalcOp->GetUniqueName() : "";
        return;
    }
    auto* p_node = dynamic_cast<UMeasDAGNode*>(SearchNode(n_id));
    str_name = p_node != nullptr ? p_node->GetUniqueName() : "";
}

// The text sits in a member that the next call overwrites. Copy it before asking for a second
// name, or the first pointer will show the wrong one or dangle.
const char* UMeasDefManagerEx::GetUniqueNameById(int32_t n_id)
{
    GetUniqueNameById(m_strName, n_id);
    return m_strName.c_str();
}

void UMeasDefManagerEx::GetOpListByRefItem(int32_t n_item_id, std::vector<int32_t>& vec_ops)
{
    if (UDAGDataAccessor* p_accessor = m_pDAG ? m_pDAG->GetAcessor() : nullptr)
        p_accessor->GetOpListByRefItem(n_item_id, vec_ops);
}

void UMeasDefManagerEx::AddId2GuidMap(int32_t n_id, const char* sz_guid)
{
    if (m_pIds)
        m_pIds->AddId2GuidMap(n_id, sz_guid);
}

const char* UMeasDefManagerEx::FindGuidFromId(int32_t n_id) const
{
    return m_pIds ? m_pIds->FindGuidFromId(n_id) : nullptr;
}

int32_t UMeasDefManagerEx::FindIdFromGuid(const char* sz_guid) const
{
    return m_pIds ? m_pIds->FindIdFromGuid(sz_guid) : -1;
}

// ---- built-in and custom nodes ---------------------------------------------

UMeasOpDefCustom* UMeasDefManagerEx::CheckAutoCalcOp()
{
    // Created on first demand and then reused. The item lookups need a loaded graph, which is why
    // Initialize does not build it.
    if (m_pAutoCalcOp)
        return m_pAutoCalcOp.get();
    auto p_op = std::make_unique<UMeasOpDefCustom>(s_nAutoCalcOpId, kAutoCalcName, kAutoCalcRegion, -1);
    // A built-in op, not a user's: its caption carries no custom mark.
    p_op->UMeasDAGNode::SetCaption(kAutoCalcName);
    p_op->SetUniqueName(kAutoCalcName);
    p_op->SetRulerType(kAutoCalcRuler);
    // Results are inserted in table order, but undefined items are left out. A result's position
    // in the op is therefore no index into s_aAutoCalcItemId.
    for (int32_t n_item : s_aAutoCalcItemId)
    {
        UBaseMeasItemDefEx* p_item = GetItemById(n_item);
        if (p_item == nullptr)
            continue; // the database defines no such item
        UMeasDefStructApp::MeasResult result;
        result.nItemId = n_item;
        p_op->InsertResult(p_item, result, -1);
    }
    // Stored only once it is complete, so lookups by id or name never meet a half-filled op.
    m_pAutoCalcOp = std::move(p_op);
    return m_pAutoCalcOp.get();
}

UMeasPackDefEx* UMeasDefManagerEx::GetCustomOpTopPack() { return GetPackDef(s_nCustomTopPackId); }

// Returns the package that collects the user's own ops and calculation items, and attaches it as a
// root on first use. Null means there is no graph.
UMeasPackDefEx* UMeasDefManagerEx::EnsureCustomTopPack()
{
    if (UMeasPackDefEx* p_pack = GetCustomOpTopPack())
        return p_pack;
    if (!m_pDAG)
        return nullptr;
    auto* p_pack = new UMeasPackDefExCustom(s_nCustomTopPackId, s_szCustomTopPackName);
    // The custom mark is for names users type; this one is the system's.
    p_pack->UMeasDAGNode::SetCaption(s_szCustomTopPackName);
    m_pDAG->AttachNode(p_pack);
    return p_pack;
}

bool UMeasDefManagerEx::AddOpItem(UBaseMeasOpDef* p_op)
{
    ZUF_ASSERT_MSG(p_op != nullptr, "p_op");
    if (p_op == nullptr || !m_pDAG)
        return false;
    const int32_t n_type = p_op->GetNodeType();
    // Custom measure and calculation ops are placed under the custom top package. Every other type
    // becomes a root, and only if its id is still free.
    if (n_type == MEAS_NODE_MEAS_OP_CUSTOM || n_type == MEAS_NODE_CALC_OP_CUSTOM)
    {
        UMeasPackDefEx* p_top = EnsureCustomTopPack();
        return p_top != nullptr && m_pDAG->AttachNode(p_op, p_top);
    }
    if (m_pDAG->SearchNode(p_op->GetNodeId()) != nullptr)
        return false;
    return m_pDAG->AttachNode(p_op);
}

bool UMeasDefManagerEx::AddCustomCalcItem(UCalcItemDefEx* p_item)
{
    if (p_item == nullptr || p_item->GetNodeType() != MEAS_NODE_CALC_ITEM_CUSTOM)
    {
        ZUF_ASSERT(false);
        return false;
    }
    UMeasPackDefEx* p_top = EnsureCustomTopPack();
    // A package returned here also proves that the graph exists, so m_pDAG needs no test of its
    // own.
    return p_top != nullptr && m_pDAG->AttachNode(p_item, p_top);
}

bool UMeasDefManagerEx::AddCustomRptStudyDef(UMeasRptStudyDefCustom* p_study)
{
    ZUF_ASSERT_MSG(p_study != nullptr, "p_study");
    if (p_study == nullptr || !m_pDAG || !m_pDAG->AttachNode(p_study))
        return false;
    // The id is recorded only after the attach succeeded, so a refused study leaves no entry in
    // the list.
    m_vecCustomRptStudy.push_back(p_study->GetNodeId());
    return true;
}

bool UMeasDefManagerEx::RemoveCustomRptStudyDef(int32_t n_id)
{
    auto it = std::find(m_vecCustomRptStudy.begin(), m_vecCustomRptStudy.end(), n_id);
    auto* p_study = NodeOfTypes<UMeasRptStudyDefCustom>(n_id, {MEAS_NODE_RPT_STUDY_CUSTOM});
    // The list entry goes even if the graph has no such study, so a stale id does not survive; the
    // return value speaks only for the node.
    if (it != m_vecCustomRptStudy.end())
        m_vecCustomRptStudy.erase(it);
    if (p_study == nullptr)
        return false;
    m_mapNameToId.clear();
    return m_pDAG->DetachNode(p_study, nullptr, true);
}

void UMeasDefManagerEx::AddCustomItemByResultWindow(int32_t n_item_id)
{
    // An item already listed keeps its first position, and a repeated call changes nothing.
    if (std::find(m_vecResultWindowItem.begin(), m_vecResultWindowItem.end(), n_item_id) ==
        m_vecResultWindowItem.end())
        m_vecResultWindowItem.push_back(n_item_id);
}

// ---- packages of exam modes --------------------------------------------------

void UMeasDefManagerEx::ApplyPackToExam(const UGUID& exam_mode, int32_t n_pack_id, bool b_app, bool b_default)
{
    // Packages of the same exam mode and b_app lose the mark before the new one gets it. If
    // package 5 is the default and package 7 is applied as default, 5 is cleared first and 7 is
    // then marked.
    if (b_default)
    {
        for (UMeasPackToExam& entry : m_vecPackToExam)
        {
            if (entry.examMode == exam_mode && entry.bApp == b_app)
                entry.bDefault = false;
        }
    }
    for (UMeasPackToExam& entry : m_vecPackToExam)
    {
        // An exam mode lists a package once. Applying it again changes only the default mark and
        // leaves the entry in its place, which matters because the first entry is the fallback
        // default.
        if (entry.examMode == exam_mode && entry.nPackId == n_pack_id)
        {
            entry.bDefault = b_default;
            return;
        }
    }
    UMeasPackToExam entry;
    entry.examMode = exam_mode;
    entry.nPackId = n_pack_id;
    entry.bApp = b_app;
    entry.bDefault = b_default;
    m_vecPackToExam.push_back(entry);
}

void UMeasDefManagerEx::ApplyPackToExam(const UGUID& exam_mode, UMeasPackDefEx* p_pack, bool b_app, bool b_default)
{
    ZUF_ASSERT_MSG(p_pack != nullptr, "p_pack");
    if (p_pack != nullptr)
        ApplyPackToExam(exam_mode, p_pack->GetNodeId(), b_app, b_default);
}

int32_t UMeasDefManagerEx::GetDefaultPackOfExam(const UGUID& exam_mode, bool b_app) const
{
    int32_t n_first = -1;
    int32_t n_default = -1;
    for (const UMeasPackToExam& entry : m_vecPackToExam)
    {
        if (entry.examMode != exam_mode || entry.bApp != b_app)
            continue;
        if (n_first == -1)
            n_first = entry.nPackId;
        if (entry.bDefault)
            n_default = entry.nPackId;
    }
    // Without a marked package the first one assigned is used. For packages 12, 15 and 18 with 15
    // marked the answer is 15, with none marked it is 12, and without assignments it is -1.
    return n_default != -1 ? n_default : n_first;
}

void UMeasDefManagerEx::RemoveAppPackFromExam(const UGUID& exam_mode)
{
    // Removes only assignments to custom packages outside the basic region. Standard packages
    // stay, and so do assignments whose package cannot be found. The packages themselves remain in
    // the graph.
    std::erase_if(m_vecPackToExam, [&](const UMeasPackToExam& entry) {
        if (entry.examMode != exam_mode)
            return false;
        UMeasPackDefEx* p_pack = GetPackDef(entry.nPackId);
        return p_pack != nullptr && p_pack->IsCustom() && p_pack->GetAppRegion() != MEAS_PACK_BASIC;
    });
}

bool UMeasDefManagerEx::RemovePackDef(int32_t n_id)
{
    // The assignments go first and for every exam mode, even when no such package is in the graph.
    std::erase_if(m_vecPackToExam, [n_id](const UMeasPackToExam& entry) { return entry.nPackId == n_id; });
    // The search covers the graph only, unlike GetPackDef, so a special package is never deleted
    // here and the answer for it is false.
    UMeasPackDefEx* p_pack = NodeOfTypes<UMeasPackDefEx>(n_id, {MEAS_NODE_PACK_STD, MEAS_NODE_PACK_CUSTOM});
    if (p_pack == nullptr)
        return false;
    m_mapNameToId.clear();
    return m_pDAG->DetachNode(p_pack, nullptr, true);
}

void UMeasDefManagerEx::CorrectPsEdOpResults(int32_t n_op_id)
{
    ZUF_ASSERT_MSG(GetOpItemById(n_op_id) != nullptr, "p_op");
}

void UMeasDefManagerEx::CorrectPelvicRvaOrAraOpResults(int32_t n_op_id)
{
    ZUF_ASSERT_MSG(GetOpItemById(n_op_id) != nullptr, "p_op");
}
