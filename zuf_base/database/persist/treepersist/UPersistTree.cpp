#include "UPersistTree.h"

#include "DBUtf8Convert.h"
#include "UDBManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBStatement.h"
#include "UDMLSQLMaker.h"
#include "UException.h"
#include "UPersistTreeNode.h"
#include "UPersistTreeNodePrivate.h"
#include "UPersistTreePrivate.h"
#include "UQueryExpression.h"
#include "UString.h"
#include "UTableDef.h"

#include <sqlite3.h>

#include <cstdio>
#include <string>

UPersistTree::UPersistTree(const UPersistFieldDef* p_field_def, std::int32_t n_field_num, std::int32_t n_multi_data)
    : UPersistObject(p_field_def, n_field_num, nullptr), m_pPrivate(new UPersistTreePrivate)
{
    m_pPrivate->m_nMultiData = n_multi_data;
}

UPersistTree::UPersistTree(const UPersistTree& other) : UPersistObject(other), m_pPrivate(new UPersistTreePrivate)
{
    *this = other;
}

UPersistTree& UPersistTree::operator=(const UPersistTree& other)
{
    if (this == &other)
        return *this;
    UPersistObject::operator=(other);
    m_pPrivate->m_pTableDef = other.m_pPrivate->m_pTableDef;
    m_pPrivate->m_nTreeUID = other.m_pPrivate->m_nTreeUID;
    m_pPrivate->m_nMultiData = other.m_pPrivate->m_nMultiData;
    m_pPrivate->m_nUIDCounter = other.m_pPrivate->m_nUIDCounter;
    ClearTree();
    // The copy holds new nodes only: nothing of it is stored yet.
    SetRowData(0);
    for (const auto& [n_tag, p_src] : other.m_pPrivate->m_vChildNodeList)
    {
        UPersistTreeNode* p_dst_node = CreateTreeNode(n_tag, nullptr);
        if (p_dst_node == nullptr)
        {
            ZUF_ASSERT(p_dst_node);
            continue;
        }
        *p_dst_node = *p_src;
        CopyTreeNode(p_src, p_dst_node, this);
    }
    return *this;
}

UPersistTree::~UPersistTree()
{
    ClearTree();
    delete m_pPrivate;
}

// ---- Structure ---------------------------------------------------------------

void UPersistTree::SetTableDef(const UTableDef* p_table_def)
{
    m_pPrivate->m_pTableDef = p_table_def;
}

void UPersistTree::SetTreeUID(std::int32_t n_tree_uid)
{
    m_pPrivate->m_nTreeUID = n_tree_uid;
}

std::int32_t UPersistTree::GetTreeUID() const
{
    return m_pPrivate->m_nTreeUID;
}

std::int32_t UPersistTree::GetMultiData() const
{
    return m_pPrivate->m_nMultiData;
}

const char* UPersistTree::GetTableName() const
{
    return m_pPrivate->m_pTableDef != nullptr ? GetTableFullName() : nullptr;
}

const char* UPersistTree::GetTableFullName() const
{
    return m_pPrivate->m_pTableDef->szTableFullName;
}

bool UPersistTree::HasData() const
{
    return !m_pPrivate->m_vNodeList.empty();
}

UPersistTreeNode* UPersistTree::CreateTreeNode(std::int64_t n_tag, UPersistTreeNode* p_parent)
{
    std::map<std::int64_t, UPersistTreeNode*>& map_level =
        p_parent != nullptr ? p_parent->m_pPrivate->m_mapChildren : m_pPrivate->m_vChildNodeList;
    const auto it = map_level.find(n_tag);
    if (it != map_level.end())
        return it->second;

    std::int32_t n_parent_uid = 0;
    if (p_parent != nullptr)
    {
        // UIDs are handed out when a node receives its first child.
        if (p_parent->m_pPrivate->m_nUID == 0)
            p_parent->m_pPrivate->m_nUID = ++m_pPrivate->m_nUIDCounter;
        n_parent_uid = p_parent->m_pPrivate->m_nUID;
    }
    auto* p_node = new UPersistTreeNode(n_tag, 0, n_parent_uid, m_pPrivate->m_nMultiData);
    m_pPrivate->m_vNodeList.push_back(p_node);
    map_level.emplace(n_tag, p_node);
    return p_node;
}

UPersistTreeNode* UPersistTree::SearchNode(std::int64_t n_tag, UPersistTreeNode* p_parent) const
{
    if (p_parent != nullptr)
        return p_parent->Serach(n_tag);
    const auto it = m_pPrivate->m_vChildNodeList.find(n_tag);
    return it != m_pPrivate->m_vChildNodeList.end() ? it->second : nullptr;
}

std::int32_t UPersistTree::GetChildNodeCount() const
{
    return static_cast<std::int32_t>(m_pPrivate->m_vChildNodeList.size());
}

UPersistTreeNode* UPersistTree::GetChildNode(std::int32_t index) const
{
    if (!(0 <= index && (int)(m_pPrivate->m_vChildNodeList.size()) > index))
    {
        ZUF_ASSERT(0<=index && (int)(m_pPrivate->m_vChildNodeList.size())>index);
        return nullptr;
    }
    auto it = m_pPrivate->m_vChildNodeList.begin();
    std::advance(it, index);
    if (it == m_pPrivate->m_vChildNodeList.end())
    {
        ZUF_ASSERT(it!=m_pPrivate->m_vChildNodeList.end());
        return nullptr;
    }
    return it->second;
}

std::int32_t UPersistTree::GetNodeCount() const
{
    return static_cast<std::int32_t>(m_pPrivate->m_vNodeList.size());
}

UPersistTreeNode* UPersistTree::GetNodeAt(std::int32_t n_index) const
{
    if (n_index < 0 || n_index >= GetNodeCount())
        return nullptr;
    return m_pPrivate->m_vNodeList[static_cast<std::size_t>(n_index)];
}

void UPersistTree::AppendData(UPersistTreeNode* p_data)
{
    if (p_data == nullptr)
    {
        ZUF_ASSERT(NULL != p_data);
        return;
    }
    m_pPrivate->m_vNodeList.push_back(p_data);
}

void UPersistTree::ClearTree()
{
    for (UPersistTreeNode* p_node : m_pPrivate->m_vNodeList)
        delete p_node;
    m_pPrivate->m_vNodeList.clear();
    m_pPrivate->m_vChildNodeList.clear();
}

void UPersistTree::LinkLevel(std::int32_t n_uid, std::map<std::int64_t, UPersistTreeNode*>& map_level,
                             std::set<std::int32_t>& set_linked)
{
    map_level.clear();
    for (UPersistTreeNode* p_node : m_pPrivate->m_vNodeList)
    {
        if (p_node->m_pPrivate->m_nParentUID == n_uid)
            map_level.emplace(p_node->m_pPrivate->m_nTag, p_node); // the first sibling with a tag wins
    }
    for (const auto& [n_tag, p_node] : map_level)
    {
        (void)n_tag;
        const std::int32_t n_child_uid = p_node->m_pPrivate->m_nUID;
        if (n_child_uid == 0)
            continue;
        if (!set_linked.insert(n_child_uid).second)
        {
            // This UID is already linked above or beside: following it again
            // would never end (stored links that form a cycle).
            p_node->m_pPrivate->m_mapChildren.clear();
            continue;
        }
        LinkLevel(n_child_uid, p_node->m_pPrivate->m_mapChildren, set_linked);
    }
}

void UPersistTree::MakeTree()
{
    for (UPersistTreeNode* p_node : m_pPrivate->m_vNodeList)
        p_node->m_pPrivate->m_mapChildren.clear();
    std::set<std::int32_t> set_linked;
    set_linked.insert(0);
    LinkLevel(0, m_pPrivate->m_vChildNodeList, set_linked);
    for (UPersistTreeNode* p_node : m_pPrivate->m_vNodeList)
    {
        if (p_node->m_pPrivate->m_nUID > m_pPrivate->m_nUIDCounter)
            m_pPrivate->m_nUIDCounter = p_node->m_pPrivate->m_nUID;
    }
}

void UPersistTree::CopyTreeNode(UPersistTreeNode* p_sor_node, UPersistTreeNode* p_dst_node, UPersistTree* p_dst_tree)
{
    ZUF_ASSERT(p_sor_node);
    ZUF_ASSERT(p_dst_node);
    ZUF_ASSERT(p_dst_tree);
    if (p_sor_node == nullptr || p_dst_node == nullptr || p_dst_tree == nullptr)
        return;
    // A copy of the children map: making a child in the destination may
    // touch the source when both are the same node.
    std::map<std::int64_t, UPersistTreeNode*> map_children;
    p_sor_node->GetSubTreeNodeMap(map_children);
    for (const auto& [n_tag, p_child] : map_children)
    {
        UPersistTreeNode* p_dst_child = p_dst_tree->CreateTreeNode(n_tag, p_dst_node);
        if (p_dst_child == nullptr)
        {
            ZUF_ASSERT(p_dst_child);
            continue;
        }
        if (p_dst_child == p_child)
            continue; // copying a subtree onto itself: nothing to do
        *p_dst_child = *p_child;
        CopyTreeNode(p_child, p_dst_child, p_dst_tree);
    }
}

// ---- Values --------------------------------------------------------------------

void UPersistTree::AppendValue(std::int64_t n_tag, const void* p_data, std::int32_t n_length,
                               UPersistTreeNode* p_parent, std::int32_t n_index)
{
    if (UPersistTreeNode* p_node = CreateTreeNode(n_tag, p_parent))
        p_node->AppendValue(p_data, n_length, n_index);
}

void UPersistTree::AppendValue(std::int64_t n_tag, const UString& str_text, UPersistTreeNode* p_parent,
                               std::int32_t n_index)
{
    if (UPersistTreeNode* p_node = CreateTreeNode(n_tag, p_parent))
        p_node->AppendValue(str_text, n_index);
}

void UPersistTree::AppendValue(std::int64_t n_tag, const char* sz_text, UPersistTreeNode* p_parent,
                               std::int32_t n_index)
{
    if (UPersistTreeNode* p_node = CreateTreeNode(n_tag, p_parent))
        p_node->AppendValue(sz_text, n_index);
}

void UPersistTree::AppendValue(std::int64_t n_tag, std::int64_t n_value, UPersistTreeNode* p_parent,
                               std::int32_t n_index)
{
    if (UPersistTreeNode* p_node = CreateTreeNode(n_tag, p_parent))
        p_node->AppendValue(n_value, n_index);
}

void UPersistTree::AppendValue(std::int64_t n_tag, float f_value, UPersistTreeNode* p_parent, std::int32_t n_index)
{
    if (UPersistTreeNode* p_node = CreateTreeNode(n_tag, p_parent))
        p_node->AppendValue(f_value, n_index);
}

void UPersistTree::AppendValue(std::int64_t n_tag, std::int32_t n_value, UPersistTreeNode* p_parent,
                               std::int32_t n_index)
{
    if (UPersistTreeNode* p_node = CreateTreeNode(n_tag, p_parent))
        p_node->AppendValue(n_value, n_index);
}

const char* UPersistTree::GetStringValue(std::int64_t n_tag, UPersistTreeNode* p_parent, std::int32_t n_index)
{
    const UPersistTreeNode* p_node = SearchNode(n_tag, p_parent);
    return p_node != nullptr ? p_node->GetStringValue(n_index) : nullptr;
}

std::int32_t UPersistTree::GetIntValue(std::int64_t n_tag, UPersistTreeNode* p_parent, std::int32_t n_index)
{
    const UPersistTreeNode* p_node = SearchNode(n_tag, p_parent);
    return p_node != nullptr ? p_node->GetIntValue(n_index) : 0;
}

std::int64_t UPersistTree::GetInt64Value(std::int64_t n_tag, UPersistTreeNode* p_parent, std::int32_t n_index)
{
    const UPersistTreeNode* p_node = SearchNode(n_tag, p_parent);
    return p_node != nullptr ? p_node->GetInt64Value(n_index) : 0;
}

float UPersistTree::GetFloatValue(std::int64_t n_tag, UPersistTreeNode* p_parent, std::int32_t n_index)
{
    const UPersistTreeNode* p_node = SearchNode(n_tag, p_parent);
    return p_node != nullptr ? p_node->GetFloatValue(n_index) : 0.0f;
}

const unsigned char* UPersistTree::GetBlobValue(std::int64_t n_tag, std::int32_t& n_length,
                                                UPersistTreeNode* p_parent, std::int32_t n_index)
{
    const UPersistTreeNode* p_node = SearchNode(n_tag, p_parent);
    return p_node != nullptr ? p_node->GetBlobValue(n_length, n_index) : nullptr;
}

DB_DATA_TYPE UPersistTree::GetValueType(std::int64_t n_tag, UPersistTreeNode* p_parent, std::int32_t n_index)
{
    const UPersistTreeNode* p_node = SearchNode(n_tag, p_parent);
    return p_node != nullptr ? p_node->GetValueType(n_index) : DB_NO_VALUE;
}

void UPersistTree::SetPersistFieldDef(const UPersistFieldDef* p_field_def, std::int32_t n_field_num)
{
    ZUF_ASSERT(NULL == m_pFieldDef);
    UObjectReader::SetPersistFieldDef(p_field_def, n_field_num);
}

// ---- Reading ---------------------------------------------------------------------

void UPersistTree::Load(UDBRecordSet* p_record, bool b_convert)
{
    ClearTree();
    if (p_record == nullptr)
    {
        ZUF_ASSERT(p_record);
        SetRowData(0);
        return;
    }
    const std::int32_t n_multi = m_pPrivate->m_nMultiData;
    if (!p_record->AtEnd())
        m_pPrivate->m_nTreeUID = p_record->ReadInt(0);
    while (!p_record->AtEnd())
    {
        // The tag is written as a 64-bit integer and read back as one: a
        // 32-bit read would turn tags past 2^31 into other tags.
        const std::int64_t n_tag = p_record->ReadInt64(3);
        auto* p_node = new UPersistTreeNode(n_tag, p_record->ReadInt(1), p_record->ReadInt(2), n_multi);
        for (std::int32_t i = 0; i < n_multi; ++i)
        {
            const std::int32_t n_column = 4 + i;
            switch (p_record->ColumnType(n_column))
            {
            case SQLITE_INTEGER:
                p_node->AppendValue(p_record->ReadInt64(n_column), i);
                break;
            case SQLITE_FLOAT:
                p_node->AppendValue(static_cast<float>(p_record->ReadFloat(n_column)), i);
                break;
            case SQLITE_TEXT:
            {
                const char* sz_text = p_record->ReadString(n_column);
                if (b_convert)
                    p_node->AppendValue(ConvertFromUTF8(sz_text != nullptr ? sz_text : "").c_str(), i);
                else
                    p_node->AppendValue(sz_text, i);
                break;
            }
            case SQLITE_BLOB:
            {
                std::int32_t n_len = 0;
                const unsigned char* p_bytes = p_record->ReadBlob(n_column, &n_len, nullptr);
                p_node->AppendValue(p_bytes, n_len, i);
                break;
            }
            case SQLITE_NULL:
                p_node->AppendValue("", i);
                break;
            default:
                ZUF_ASSERT(false);
                // The slot still takes a value, so that later slots keep
                // their places.
                p_node->AppendValue("", i);
                break;
            }
        }
        p_node->SetRowID(static_cast<std::int32_t>(p_record->ReadInt64(4 + n_multi)));
        m_pPrivate->m_vNodeList.push_back(p_node);
        p_record->StepRow();
    }
    SetRowData(static_cast<std::int64_t>(m_pPrivate->m_vNodeList.size()));
}

// ---- Writing ---------------------------------------------------------------------

bool UPersistTree::OnSave(const UString& str_sql, UDBSession* p_session)
{
    return OnSave(str_sql.CStr(), p_session);
}

bool UPersistTree::OnSave(const char* sz_sql, UDBSession* p_session)
{
    if (p_session == nullptr || sz_sql == nullptr)
        return false;
    UDBManage* p_manage = p_session->GetDBManage();
    if (p_manage == nullptr)
        return false;
    p_manage->ErrorCode();
    for (UPersistTreeNode* p_node : m_pPrivate->m_vNodeList)
    {
        UDBStatement* p_stmt = p_manage->CompileStatement(m_pInsertStmtID, sz_sql);
        if (p_stmt == nullptr)
            return false;
        if (!p_session->PrepareStmtForTree(p_stmt, m_pPrivate->m_nTreeUID, p_node, true))
            return false;
        p_stmt->Execute();
        if (p_manage->ErrorCode() != 0)
            return false;
        p_node->SetRowID(static_cast<std::int32_t>(p_manage->LastInsertRowId()));
    }
    if (HasData())
        SetRowData(static_cast<std::int64_t>(m_pPrivate->m_vNodeList.size()));
    return true;
}

bool UPersistTree::SaveTreeNode(UDBSession* p_session, UPersistTreeNode* p_node)
{
    if (p_session == nullptr || p_node == nullptr || m_pFieldDef == nullptr || m_nFieldNum < 1 ||
        p_session->GetDBManage() == nullptr || GetTableName() == nullptr)
        return false;
    UDBManage* p_manage = p_session->GetDBManage();
    const char* sz_sql = CreateInsertSQL();
    if (sz_sql == nullptr)
        return false;
    p_manage->ErrorCode();
    UDBStatement* p_stmt = p_manage->CompileStatement(m_pInsertStmtID, sz_sql);
    if (p_stmt == nullptr)
        return false;
    if (!p_session->PrepareStmtForTree(p_stmt, m_pPrivate->m_nTreeUID, p_node, true))
        return false;
    p_stmt->Execute();
    if (p_manage->ErrorCode() != 0)
        return false;
    p_node->SetRowID(static_cast<std::int32_t>(p_manage->LastInsertRowId()));
    return true;
}

bool UPersistTree::UpdateTreeNode(UDBSession* p_session, UPersistTreeNode* p_node)
{
    if (p_session == nullptr || p_node == nullptr || m_pFieldDef == nullptr || m_nFieldNum < 1 ||
        p_session->GetDBManage() == nullptr || GetTableName() == nullptr)
        return false;
    UDBManage* p_manage = p_session->GetDBManage();
    const std::int32_t n_row_param = m_nFieldNum + 1;
    char sz_condition[32];
    std::snprintf(sz_condition, sizeof(sz_condition), "ROWID=?%d", n_row_param);
    UQueryExpression exp;
    exp.And(UQueryExpression::SqlExp(sz_condition));
    UDMLSQLMaker maker(GetTableName());
    const char* sz_sql = maker.MakeUpdateSQL(*this, &exp);
    if (sz_sql == nullptr || *sz_sql == '\0')
        return false;
    p_manage->ErrorCode();
    UDBStatement* p_stmt = p_manage->CompileStatement(m_pUpdateStmtID, sz_sql);
    if (p_stmt == nullptr)
        return false;
    // The id columns are bound too: parameters the text does not use lie
    // below its highest one and are simply unused.
    if (!p_session->PrepareStmtForTree(p_stmt, m_pPrivate->m_nTreeUID, p_node, true))
        return false;
    p_stmt->BindInt(n_row_param, p_node->GetRowID());
    p_stmt->Execute();
    return p_manage->ErrorCode() == 0;
}

bool UPersistTree::OnUpdate(UDBSession* p_session)
{
    for (UPersistTreeNode* p_node : m_pPrivate->m_vNodeList)
    {
        const bool b_ok = p_node->GetRowID() < 1 ? SaveTreeNode(p_session, p_node) : UpdateTreeNode(p_session, p_node);
        if (!b_ok)
            return false;
    }
    if (HasData())
        SetRowData(static_cast<std::int64_t>(m_pPrivate->m_vNodeList.size()));
    return true;
}

bool UPersistTree::OnDelete(UDBSession* p_session)
{
    if (p_session == nullptr || p_session->GetDBManage() == nullptr || GetTableName() == nullptr)
        return false;
    UDBManage* p_manage = p_session->GetDBManage();
    UQueryExpression exp;
    exp.And(UQueryExpression::SqlExp("ROWID=?1"));
    UDMLSQLMaker maker(GetTableName());
    std::string str_db = GetDBName() != nullptr ? GetDBName() : "";
    if (!str_db.empty() && str_db.back() == '.')
        str_db.pop_back();
    const std::string str_sql = maker.MakeDeleteDataSQL(&exp, str_db.empty() ? nullptr : str_db.c_str());
    p_manage->ErrorCode();
    for (UPersistTreeNode* p_node : m_pPrivate->m_vNodeList)
    {
        UDBStatement* p_stmt = p_manage->CompileStatement(str_sql.c_str(), -1, false);
        if (p_stmt == nullptr)
            return false;
        p_stmt->BindInt(1, p_node->GetRowID());
        p_stmt->Execute();
        if (p_manage->ErrorCode() != 0)
            return false;
        // The row is gone: saving the tree again inserts the node anew.
        p_node->SetRowID(0);
    }
    SetRowData(0);
    return true;
}
