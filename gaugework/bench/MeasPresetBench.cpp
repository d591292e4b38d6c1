// The measurement preset service over a 20,220-node custom graph (20
// packages, 10 studies each, 20 measure ops per study, 4 items per op), in
// a preset file written with plain SQL in the stored form the service reads.
//
// Load: the definition manager started with the service present (message
// 26359, then the graph through the service's session) and every node
// loaded from the roots down, against the same rows read with prepared
// statements: the start-up tables whole, then for each node its children
// (joined with their types), its row and the row of the edge that leads to
// it.
// Save: every node renamed and message 26360, against the same rows written
// with prepared statements in one transaction: the emptied binding tables,
// the package bindings, each node's row and its type row.
//
// Counter `ratio` is peer time / service time; `goal` is its bound (the
// service within 3x of the peer).

#include "OSFunctions.h"
#include "PresetTestHost.h"
#include "RudevUrudev.h"
#include "SqlitePeerBench.h"
#include "SqliteFileTestSupport.h"
#include "UDAGRootNodeIterator.h"
#include "UDBSession.h"
#include "UEnvironmentConfig.h"
#include "UMail.h"
#include "UMeasDAG.h"
#include "UMeasDAGNode.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetSvrCreater.h"
#include "UMeasStudyDBService.h"
#include "UObject.h"
#include "UPersistDAGData.h"
#include "UPresetTableDef.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace sqlite_peer;

constexpr int kPacks = 20;
constexpr int kStudies = 10;
constexpr int kOps = 20;
constexpr int kItems = 4;
// An op with its items is 5 nodes, a study 1 + 20 * 5 = 101, a package 1 + 10 * 101 = 1,011, and
// 20 packages make 20,220. Both benchmarks compare their node counts with this value, so it must
// change together with the loops in WritePresetFile.
constexpr int kNodes = kPacks * (1 + kStudies * (1 + kOps * (1 + kItems)));
// The ratio is peer time divided by service time, so a service that takes 3 ms for the peer's 1 ms
// just meets this bound.
constexpr double kGoal = 1.0 / 3.0;
// Packages take these in turn by p % 2. WritePresetFile and PeerSave must use the same rule, or
// the peer would write bindings that differ from the ones first stored.
constexpr const char* kExams[] = {"A0000000-0000-0000-0000-00000000000A", "B0000000-0000-0000-0000-00000000000B"};

// The stored node types of the graph and their tables.
struct NodeTable
{
    // The key that links a row of DAGNodeType to its table: PeerRead picks the row query by it and
    // PeerSave the update statement.
    int32_t nType;
    const char* szTable;
    const char* szIdColumn;
    // The column PeerRename changes and CountNamed searches. It differs by table: PackName, Name
    // or Caption.
    const char* szNameColumn;
};
constexpr NodeTable kPackTable{2, "MeasPackage", "PackId", "PackName"};
constexpr NodeTable kStudyTable{12, "MeasStudy", "Id", "Name"};
constexpr NodeTable kOpTable{33, "MeasOp", "Id", "Caption"};
constexpr NodeTable kItemTable{21, "MeasItem", "Id", "Caption"};
constexpr const NodeTable* kNodeTables[] = {&kPackTable, &kStudyTable, &kOpTable, &kItemTable};

// Answers null for a type outside the four tables. PeerRename uses the result unchecked, which
// holds because PeerRead gives up on such a type before it adds the node.
const NodeTable* TableOfType(int32_t n_type)
{
    for (const NodeTable* p : kNodeTables)
        if (p->nType == n_type)
            return p;
    return nullptr;
}

// The table schema of the stored form: the CREATE TABLE statements of the
// definition fixture script.
std::string StoredSchema()
{
    // A script that cannot be opened yields an empty string, which WritePresetFile treats as
    // failure. The filter works line by line, so a CREATE TABLE statement has to stand on one line
    // of the script to be copied whole.
    std::ifstream in(std::string(TEST_DATA_DIR) + "/definition/measdef.sql");
    std::string str_line;
    std::string str_sql;
    while (std::getline(in, str_line))
        if (str_line.rfind("CREATE TABLE ", 0) == 0)
            str_sql += str_line + "\n";
    return str_sql;
}

// Writes the graph into a new preset file; answers false on any failure.
bool WritePresetFile(const std::string& str_path)
{
    // The whole graph goes in under one transaction, committed at the end only if every insert
    // succeeded. The indexes serve the lookups by parent, child and id that the timed reads make
    // for each node.
    Db db(str_path);
    const std::string str_schema = StoredSchema();
    if (str_schema.empty() || !db.Exec(str_schema) ||
        !db.Exec("CREATE INDEX MeasDAG_Parent ON MeasDAG(ParentId);"
                 "CREATE INDEX MeasDAG_Child ON MeasDAG(ChildId);"
                 "CREATE INDEX DAGNodeType_Id ON DAGNodeType(Id);"
                 "CREATE INDEX MeasResult_Edge ON MeasResult(ParentId, ChildId);"
                 "CREATE INDEX Pack2StudyEdge_Edge ON Pack2StudyEdge(ParentId, ChildId);") ||
        !db.Exec("BEGIN;"))
        return false;
    Stmt map(db.Get(), "INSERT INTO MeasDAG VALUES(?1, ?2);");
    Stmt type(db.Get(), "INSERT INTO DAGNodeType VALUES(?1, ?2, '');");
    // The four node statements share a parameter order, because add() binds them alike: ?1 the id,
    // ?2 the display name, ?3 the unique name. The op statement alone has a ?4, for its parent
    // study.
    Stmt pack(db.Get(), "INSERT INTO MeasPackage VALUES(?1, ?2, 0, 3, ?3, '');");
    Stmt study(db.Get(), "INSERT INTO MeasStudy VALUES(?1, 3, ?2, -1, 0, 3, -1, 1, 0, ?3, '');");
    Stmt op(db.Get(), "INSERT INTO MeasOp VALUES(?1, ?2, '', ?3, ?4, -1, 1, -1, 0, '1=3');");
    Stmt item(db.Get(), "INSERT INTO MeasItem VALUES(?1, ?2, '', ?3, 3, 0, 3001, 0, 0.0, 50.0, '');");
    Stmt pack_edge(db.Get(), "INSERT INTO Pack2StudyEdge VALUES(?1, ?2, ?3);");
    Stmt result(db.Get(), "INSERT INTO MeasResult VALUES(?1, ?2, ?3, 1, 1);");
    Stmt binding(db.Get(), "INSERT INTO Pack2Exam VALUES(?1, ?2, 0, ?3);");
    for (const Stmt* p : {&map, &type, &pack, &study, &op, &item, &pack_edge, &result, &binding})
        if (!p->Ok())
            return false;
    bool b_ok = true;
    // After the first failure b_ok stays false and no further statement is stepped. The reset
    // still runs each time, since a statement must be reset before new values can be bound to it.
    auto run = [&b_ok](const Stmt& st) {
        b_ok = b_ok && sqlite3_step(*st) == SQLITE_DONE;
        sqlite3_reset(*st);
    };
    // Writes the three rows a node consists of: its edge in MeasDAG, its type, and its row in its
    // own table. Edges that carry extra data (Pack2StudyEdge, MeasResult) are left to the caller.
    auto add = [&](const Stmt& row, int32_t n_id, int32_t n_parent, int32_t n_type, int32_t n_op_parent) {
        sqlite3_bind_int(*map, 1, n_parent);
        sqlite3_bind_int(*map, 2, n_id);
        run(map);
        sqlite3_bind_int(*type, 1, n_id);
        sqlite3_bind_int(*type, 2, n_type);
        run(type);
        const std::string str_name = "Node " + std::to_string(n_id);
        const std::string str_unique = "USER.N" + std::to_string(n_id);
        sqlite3_bind_int(*row, 1, n_id);
        // SQLITE_TRANSIENT makes SQLite copy the text. The strings die when add() returns, while
        // the binding stays in the statement after its reset.
        sqlite3_bind_text(*row, 2, str_name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(*row, 3, str_unique.c_str(), -1, SQLITE_TRANSIENT);
        // Zero stands for a row statement without a ?4; binding a parameter that does not exist
        // would be an error in SQLite.
        if (n_op_parent != 0)
            sqlite3_bind_int(*row, 4, n_op_parent);
        run(row);
    };
    // Packages and studies draw ids from one counter, ops and items from the other, both
    // incremented before use. The first package is 10000001, its studies 10000002 to 10000011, the
    // next package 10000012; PeerSave computes package ids from this spacing. The first op is
    // 100000001, its items the next four, the second op 100000006.
    int32_t n_next_pack = 10000000;
    int32_t n_next_meas = 100000000;
    for (int p = 0; p < kPacks; ++p)
    {
        const int32_t n_pack = ++n_next_pack;
        add(pack, n_pack, -1, kPackTable.nType, 0);
        sqlite3_bind_int(*binding, 1, n_pack);
        // Packages 0 and 1 are marked default. As the exam alternates with p, that gives one
        // default package for each of the two exams.
        sqlite3_bind_int(*binding, 2, p < 2 ? 1 : 0);
        sqlite3_bind_text(*binding, 3, kExams[p % 2], -1, SQLITE_STATIC);
        run(binding);
        for (int s = 0; s < kStudies; ++s)
        {
            const int32_t n_study = ++n_next_pack;
            add(study, n_study, n_pack, kStudyTable.nType, 0);
            sqlite3_bind_int(*pack_edge, 1, n_pack);
            sqlite3_bind_int(*pack_edge, 2, n_study);
            // The third column repeats over the ten studies of a package: 0, 1, 2, 3, 0, 1, 2, 3,
            // 0, 1.
            sqlite3_bind_int(*pack_edge, 3, s % 4);
            run(pack_edge);
            for (int o = 0; o < kOps; ++o)
            {
                const int32_t n_op = ++n_next_meas;
                add(op, n_op, n_study, kOpTable.nType, n_study);
                for (int i = 0; i < kItems; ++i)
                {
                    const int32_t n_item = ++n_next_meas;
                    add(item, n_item, n_op, kItemTable.nType, 0);
                    sqlite3_bind_int(*result, 1, n_op);
                    sqlite3_bind_int(*result, 2, n_item);
                    sqlite3_bind_int(*result, 3, i + 1);
                    run(result);
                }
            }
        }
    }
    return b_ok && db.Exec("COMMIT;");
}

// The preset service over the benchmark file, created and started as the
// host does, with this thread as the main task; the process state is put
// back when it goes.
class ServiceHost
{
public:
    // Each early return leaves m_bStarted false, which callers must check through Started(). The
    // object is still fully constructed then, so the destructor runs and puts the process state
    // back.
    ServiceHost()
    {
        m_nSavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        UMail::TheMailBox.Clear();
        // The manager, the accessor and the configuration are shared by the whole process.
        // Clearing them first keeps an earlier benchmark's manager and file from being used for
        // this one.
        PutBack();
        m_pService = dynamic_cast<UMeasStudyDBService*>(UMeasPresetSvrCreater::CreateMeasStudyDBService(nullptr));
        if (m_pService == nullptr)
            return;
        // The service decides where its file lies, so the graph is written to that path rather
        // than to one chosen here. The folder has to exist first, because SQLite creates a missing
        // file but not a missing directory.
        m_strDb = m_pService->GetCurrentFile();
        std::filesystem::create_directories(std::filesystem::path(m_strDb).parent_path());
        if (!WritePresetFile(m_strDb))
            return;
        {
            // The service's own tables, as the framework makes them.
            UDBSession session(m_strDb.c_str());
            // The inner block ends the session before the service is initialised on the same file.
            for (UPresetTableDef* p_table : m_pService->GetTableDefs())
                if (!session.CreateTable(p_table->GetTable()))
                    return;
        }
        const std::string str_ini = m_host.File("envconfig.ini");
        std::ofstream(str_ini) << "[CONFIG]\nMeasDefinitionDB=" << m_strDb << "\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
        // The order matters: the configuration is bound first, then the service is initialised,
        // and the manager is requested only if that succeeded, so that it finds both in place.
        m_bStarted = m_pService->Initialize() && UMeasDefManagerEx::GetInstance() != nullptr;
    }
    ~ServiceHost()
    {
        // Deleting null is harmless, so this also covers a constructor that stopped early. The
        // main task id goes back last, so the rest of this teardown still runs with the current
        // thread as main task. m_host, declared first, is destroyed after all of it.
        delete m_pService;
        PutBack();
        UMail::TheMailBox.Clear();
        RudevUrudev::SetMainTaskThreadID(m_nSavedMainTask);
    }
    // The destructor deletes m_pService, so a copy would delete the same service twice.
    ServiceHost(const ServiceHost&) = delete;
    ServiceHost& operator=(const ServiceHost&) = delete;

    bool Started() const { return m_bStarted; }
    const std::string& File() const { return m_strDb; }
    // Sends synchronously and hands back the service's answer; the save benchmark takes 1 as
    // success.
    long long Send(int n_msg)
    {
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(UMeasStudyDBService::s_nObjectId, n_msg, 0, 0);
    }

private:
    static void PutBack()
    {
        UMeasDefManagerEx::ReleaseInstance();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        UEnvironmentConfig::GetInstance()->ResetForTesting();
    }

    ScopedPresetHost m_host;
    std::string m_strDb;
    UMeasStudyDBService* m_pService = nullptr;
    bool m_bStarted = false;
    uint32_t m_nSavedMainTask = 0;
};

// Every node of the manager's graph, loaded from the roots down.
std::vector<UMeasDAGNode*> LoadAllNodes()
{
    // Walks with an explicit stack, so the last child is visited first and the order differs from
    // the stored one. A node with two parents would be listed twice; the benchmark graph is a
    // tree, so the size can be compared with kNodes.
    std::vector<UMeasDAGNode*> vec_nodes;
    UMeasDAG* p_dag = UMeasDefManagerEx::GetInstance()->GetDAG();
    if (p_dag == nullptr)
        return vec_nodes;
    p_dag->LoadChildren(nullptr);
    std::vector<UPersistDAGData*> vec_todo;
    {
        // The iterator holds the root list's lock: children load after it.
        UDAGRootNodeIterator roots(p_dag);
        while (roots.Next())
            if (roots.Current() != nullptr)
                vec_todo.push_back(roots.Current());
    }
    while (!vec_todo.empty())
    {
        UPersistDAGData* p_node = vec_todo.back();
        vec_todo.pop_back();
        // A node of another class is left out of the result, but its children are still walked.
        if (auto* p_meas = dynamic_cast<UMeasDAGNode*>(p_node))
            vec_nodes.push_back(p_meas);
        for (int32_t i = 0; i < p_node->GetChildsNum(); ++i)
            vec_todo.push_back(p_node->GetChildData(i));
    }
    return vec_nodes;
}

// One stored value, as SQLite typed it.
struct Cell
{
    int nType = SQLITE_NULL;
    int64_t nInt = 0;
    double dReal = 0;
    std::string str;

    void Read(sqlite3_stmt* p_st, int n_col)
    {
        // The type is asked before the value, because SQLite leaves it undefined once a column has
        // been converted. Only the field that matches nType is refreshed; in a reused cell the
        // others may hold values of an earlier row.
        nType = sqlite3_column_type(p_st, n_col);
        if (nType == SQLITE_INTEGER)
            nInt = sqlite3_column_int64(p_st, n_col);
        else if (nType == SQLITE_FLOAT)
            dReal = sqlite3_column_double(p_st, n_col);
        else if (nType == SQLITE_TEXT)
            str.assign(reinterpret_cast<const char*>(sqlite3_column_text(p_st, n_col)));
    }
    // SQLITE_STATIC means SQLite keeps a pointer into str, so the cell must stay alive and
    // unchanged until the statement has been stepped. Types other than integer, real and text are
    // bound as NULL.
    void Bind(sqlite3_stmt* p_st, int n_param) const
    {
        if (nType == SQLITE_INTEGER)
            sqlite3_bind_int64(p_st, n_param, nInt);
        else if (nType == SQLITE_FLOAT)
            sqlite3_bind_double(p_st, n_param, dReal);
        else if (nType == SQLITE_TEXT)
            sqlite3_bind_text(p_st, n_param, str.c_str(), -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(p_st, n_param);
    }
};

struct PeerNode
{
    int32_t nId = 0;
    int32_t nType = 0;
    std::vector<Cell> row;  // the node's row, every column
    std::vector<Cell> edge; // the row of the edge from its parent, if any
};

struct PeerGraph
{
    std::vector<PeerNode> nodes;
    // Read from the file, so the peer's UPDATE statements follow the schema of the fixture script
    // without a column list in this code.
    std::map<std::string, std::vector<std::string>> columns; // node table -> column names
    int64_t nStartupRows = 0;
    int64_t nBindings = 0;
};

std::vector<std::string> ColumnNames(sqlite3* p_db, const char* sz_table)
{
    std::vector<std::string> vec;
    Stmt st(p_db, std::string("PRAGMA table_info(") + sz_table + ");");
    while (st.Ok() && sqlite3_step(*st) == SQLITE_ROW)
        vec.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(*st, 1)));
    return vec;
}

// The statement must be standing on a row. The vector is resized, not rebuilt, so a caller that
// loops over many rows reuses its cells.
void ReadRow(sqlite3_stmt* p_st, std::vector<Cell>& out)
{
    out.resize(static_cast<size_t>(sqlite3_column_count(p_st)));
    for (size_t i = 0; i < out.size(); ++i)
        out[i].Read(p_st, static_cast<int>(i));
}

bool PeerRead(sqlite3* p_db, PeerGraph& graph);

// The peer's load: the rows the service and the manager read.
bool PeerLoad(sqlite3* p_db, PeerGraph& graph)
{
    // Starts from an empty graph, so that the counters and the node list hold one load only.
    graph = PeerGraph();
    // One read transaction, as the service's loader takes.
    if (sqlite3_exec(p_db, "BEGIN;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // The statements are locals of PeerRead and so are destroyed before COMMIT. The transaction is
    // ended even after a failed read, which leaves the connection ready for the next BEGIN, and
    // b_read still makes the answer false.
    const bool b_read = PeerRead(p_db, graph);
    return sqlite3_exec(p_db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK && b_read;
}

bool PeerRead(sqlite3* p_db, PeerGraph& graph)
{
    for (const NodeTable* p : kNodeTables)
        graph.columns[p->szTable] = ColumnNames(p_db, p->szTable);
    for (const char* sz_sql : {"SELECT Id, Type, Guid FROM DAGNodeType;", "SELECT IMTId, Angle, IsLeft FROM IMTAngle;"})
    {
        Stmt st(p_db, sz_sql);
        std::vector<Cell> row;
        while (st.Ok() && sqlite3_step(*st) == SQLITE_ROW)
        {
            ReadRow(*st, row);
            ++graph.nStartupRows;
        }
    }
    {
        Stmt st(p_db, "SELECT PackId, IsDefault, Type, ExamMode FROM Pack2Exam;");
        std::vector<Cell> row;
        while (st.Ok() && sqlite3_step(*st) == SQLITE_ROW)
        {
            ReadRow(*st, row);
            ++graph.nBindings;
        }
    }
    // The left join keeps a child that has no type row. Its type then reads as 0, which has no
    // entry in rows, so the load fails instead of silently missing a node.
    Stmt children(p_db, "SELECT m.ChildId, t.Type FROM MeasDAG m LEFT JOIN DAGNodeType t ON t.Id=m.ChildId "
                        "WHERE m.ParentId=?1 ORDER BY m.rowid;");
    Stmt study_edge(p_db, "SELECT * FROM Pack2StudyEdge WHERE ParentId=?1 AND ChildId=?2;");
    Stmt result_edge(p_db, "SELECT * FROM MeasResult WHERE ParentId=?1 AND ChildId=?2;");
    std::map<int32_t, std::unique_ptr<Stmt>> rows;
    for (const NodeTable* p : kNodeTables)
        rows[p->nType] = std::make_unique<Stmt>(p_db, std::string("SELECT * FROM ") + p->szTable + " WHERE " +
                                                          p->szIdColumn + "=?1;");
    if (!children.Ok() || !study_edge.Ok() || !result_edge.Ok())
        return false;
    // The roots are stored as children of -1. Type 0 matches no node table, so no edge row is
    // looked up for packages.
    std::vector<std::pair<int32_t, int32_t>> todo{{-1, 0}}; // parent id, parent type
    while (!todo.empty())
    {
        const auto [n_parent, n_parent_type] = todo.back();
        todo.pop_back();
        std::vector<std::pair<int32_t, int32_t>> vec_children;
        sqlite3_bind_int(*children, 1, n_parent);
        while (sqlite3_step(*children) == SQLITE_ROW)
            vec_children.emplace_back(sqlite3_column_int(*children, 0), sqlite3_column_int(*children, 1));
        sqlite3_reset(*children);
        for (const auto& [n_id, n_type] : vec_children)
        {
            auto it = rows.find(n_type);
            if (it == rows.end() || !it->second->Ok())
                return false;
            PeerNode node;
            node.nId = n_id;
            node.nType = n_type;
            sqlite3_stmt* p_row = **it->second;
            sqlite3_bind_int(p_row, 1, n_id);
            if (sqlite3_step(p_row) == SQLITE_ROW)
                ReadRow(p_row, node.row);
            sqlite3_reset(p_row);
            // Only two kinds of edge have a row of their own: package to study in Pack2StudyEdge
            // and op to item in MeasResult. For a root or a child of a study the pointer is null
            // and node.edge stays empty.
            sqlite3_stmt* p_edge = n_parent_type == kPackTable.nType ? *study_edge
                                   : n_parent_type == kOpTable.nType ? *result_edge
                                                                     : nullptr;
            if (p_edge != nullptr)
            {
                sqlite3_bind_int(p_edge, 1, n_parent);
                sqlite3_bind_int(p_edge, 2, n_id);
                if (sqlite3_step(p_edge) == SQLITE_ROW)
                    ReadRow(p_edge, node.edge);
                sqlite3_reset(p_edge);
            }
            graph.nodes.push_back(std::move(node));
            // Queued as a parent in its turn, with its type so that the edge table can be chosen
            // without another query. Items find no children, which ends the walk.
            todo.emplace_back(n_id, n_type);
        }
    }
    return true;
}

// The peer's save: the rows the saver writes, in one transaction.
bool PeerSave(sqlite3* p_db, const PeerGraph& graph)
{
    if (sqlite3_exec(p_db, "BEGIN;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // The bindings are replaced as a whole, not updated row by row. A failure here skips the loops
    // below and ends in the rollback.
    bool b_ok = sqlite3_exec(p_db,
                             "DELETE FROM Pack2Exam; DELETE FROM Exam2ReportTemplate;"
                             "DELETE FROM RptTemplate2AnatomyImage;",
                             nullptr, nullptr, nullptr) == SQLITE_OK;
    Stmt binding(p_db, "INSERT INTO Pack2Exam(PackId, IsDefault, Type, ExamMode) VALUES(?1, ?2, 0, ?3);");
    Stmt type(p_db, "UPDATE DAGNodeType SET Type=?1 WHERE Id=?2;");
    std::map<int32_t, std::unique_ptr<Stmt>> updates;
    for (const NodeTable* p : kNodeTables)
    {
        const std::vector<std::string>& vec_cols = graph.columns.at(p->szTable);
        std::string str_sql = std::string("UPDATE ") + p->szTable + " SET ";
        // Sets every column, the id included, from the node's row, and puts the id for the WHERE
        // clause after them. MeasPackage has six columns, so its values take ?1 to ?6 and the id
        // ?7.
        for (size_t i = 0; i < vec_cols.size(); ++i)
            str_sql += (i ? "," : "") + vec_cols[i] + "=?" + std::to_string(i + 1);
        str_sql += std::string(" WHERE ") + p->szIdColumn + "=?" + std::to_string(vec_cols.size() + 1) + ";";
        updates[p->nType] = std::make_unique<Stmt>(p_db, str_sql);
        b_ok = b_ok && updates[p->nType]->Ok();
    }
    b_ok = b_ok && binding.Ok() && type.Ok();
    for (int p = 0; b_ok && p < kPacks; ++p)
    {
        // Repeats the ids of WritePresetFile: a package and its ten studies use 11 ids, so p = 1
        // gives 10000012.
        sqlite3_bind_int(*binding, 1, 10000001 + p * (1 + kStudies));
        sqlite3_bind_int(*binding, 2, p < 2 ? 1 : 0);
        sqlite3_bind_text(*binding, 3, kExams[p % 2], -1, SQLITE_STATIC);
        b_ok = sqlite3_step(*binding) == SQLITE_DONE;
        sqlite3_reset(*binding);
    }
    for (size_t n = 0; b_ok && n < graph.nodes.size(); ++n)
    {
        const PeerNode& node = graph.nodes[n];
        sqlite3_stmt* p_update = **updates.at(node.nType);
        for (size_t i = 0; i < node.row.size(); ++i)
            node.row[i].Bind(p_update, static_cast<int>(i + 1));
        sqlite3_bind_int(p_update, static_cast<int>(node.row.size() + 1), node.nId);
        // An UPDATE that matches no row also ends in SQLITE_DONE, so success here does not prove
        // that a row changed; the benchmark counts the renamed rows afterwards.
        b_ok = sqlite3_step(p_update) == SQLITE_DONE;
        sqlite3_reset(p_update);
        sqlite3_bind_int(*type, 1, node.nType);
        sqlite3_bind_int(*type, 2, node.nId);
        b_ok = b_ok && sqlite3_step(*type) == SQLITE_DONE;
        sqlite3_reset(*type);
    }
    // The final b_ok keeps a rollback that itself succeeded from being reported as a successful
    // save.
    return sqlite3_exec(p_db, b_ok ? "COMMIT;" : "ROLLBACK;", nullptr, nullptr, nullptr) == SQLITE_OK && b_ok;
}

// The peer renames a node in its copy of the row.
void PeerRename(const PeerGraph& graph, PeerNode& node, const std::string& str_name)
{
    // Changes the copy in memory; nothing reaches the file until PeerSave. A table without the
    // name column would leave the node as it was, and the count after the save would show it.
    const NodeTable* p_table = TableOfType(node.nType);
    const std::vector<std::string>& vec_cols = graph.columns.at(p_table->szTable);
    for (size_t i = 0; i < vec_cols.size() && i < node.row.size(); ++i)
        if (vec_cols[i] == p_table->szNameColumn)
        {
            node.row[i].nType = SQLITE_TEXT;
            node.row[i].str = str_name;
        }
}

// Rows of the file whose name column holds the text.
int64_t CountNamed(const std::string& str_path, const std::string& str_name)
{
    // Opens a connection of its own, so it sees only what has been committed. The sum over the
    // four tables equals kNodes when every node carries the name.
    Db db(str_path);
    int64_t n = 0;
    for (const NodeTable* p : kNodeTables)
    {
        Stmt st(db.Get(), std::string("SELECT COUNT(*) FROM ") + p->szTable + " WHERE " + p->szNameColumn + "=?1;");
        sqlite3_bind_text(*st, 1, str_name.c_str(), -1, SQLITE_TRANSIENT);
        if (st.Ok() && sqlite3_step(*st) == SQLITE_ROW)
            n += sqlite3_column_int64(*st, 0);
    }
    return n;
}

void BM_LoadPresets_ServiceVsPrepared(benchmark::State& state)
{
    ServiceHost host;
    if (!host.Started())
    {
        state.SkipWithError("the measurement preset service did not start");
        return;
    }
    Db db(host.File());
    double d_service = 0;
    double d_peer = 0;
    for (auto _ : state)
    {
        // A new manager asks the service for the presets and then loads the
        // graph through the service's session; the old one goes untimed.
        UMeasDefManagerEx::ReleaseInstance();
        auto start = Clock::now();
        // Called for its effect: after the release above, this creates the manager, so its
        // start-up is part of the service's time.
        UMeasDefManagerEx::GetInstance();
        const size_t n_loaded = LoadAllNodes().size();
        d_service += Since(start);

        PeerGraph graph;
        start = Clock::now();
        const bool b_peer = PeerLoad(db.Get(), graph);
        d_peer += Since(start);

        // These checks run after both clocks have stopped. A side that read less than the whole
        // graph would look faster than it is, so any mismatch ends the benchmark without a report.
        if (n_loaded != kNodes || !b_peer || graph.nodes.size() != kNodes || graph.nBindings != kPacks)
        {
            state.SkipWithError("the service and the peer did not read the whole graph");
            return;
        }
        if (UMeasDefManagerEx::GetInstance()->GetPackToExamList().size() != kPacks)
        {
            state.SkipWithError("the service did not apply every package binding");
            return;
        }
    }
    Report(state, "service_ms", d_service, d_peer, kGoal);
}

void BM_SavePresets_ServiceVsPrepared(benchmark::State& state)
{
    ServiceHost host;
    if (!host.Started())
    {
        state.SkipWithError("the measurement preset service did not start");
        return;
    }
    Db db(host.File());
    // Raw pointers into the manager's graph, usable as long as that manager lives; unlike the load
    // benchmark, this one must not release it between rounds.
    const std::vector<UMeasDAGNode*> vec_nodes = LoadAllNodes();
    PeerGraph graph;
    if (vec_nodes.size() != kNodes || !PeerLoad(db.Get(), graph) || graph.nodes.size() != kNodes)
    {
        state.SkipWithError("the graph did not load whole");
        return;
    }
    double d_service = 0;
    double d_peer = 0;
    int n_round = 0;
    for (auto _ : state)
    {
        // Custom captions end in "*" (the nodes add it when it is missing).
        const std::string str_service_name = "Service " + std::to_string(++n_round) + "*";
        // Renaming every node before the clock starts gives the service the whole graph to write.
        // The round number makes the text new each time ("Service 1*", "Service 2*"), so the count
        // cannot be met by rows of an earlier round.
        for (UMeasDAGNode* p_node : vec_nodes)
            p_node->SetCaption(str_service_name.c_str());
        auto start = Clock::now();
        const long long n_saved = host.Send(UMeasStudyDBService::MSG_SAVE_PRESETS);
        d_service += Since(start);
        if (n_saved != 1 || CountNamed(host.File(), str_service_name) != kNodes)
        {
            state.SkipWithError("the service did not write every node");
            return;
        }

        const std::string str_peer_name = "Peer " + std::to_string(n_round) + "*";
        // The peer's rows were loaded once, before the first save. It writes them back with a new
        // name, over the service's names, so both sides write all 20,220 nodes in each round.
        for (PeerNode& node : graph.nodes)
            PeerRename(graph, node, str_peer_name);
        start = Clock::now();
        const bool b_peer = PeerSave(db.Get(), graph);
        d_peer += Since(start);
        if (!b_peer || CountNamed(host.File(), str_peer_name) != kNodes)
        {
            state.SkipWithError("the peer did not write every node");
            return;
        }
    }
    Report(state, "service_ms", d_service, d_peer, kGoal);
}
} // namespace

// The iteration count is fixed at three for each benchmark, and each run builds its own
// ServiceHost, so the saves do not depend on what the load benchmark left behind.
BENCHMARK(BM_LoadPresets_ServiceVsPrepared)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SavePresets_ServiceVsPrepared)->Unit(benchmark::kMillisecond)->Iterations(3);
