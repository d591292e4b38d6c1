/*
 * Builds the table and field definitions that tie stored columns to members of a graph node's
 * record. The constant layouts say which record member each column of a node table holds; on first
 * use a single registry turns them into column definitions, persist definitions with byte offsets,
 * and a map from node type to table. The Node* lookups go through that registry and answer null, 0
 * or an empty list for a type it does not map. The map and edge tables are fixed arrays beside it,
 * and AllTableDefs joins both groups with the tables of UMeasRecords.
 */
#include "UMeasDefTables.h"

#include "UMeasDAGNode.h"
#include "UMeasRecords.h"
#include "UPersistFieldDef.h"
#include "UTableDef.h"

#include <cstddef>
#include <map>
#include <string>

namespace
{
// Which record member a column holds; 100 + n is parameter n.
enum Member
{
    M_ID,
    M_CAPTION,
    M_PREFIX,
    M_UNIQUE,
    M_PARAMS,
    M_CONTEXT,
    M_PARENT,
    M_RULER,
    M_METHOD,
    M_UNIT,
    M_DATATYPE,
    M_CANSELECT,
    M_ISIMT,
    M_DEFMENU,
    M_SAMEMENU,
    M_SERIA,
    M_LOW,
    M_HIGH,
    M_FORMULA,
    // Plain members must stay below 100, because InfoOf takes any value from here up as a
    // parameter number.
    M_PARAM = 100
};

// Pairs a stored column name with the place of its value. The data type is not given here: InfoOf
// derives it from the member, so the two cannot disagree between tables.
struct Column
{
    const char* szName;
    // An integer rather than a Member, since M_PARAM + n has no enumerator of its own.
    int32_t nMember;
};

// Named columns are the stored form others rely on; UniqueName, Params,
// Prefix and the item and op attributes are this library's own.
const Column kPackCols[] = {{"PackId", M_ID},       {"PackName", M_CAPTION},      {"IsIMT", M_ISIMT},
                            {"AppRegion", M_PARAM + 1}, {"UniqueName", M_UNIQUE}, {"Params", M_PARAMS}};
// Three of these columns live in parameter slots: OpOrder in 5, Region in 1 and ExtendMenu in 6.
// StdId shares the record's nContextId with the ContextId column of the operation tables. As in
// the other node layouts, the id comes first, which NodeIdColumn relies on.
const Column kStudyCols[] = {{"Id", M_ID},
                             {"OpOrder", M_PARAM + 5},
                             {"Name", M_CAPTION},
                             {"DefaultMenuIndex", M_DEFMENU},
                             {"SameMenu", M_SAMEMENU},
                             {"Region", M_PARAM + 1},
                             {"StdId", M_CONTEXT},
                             {"ExtendMenu", M_PARAM + 6},
                             {"SeriaResult", M_SERIA},
                             {"UniqueName", M_UNIQUE},
                             {"Params", M_PARAMS}};
const Column kMeasItemCols[] = {{"Id", M_ID},           {"Caption", M_CAPTION},  {"Prefix", M_PREFIX},
                                {"UniqueName", M_UNIQUE}, {"Region", M_PARAM + 1}, {"Method", M_METHOD},
                                {"Unit", M_UNIT},       {"DataType", M_DATATYPE}, {"LowLimit", M_LOW},
                                {"HighLimit", M_HIGH},  {"Params", M_PARAMS}};
// Differs from the measured items by having a Formula and no Prefix.
const Column kCalcItemCols[] = {{"Id", M_ID},           {"Caption", M_CAPTION},  {"UniqueName", M_UNIQUE},
                                {"Region", M_PARAM + 1}, {"Method", M_METHOD},    {"Unit", M_UNIT},
                                {"DataType", M_DATATYPE}, {"LowLimit", M_LOW},    {"HighLimit", M_HIGH},
                                {"Formula", M_FORMULA}, {"Params", M_PARAMS}};
// Ruler has a record field of its own, while DefaultRuler is kept in parameter slot 10.
const Column kMeasOpCols[] = {{"Id", M_ID},           {"Caption", M_CAPTION},       {"Prefix", M_PREFIX},
                              {"UniqueName", M_UNIQUE}, {"ParentId", M_PARENT},      {"ContextId", M_CONTEXT},
                              {"Ruler", M_RULER},     {"DefaultRuler", M_PARAM + 10}, {"CanSelectMethod", M_CANSELECT},
                              {"Params", M_PARAMS}};
const Column kCalcOpCols[] = {{"Id", M_ID},         {"Caption", M_CAPTION},  {"Prefix", M_PREFIX},
                              {"UniqueName", M_UNIQUE}, {"ParentId", M_PARENT}, {"ContextId", M_CONTEXT},
                              {"Params", M_PARAMS}};
const Column kPlaceHolderCols[] = {{"Id", M_ID}, {"Caption", M_CAPTION}, {"UniqueName", M_UNIQUE}, {"Params", M_PARAMS}};
const Column kRptStudyCols[] = {{"Id", M_ID},
                                {"Region", M_PARAM + 1},
                                {"Caption", M_CAPTION},
                                {"UniqueName", M_UNIQUE},
                                {"Params", M_PARAMS}};

// One node table: its name and the column list it uses. Several tables may point at the same list,
// so a column added to a list appears in each of them, for example in both MeasStudyStd and
// MeasStudy.
struct Layout
{
    const char* szTable;
    const Column* pCols;
    int32_t nCols;
};
// The count comes from sizeof, so it follows the list when columns are added; cols must be the
// array itself, not a pointer to it.
#define LAYOUT(table, cols) {table, cols, static_cast<int32_t>(sizeof(cols) / sizeof(cols[0]))}
const Layout kLayouts[] = {
    LAYOUT("MeasPackageStd", kPackCols),    LAYOUT("MeasPackage", kPackCols),       LAYOUT("MeasStudyStd", kStudyCols),
    LAYOUT("MeasStudy", kStudyCols),        LAYOUT("MeasItemStd", kMeasItemCols),   LAYOUT("MeasItem", kMeasItemCols),
    LAYOUT("PatInfoItemStd", kMeasItemCols), LAYOUT("CalcItemStd", kCalcItemCols), LAYOUT("CalcItem", kCalcItemCols),
    LAYOUT("MeasOpStd", kMeasOpCols),       LAYOUT("MeasPseudoOp", kMeasOpCols),    LAYOUT("MeasOp", kMeasOpCols),
    LAYOUT("CalcOpStd", kCalcOpCols),       LAYOUT("CalcOp", kCalcOpCols),          LAYOUT("PlaceHolderOp", kPlaceHolderCols),
    LAYOUT("ReportStudyStd", kRptStudyCols), LAYOUT("ReportStudyTop", kRptStudyCols), LAYOUT("ReportStudy", kRptStudyCols),
};
#undef LAYOUT
// Sizes the registry's table array, which runs parallel to kLayouts.
constexpr int kLayoutCount = static_cast<int>(sizeof(kLayouts) / sizeof(kLayouts[0]));

// Node type to table, as the stored form fixes it (type 11 has none).
const struct
{
    int32_t nType;
    const char* szTable;
} kTypeTables[] = {
    {1, "MeasPackageStd"}, {2, "MeasPackage"},    {10, "MeasStudyStd"},   {12, "MeasStudy"},
    {20, "MeasItemStd"},   {26, "MeasItemStd"},   {21, "MeasItem"},       {22, "CalcItemStd"},
    {24, "CalcItemStd"},   {27, "CalcItemStd"},   {23, "CalcItem"},       {25, "PatInfoItemStd"},
    {30, "MeasOpStd"},     {31, "MeasPseudoOp"},  {32, "MeasPseudoOp"},   {33, "MeasOp"},
    {40, "CalcOpStd"},     {42, "CalcOpStd"},     {41, "CalcOp"},         {50, "PlaceHolderOp"},
    {60, "ReportStudyStd"}, {61, "ReportStudyTop"}, {62, "ReportStudy"},
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// Where a column's value lies and how it is stored. The warning switched off around this part is
// the one GCC gives for offsetof on a type that is not standard layout.
struct MemberInfo
{
    int64_t nOffset;
    DB_DATA_TYPE tType;
};

// Turns a Member into an offset and a data type. The offset includes UMeasDAGNode::RecordOffset(),
// so it is not relative to UMeasNodeRecord itself. A new Member needs its own case below, as the
// default answers with the formula string.
MemberInfo InfoOf(int32_t n_member)
{
    const int64_t base = static_cast<int64_t>(UMeasDAGNode::RecordOffset());
    auto at = [base](size_t n_off, DB_DATA_TYPE t) { return MemberInfo{base + static_cast<int64_t>(n_off), t}; };
    // Parameter n lies n four-byte integers into aParamCol: OpOrder is M_PARAM + 5, or 105, so its
    // value starts 20 bytes after the array does. The number must lie within that array.
    if (n_member >= M_PARAM)
        return at(offsetof(UMeasNodeRecord, aParamCol) + sizeof(int32_t) * static_cast<size_t>(n_member - M_PARAM),
                  DB_INT);
    switch (n_member)
    {
    case M_ID: return at(offsetof(UMeasNodeRecord, nId), DB_INT);
    case M_CAPTION: return at(offsetof(UMeasNodeRecord, strCaption), DB_STRING);
    case M_PREFIX: return at(offsetof(UMeasNodeRecord, strPrefix), DB_STRING);
    case M_UNIQUE: return at(offsetof(UMeasNodeRecord, strUniqueName), DB_STRING);
    case M_PARAMS: return at(offsetof(UMeasNodeRecord, strParams), DB_STRING);
    case M_CONTEXT: return at(offsetof(UMeasNodeRecord, nContextId), DB_INT);
    case M_PARENT: return at(offsetof(UMeasNodeRecord, nParentId), DB_INT);
    case M_RULER: return at(offsetof(UMeasNodeRecord, nRuler), DB_INT);
    case M_METHOD: return at(offsetof(UMeasNodeRecord, nMethod), DB_INT);
    case M_UNIT: return at(offsetof(UMeasNodeRecord, nUnit), DB_INT);
    case M_DATATYPE: return at(offsetof(UMeasNodeRecord, nDataType), DB_INT);
    case M_CANSELECT: return at(offsetof(UMeasNodeRecord, nCanSelectMethod), DB_INT);
    case M_ISIMT: return at(offsetof(UMeasNodeRecord, nIsIMT), DB_INT);
    case M_DEFMENU: return at(offsetof(UMeasNodeRecord, nDefaultMenuIndex), DB_INT);
    case M_SAMEMENU: return at(offsetof(UMeasNodeRecord, nSameMenu), DB_INT);
    case M_SERIA: return at(offsetof(UMeasNodeRecord, nSeriaResult), DB_INT);
    case M_LOW: return at(offsetof(UMeasNodeRecord, fLowLimit), DB_FLOAT);
    case M_HIGH: return at(offsetof(UMeasNodeRecord, fHighLimit), DB_FLOAT);
    // Reached for M_FORMULA, which has no case of its own.
    default: return at(offsetof(UMeasNodeRecord, strFormula), DB_STRING);
    }
}
#pragma GCC diagnostic pop

// Fills in a definition that has columns and nothing else; the remaining pointers are null and the
// counts 0. The column array is passed by pointer, so it has to outlive the definition and stay
// where it is.
UTableDef PlainTable(const char* sz_name, const UTableFieldDef* p_cols, int32_t n_cols)
{
    return UTableDef{sz_name, p_cols, n_cols, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
}

// All that is derived from one layout. def refers to the storage of vecCols, and vecDefs are built
// with the address of def, so a filled NodeTable must not be copied, moved or given further
// columns.
struct NodeTable
{
    UTableDef def{};
    std::vector<UTableFieldDef> vecCols;
    std::vector<UPersistFieldDef> vecDefs;
    // Parameter numbers in column order, without the 100: the study tables give 5, 1, 6.
    std::vector<int32_t> vecParams;
};

// Holds the node tables in a fixed array, so the addresses handed out by the lookups stay valid as
// long as the registry does.
struct Registry
{
    NodeTable tables[kLayoutCount];
    // Node type to an index that is good for both tables and kLayouts.
    std::map<int32_t, int> mapType;

    Registry()
    {
        for (int i = 0; i < kLayoutCount; ++i)
        {
            const Layout& layout = kLayouts[i];
            NodeTable& t = tables[i];
            // The columns are collected completely before def takes their address, since a growing
            // vector may move its storage.
            for (int c = 0; c < layout.nCols; ++c)
            {
                const MemberInfo info = InfoOf(layout.pCols[c].nMember);
                t.vecCols.push_back(UTableFieldDef{layout.pCols[c].szName, info.tType, false, 0, nullptr, 0.0f,
                                                   false, false});
                if (layout.pCols[c].nMember >= M_PARAM)
                    t.vecParams.push_back(layout.pCols[c].nMember - M_PARAM);
            }
            t.def = PlainTable(layout.szTable, t.vecCols.data(), layout.nCols);
            // A second pass, because the persist definitions are given def, which is set just
            // above. Both passes run over the same columns, so vecDefs has exactly def.nFieldNum
            // entries in the same order.
            for (int c = 0; c < layout.nCols; ++c)
            {
                const MemberInfo info = InfoOf(layout.pCols[c].nMember);
                t.vecDefs.emplace_back(&t.def, layout.pCols[c].szName, info.nOffset, info.tType, true, true, -1, false,
                                       "main");
            }
        }
        for (const auto& entry : kTypeTables)
        {
            for (int i = 0; i < kLayoutCount; ++i)
            {
                // Compares the text of the names, so both lists must spell a table alike; a type
                // whose name matches no layout stays out of the map and is then answered like an
                // unknown one. Types 20 and 26 both end up at the index of MeasItemStd.
                if (std::string(kLayouts[i].szTable) == entry.szTable)
                    mapType[entry.nType] = i;
            }
        }
    }

    const NodeTable* Find(int32_t n_type) const
    {
        auto it = mapType.find(n_type);
        return it == mapType.end() ? nullptr : &tables[it->second];
    }
};

const Registry& Reg()
{
    // Built at the first call, which the language makes safe for threads that arrive together;
    // afterwards it is only read.
    static const Registry s_registry;
    return s_registry;
}

const UTableFieldDef kDAGCols[] = {
    {"ParentId", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"ChildId", DB_INT, false, 0, nullptr, 0.0f, false, false},
};
// The column counts of this and the next three tables are written by hand and must be changed
// together with their arrays.
const UTableDef kDAGTable = PlainTable("MeasDAG", kDAGCols, 2);

const UTableFieldDef kPack2StudyCols[] = {
    {"ParentId", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"ChildId", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"ImageType", DB_INT, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kPack2StudyTable = PlainTable("Pack2StudyEdge", kPack2StudyCols, 3);

const UTableFieldDef kMeasResultCols[] = {
    {"ParentId", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"ChildId", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"OutputType", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"IsDisplay", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"RptDisplay", DB_INT, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kMeasResultTable = PlainTable("MeasResult", kMeasResultCols, 5);

// The limits stand here with HighLimit before LowLimit, the reverse of the item tables, so columns
// should be matched by name rather than by a shared position.
const UTableFieldDef kCalcRefCols[] = {
    {"ParentId", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"ChildId", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Unit", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"HighLimit", DB_FLOAT, false, 0, nullptr, 0.0f, false, false},
    {"LowLimit", DB_FLOAT, false, 0, nullptr, 0.0f, false, false},
    {"VarName", DB_STRING, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kCalcRefTable = PlainTable("CalcRef", kCalcRefCols, 6);
} // namespace

const UTableDef* UMeasDefTables::NodeTableDef(int32_t n_type)
{
    const NodeTable* p = Reg().Find(n_type);
    return p ? &p->def : nullptr;
}

// Gives the first element of an array whose length is NodeFieldNum for the same type; the array
// belongs to the registry and must not be freed.
const UPersistFieldDef* UMeasDefTables::NodeFieldDefs(int32_t n_type)
{
    const NodeTable* p = Reg().Find(n_type);
    return p ? p->vecDefs.data() : nullptr;
}

int32_t UMeasDefTables::NodeFieldNum(int32_t n_type)
{
    const NodeTable* p = Reg().Find(n_type);
    return p ? p->def.nFieldNum : 0;
}

const char* UMeasDefTables::NodeIdColumn(int32_t n_type)
{
    const NodeTable* p = Reg().Find(n_type);
    // Takes the first column as the id, which holds because each layout starts with its M_ID
    // column: PackId for packages, Id for the others.
    return p ? p->vecCols[0].m_FieldName : nullptr;
}

// An empty list has two meanings: the type has no table, or its table keeps no parameter in a
// column, as with CalcOp and PlaceHolderOp. The reference stays valid in both cases, since the
// empty list is static too.
const std::vector<int32_t>& UMeasDefTables::NodeParamColumns(int32_t n_type)
{
    static const std::vector<int32_t> s_none;
    const NodeTable* p = Reg().Find(n_type);
    return p ? p->vecParams : s_none;
}

const UTableDef* UMeasDefTables::DAGTableDef() { return &kDAGTable; }
const UTableDef* UMeasDefTables::NodeTypeTableDef() { return UMeasDAGNodeType::TableDef(); }
const UTableDef* UMeasDefTables::Pack2StudyEdgeTableDef() { return &kPack2StudyTable; }
const UTableDef* UMeasDefTables::MeasResultTableDef() { return &kMeasResultTable; }
const UTableDef* UMeasDefTables::CalcRefTableDef() { return &kCalcRefTable; }

// Goes through the tables rather than the node types, so a table shared by several types, such as
// MeasItemStd, is listed once. The vector is the caller's, but the definitions it points to are
// not.
std::vector<const UTableDef*> UMeasDefTables::AllTableDefs()
{
    std::vector<const UTableDef*> vec;
    for (const NodeTable& t : Reg().tables)
        vec.push_back(&t.def);
    for (const UTableDef* p : {&kDAGTable, UMeasDAGNodeType::TableDef(), &kPack2StudyTable, &kMeasResultTable, &kCalcRefTable})
        vec.push_back(p);
    for (const UTableDef* p : UMeasRecords::TableDefs())
        vec.push_back(p);
    return vec;
}
