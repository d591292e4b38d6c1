#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UMeasNodeIdMap.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class UBaseMeasItemDefEx;
class UBaseMeasOpDef;
class UBaseMeasRptStudyDef;
class UCalcItemDefEx;
class UDBSession;
class UMeasDAG;
class UMeasDAGNode;
class UMeasGlobalIdGenerator;
class UMeasIdGenerator;
class UMeasOpDefCustom;
class UMeasPackDefEx;
class UMeasPackDefExCustom;
class UMeasRptStudyDefCustom;
class UMeasStudyDefEx;
class UPersistDAGData;

// A package assigned to an exam mode: the application package (flag set)
// or another kind, and whether it is the exam mode's default of its kind.
struct UMeasPackToExam
{
    UGUID examMode{0};
    int32_t nPackId = -1;
    bool bApp = false;
    bool bDefault = false;
};

// The process-wide measurement definition manager: the definition graph and
// its loader, the id generator with the GUIDs of stored nodes, the
// package-to-exam-mode assignments, the custom definitions and the built-in
// nodes that live outside the graph (the automatic-calculation op 101 and
// the special packages 1000001 to 1000003).
//
// It belongs to the main task: it is created, initialised, asked and
// changed there, and takes no lock.
class GAUGEWORK_EXPORT UMeasDefManagerEx
{
public:
    // The measurement preset service and its messages.
    static constexpr int32_t s_nPresetServiceId = 2478;
    static constexpr int32_t s_nMsgLoadPresets = 26359; // load the graph presets; 0 without a service
    static constexpr int32_t s_nMsgGetSession = 26362;  // answer: the service's UDBSession*
    // The location key of the measurement definition database.
    static constexpr const char* s_szDatabaseKey = "MeasDefinitionDB";

    static constexpr int32_t s_nAutoCalcOpId = 101;
    static constexpr int32_t s_nCustomTopPackId = 1000000;
    static constexpr const char* s_szCustomTopPackName = "_CUSTOM_OP_TOP_PACK_";
    static constexpr int32_t s_nSpecialPackFirst = 1000001;
    static constexpr int32_t s_nSpecialPackLast = 1000003;
    // The items op 101 reports: the general PW trace results.
    static constexpr int32_t s_nAutoCalcItemNum = 22;
    static const int32_t s_aAutoCalcItemId[s_nAutoCalcItemNum];

    // The manager, created on first use and initialised on the first use
    // after creation or re-initialisation.
    static UMeasDefManagerEx* GetInstance();
    // Forgets the manager and everything it holds (process end, tests).
    static void ReleaseInstance();
    // Drops the graph and the assignments, forgets the manager and asks for
    // it again, so that it loads afresh.
    static void ReInitialize();
    // Frees the built-in op, the id generator, the graph and the GUID map;
    // the next GetInstance initialises again.
    void UnInitialize();
    bool IsInitialized() const { return m_bInitialized; }

    UMeasDAG* GetDAG() const { return m_pDAG.get(); }
    UMeasIdGenerator* GetIdGenerator() const;

    // Without a preset service the manager reads a definitions file of its
    // own (UMeasDefinitionFiles): the file it opened (empty when none), and
    // why it holds no usable definitions, naming the setting and the file
    // (empty when it does). With a service both are empty.
    const std::string& GetDefinitionsFile() const { return m_strDefinitionsFile; }
    const std::string& GetDefinitionsProblem() const { return m_strDefinitionsProblem; }
    // The session of that file when it is the user's copy, which edits of
    // the definitions may be saved into; null otherwise (no file, a preset
    // service's session, or the factory file read in place).
    UDBSession* GetUserCopySession() const { return m_bOwnIsUserCopy ? m_pOwnSession.get() : nullptr; }
    // Empty when the unique name names a definition. Otherwise the text
    // that tells why it cannot be measured, naming the setting, the file
    // and the name; it is also logged.
    std::string ExplainUnknownName(const std::string& str_name);
    // The same in the few words a message box has room for: what is wrong,
    // with the setting, and whether a factory reset of the definitions
    // helps, without the file's path (the logged text names it). Empty when
    // the name names a definition.
    std::string BoxTextOfUnknownName(const std::string& str_name);
    // Factory reset of the manager's own file: the factory file copied over
    // the user's copy again, and the definitions read afresh from it. False,
    // with the reason, when the copy cannot be made or a preset service
    // lends the definitions (its own factory load applies then); the
    // definitions are then as they were.
    static bool RestoreFactoryDefinitions(std::string& str_problem);

    // Lookups. Each answers null (-1 for ids) when the id or name names no
    // definition of its kind, and when there is no graph or no loader.
    UPersistDAGData* SearchNode(int32_t n_id);
    // Studies and operations (node types 10 to 12, 30 to 33, 40 to 42); id
    // 101 is the automatic-calculation op (null before CheckAutoCalcOp).
    UBaseMeasOpDef* GetOpItemById(int32_t n_id);
    UBaseMeasItemDefEx* GetItemById(int32_t n_id);       // 20 to 27
    UMeasStudyDefEx* GetStudyDef(int32_t n_id);          // 10 and 12
    UMeasPackDefEx* GetPackDef(int32_t n_id);            // 1 and 2, the special packages
    UBaseMeasRptStudyDef* GetReportStudyDef(int32_t n_id); // 60 to 62
    // The top report study (61) of an application region.
    UBaseMeasRptStudyDef* GetTopRptStudyDef(int32_t n_region);
    UBaseMeasItemDefEx* GetItemByUniqueName(const char* sz_name);
    UBaseMeasOpDef* GetOpItemByUniqueName(const char* sz_name);
    int32_t GetIdByUniqueName(const std::string& str_name);
    // A node's unique name; a pseudo op answers its context op's. Null is
    // reported and gives the empty text.
    std::string GetMeasItemUniquename(UMeasDAGNode* p_node);
    void GetMeasItemUniquename(std::string& str_name, UMeasDAGNode* p_node);
    // Empty for an id without a definition; the text stays valid until the
    // next call.
    const char* GetUniqueNameById(int32_t n_id);
    void GetUniqueNameById(std::string& str_name, int32_t n_id);
    // Ops whose results hold the item, then its parents that are ops.
    void GetOpListByRefItem(int32_t n_item_id, std::vector<int32_t>& vec_ops);

    // GUID texts of stored nodes.
    void AddId2GuidMap(int32_t n_id, const char* sz_guid);
    const char* FindGuidFromId(int32_t n_id) const;
    int32_t FindIdFromGuid(const char* sz_guid) const;

    // The automatic-calculation op: a custom measure op with id 101,
    // caption and unique name "autocalc", region 1, ruler 65 and the results
    // of the 22 general PW items present in the graph (each shown). Made
    // once; answers it.
    UMeasOpDefCustom* CheckAutoCalcOp();

    // Custom definitions. The custom top package holds every user-defined
    // op and calculation item; AddOpItem and AddCustomCalcItem make it when
    // the graph has none.
    UMeasPackDefEx* GetCustomOpTopPack();
    // Attaches an op to the graph; custom measure and calculation ops (33,
    // 41) under the custom top package, others as a root unless the graph
    // holds the id already.
    bool AddOpItem(UBaseMeasOpDef* p_op);
    // Attaches a custom calculation item (23) under the custom top package;
    // another node type is reported.
    bool AddCustomCalcItem(UCalcItemDefEx* p_item);
    // Custom report studies (root studies of report templates).
    bool AddCustomRptStudyDef(UMeasRptStudyDefCustom* p_study);
    bool RemoveCustomRptStudyDef(int32_t n_id);
    // Items made from the result window, each once.
    void AddCustomItemByResultWindow(int32_t n_item_id);
    const std::vector<int32_t>& GetCustomItemsByResultWindow() const { return m_vecResultWindowItem; }
    // Custom definition texts of ops, read by frame saving.
    std::map<int32_t, std::string>& GetOpCustomDefText() { return m_mapOpCustomDef; }

    // Package-to-exam-mode assignments, in the order they were applied.
    // Marks the package's assignment default or not (a default clears the
    // default of the exam mode's other assignments of its kind), or adds
    // one.
    void ApplyPackToExam(const UGUID& exam_mode, int32_t n_pack_id, bool b_app, bool b_default);
    void ApplyPackToExam(const UGUID& exam_mode, UMeasPackDefEx* p_pack, bool b_app, bool b_default);
    // The last package of the kind marked default, else the first, else -1.
    int32_t GetDefaultPackOfExam(const UGUID& exam_mode, bool b_app) const;
    // Drops the exam mode's assignments of custom packages whose region is
    // not 1.
    void RemoveAppPackFromExam(const UGUID& exam_mode);
    // Removes a package definition from the graph with its assignments.
    bool RemovePackDef(int32_t n_id);
    const std::vector<UMeasPackToExam>& GetPackToExamList() const { return m_vecPackToExam; }

    // Called before a PS/ED op or a pelvic RVA/ARA op is measured. The
    // stored definitions need no correction here; an id that names no op
    // is reported.
    void CorrectPsEdOpResults(int32_t n_op_id);
    void CorrectPelvicRvaOrAraOpResults(int32_t n_op_id);

    ~UMeasDefManagerEx();
    UMeasDefManagerEx(const UMeasDefManagerEx&) = delete;
    UMeasDefManagerEx& operator=(const UMeasDefManagerEx&) = delete;

private:
    UMeasDefManagerEx() = default;
    void Initialize();
    // The session of the manager's own definitions file (the user's copy of
    // the factory file, or the factory file without a user folder); null
    // when there is nothing to read. The file read is logged once, and so
    // is every problem with it.
    UDBSession* OpenOwnSession();
    // Without a preset service: what the service would read at start-up,
    // from the manager's own database.
    void ReadStartupRows(UDBSession* p_session);
    void CreateSpecialPacks();
    UMeasPackDefEx* EnsureCustomTopPack();
    // The graph's node of an id through the manager's own map of nodes
    // found: the graph's look-up takes its locks on every call. The map
    // holds only nodes found and is emptied whenever a definition was
    // destroyed.
    UPersistDAGData* FindNode(int32_t n_id);
    template <class T>
    T* NodeOfTypes(int32_t n_id, std::initializer_list<int32_t> types);

    bool m_bInitialized = false;
    bool m_bInitializing = false;
    std::unique_ptr<UMeasGlobalIdGenerator> m_pIds;
    UMeasIdGenerator* m_pPrevIds = nullptr;
    std::unique_ptr<UDBSession> m_pOwnSession;
    bool m_bOwnIsUserCopy = false;
    bool m_bServiceSession = false;
    std::string m_strDefinitionsFile;
    std::string m_strFactoryFile;
    std::string m_strDefinitionsProblem;
    std::string m_strDefinitionsBoxText;
    int32_t m_nMapStmt = -1;
    std::unique_ptr<UMeasDAG> m_pDAG;
    // Built-in nodes outside the graph; freed before the graph, since their
    // result edges point into it.
    std::unique_ptr<UMeasOpDefCustom> m_pAutoCalcOp;
    std::vector<std::unique_ptr<UMeasPackDefExCustom>> m_vecSpecialPack;
    std::vector<UMeasPackToExam> m_vecPackToExam;
    std::vector<int32_t> m_vecResultWindowItem;
    std::vector<int32_t> m_vecCustomRptStudy;
    std::map<int32_t, std::string> m_mapOpCustomDef;
    // Unique names already resolved; dropped whenever definitions go.
    std::unordered_map<std::string, int32_t> m_mapNameToId;
    UMeasNodeIdMap m_mapNode;
    uint64_t m_nNodeMapDestroyed = 0;
    std::string m_strName;
};
