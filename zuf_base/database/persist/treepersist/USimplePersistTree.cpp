/*
 * Sets up a tree with a single text value per node by handing the base class a fixed set of five
 * field definitions. The constructors differ in the definition set they pass and in whether a
 * table definition is installed; loading, saving and copying are left to UPersistTree.
 */
#include "USimplePersistTree.h"

const char* const USimplePersistTree::s_szTreeID = "TAG_TreeID";
const char* const USimplePersistTree::s_szUID = "TAG_UID";
const char* const USimplePersistTree::s_szParentUID = "TAG_ParentUID";
const char* const USimplePersistTree::s_szTag = "TAG_Tag";
const char* const USimplePersistTree::s_szValue = "TAG_Value";

namespace
{
// Four fixed columns plus one value column; this must agree with the value count of 1 passed by
// both constructors.
constexpr std::int32_t kFieldNum = 5;

// The values live in the nodes, so no field has a member (-1); the table
// comes from the tree's table definition.
struct SimpleDefs
{
    // The base class goes by position, so the order must stay tree id, UID, parent UID, tag,
    // value.
    UPersistFieldDef arr[kFieldNum] = {
        {nullptr, USimplePersistTree::s_szTreeID, -1, DB_INT, true, false, -1, false, "main"},
        {nullptr, USimplePersistTree::s_szUID, -1, DB_INT, true, true, -1, false, "main"},
        {nullptr, USimplePersistTree::s_szParentUID, -1, DB_INT, true, false, -1, false, "main"},
        {nullptr, USimplePersistTree::s_szTag, -1, DB_INT64, true, false, -1, false, "main"},
        {nullptr, USimplePersistTree::s_szValue, -1, DB_STRING, true, true, -1, false, "main"},
    };
};

// One definition set per constructor kind, made on first use.
const UPersistFieldDef* DefaultDefs()
{
    // The base class does not copy the definitions, so the array is static in order to outlive the
    // constructor call.
    static const SimpleDefs s_defs;
    return s_defs.arr;
}

const UPersistFieldDef* TableDefs()
{
    static const SimpleDefs s_defs;
    return s_defs.arr;
}
} // namespace

USimplePersistTree::USimplePersistTree() : UPersistTree(DefaultDefs(), kFieldNum, 1) {}

USimplePersistTree::USimplePersistTree(const UTableDef* p_table_def) : UPersistTree(TableDefs(), kFieldNum, 1)
{
    SetTableDef(p_table_def);
}

USimplePersistTree::USimplePersistTree(const USimplePersistTree& other) = default;

USimplePersistTree& USimplePersistTree::operator=(const USimplePersistTree& other) = default;

USimplePersistTree::~USimplePersistTree() = default;
