#include "UDBPropertyExp.h"

#include "DBSqlText.h"
#include "UException.h"
#include "UQueryExpression.h"
#include "UString.h"

#include <cstring>
#include <string>

namespace
{
// One piece of the clause and the condition text reported when it would not
// fit.
struct Piece
{
    const char* text;
    const char* condition;
};

// Appends a unit of pieces that only make sense together (a keyword and its
// first item, a separator and its item) to `sql`, or nothing at all: when a
// piece would bring the text to the limit, its condition is reported and
// `full` is set, so the clause ends with the last whole unit.
bool AppendUnit(char* sql, bool& full, std::initializer_list<Piece> pieces)
{
    if (full)
        return false;
    std::size_t len = std::strlen(sql);
    for (const Piece& p : pieces)
    {
        const std::size_t n = std::strlen(p.text);
        if (static_cast<int>(n + len) >= UDBPropertyExp::sMINSQLLENGTH)
        {
            UException::Assert(p.condition, "the clause would not fit", __FILE__, __LINE__);
            full = true;
            return false;
        }
        len += n;
    }
    for (const Piece& p : pieces)
        std::strcat(sql, p.text);
    return true;
}

const char* const kGroupBy = "int(strlen(\" GROUP BY \") + strlen(m_strSQL)) < (sMINSQLLENGTH)";
const char* const kComma = "int(strlen(\",\") + strlen(m_strSQL)) < (sMINSQLLENGTH)";
const char* const kGroupName = "int(strlen(m_pGroupByList[i]) + strlen(m_strSQL)) < (sMINSQLLENGTH)";
const char* const kHaving = "int(strlen(\" HAVING \") + strlen(m_strSQL)) < (sMINSQLLENGTH)";
const char* const kHavingText = "int(strlen(m_pHavingExp->ToString()) + strlen(m_strSQL)) < (sMINSQLLENGTH)";
const char* const kOrderBy = "int(strlen(\" ORDER BY \") + strlen(m_strSQL)) < (sMINSQLLENGTH)";
const char* const kOrderName = "int(strlen(m_OrderField[i].szFiledName) + strlen(m_strSQL)) < (sMINSQLLENGTH)";
const char* const kAsc = "int(strlen(\" ASC\") + strlen(m_strSQL)) < (sMINSQLLENGTH)";
const char* const kDesc = "int(strlen(\" DESC\") + strlen(m_strSQL)) < (sMINSQLLENGTH)";
const char* const kCollate = "int(strlen(\" COLLATE \") + strlen(m_strSQL)) < (sMINSQLLENGTH)";
const char* const kFuncName = "int(strlen(m_OrderField[i].szFuncName) + strlen(m_strSQL)) < (sMINSQLLENGTH)";
const char* const kLimit = "int(strlen(\" LIMIT \") + strlen(m_strSQL)) < (sMINSQLLENGTH)";
const char* const kOffset = "int(strlen(\" OFFSET \") + strlen(m_strSQL)) < (sMINSQLLENGTH)";
const char* const kNumber = "int(strlen(str_int) + strlen(m_strSQL)) < (sMINSQLLENGTH)";
} // namespace

UDBPropertyExp::UDBPropertyExp(std::int32_t nNum)
    : m_nNum(nNum), m_OrderField(nullptr), m_pHavingExp(nullptr), m_pGroupByList(nullptr), m_nMaxResults(0),
      m_nOffSetResult(0)
{
    m_strSQL[0] = '\0';
    if (m_nNum <= 0)
    {
        ZUF_ASSERT(m_nNum > 0);
        m_nNum = 0;
        return;
    }
    m_OrderField = new OrderSlot[static_cast<std::size_t>(m_nNum)];
    m_pGroupByList = new const char*[static_cast<std::size_t>(m_nNum)]();
}

UDBPropertyExp::~UDBPropertyExp()
{
    delete[] m_OrderField;
    delete[] m_pGroupByList;
}

void UDBPropertyExp::SetOrder(const char* field, const char* collation, std::int32_t type)
{
    if (!CheckSQLName(field, __FILE__, __LINE__) || !CheckSQLName(collation, __FILE__, __LINE__))
        return;
    if (type == 2 && field != nullptr && collation == nullptr)
    {
        ZUF_ASSERT_MSG(collation, "a collation order needs the collation's name");
        return;
    }
    bool b_find = false;
    for (std::int32_t i = 0; i < m_nNum && !b_find; ++i)
    {
        if (m_OrderField[i].szFiledName == nullptr)
        {
            m_OrderField[i].szFiledName = field;
            m_OrderField[i].szFuncName = collation;
            m_OrderField[i].nOrderType = type;
            b_find = true;
        }
    }
    ZUF_ASSERT_MSG(b_find, "no free order slot");
}

void UDBPropertyExp::SetAscOrder(const char* field)
{
    SetOrder(field, nullptr, 0);
}
void UDBPropertyExp::SetAscOrder(const UString& field)
{
    SetOrder(field.CStr(), nullptr, 0);
}
void UDBPropertyExp::SetDescOrder(const char* field)
{
    SetOrder(field, nullptr, 1);
}
void UDBPropertyExp::SetDescOrder(const UString& field)
{
    SetOrder(field.CStr(), nullptr, 1);
}
void UDBPropertyExp::SetCustFuncOrder(const char* field, const char* collation)
{
    SetOrder(field, collation, 2);
}
void UDBPropertyExp::SetCustFuncOrder(const UString& field, const UString& collation)
{
    SetOrder(field.CStr(), collation.CStr(), 2);
}

void UDBPropertyExp::SetGroupProp(const char* field)
{
    if (!CheckSQLName(field, __FILE__, __LINE__))
        return;
    bool b_find = false;
    for (std::int32_t i = 0; i < m_nNum && !b_find; ++i)
    {
        if (m_pGroupByList[i] == nullptr)
        {
            m_pGroupByList[i] = field;
            b_find = true;
        }
    }
    ZUF_ASSERT_MSG(b_find, "no free group slot");
}

void UDBPropertyExp::SetGroupProp(const UString& field)
{
    SetGroupProp(field.CStr());
}

bool UDBPropertyExp::IsOrderBy(const char* field) const
{
    if (field == nullptr)
        return false;
    for (std::int32_t i = 0; i < m_nNum; ++i)
        if (m_OrderField[i].szFiledName != nullptr && std::strcmp(m_OrderField[i].szFiledName, field) == 0)
            return true;
    return false;
}

bool UDBPropertyExp::IsOrderBy(const UString& field) const
{
    return IsOrderBy(field.CStr());
}

void UDBPropertyExp::SetHavingProp(UQueryExpression* p_exp)
{
    m_pHavingExp = p_exp;
}
void UDBPropertyExp::SetMaxResults(std::int32_t n)
{
    m_nMaxResults = n;
}
void UDBPropertyExp::SetOffSetResult(std::int32_t n)
{
    m_nOffSetResult = n;
}

const char* UDBPropertyExp::ToString()
{
    m_strSQL[0] = '\0';
    bool full = false;

    // A name held by pointer may have changed since it was set (a UString's
    // characters, a buffer), so it is checked again as it reads now.
    bool first = true;
    for (std::int32_t i = 0; i < m_nNum && m_pGroupByList[i] != nullptr; ++i)
    {
        const char* name = m_pGroupByList[i];
        if (!CheckSQLName(name, __FILE__, __LINE__))
            continue;
        if (first)
            first = !AppendUnit(m_strSQL, full, {{" GROUP BY ", kGroupBy}, {name, kGroupName}});
        else
            AppendUnit(m_strSQL, full, {{",", kComma}, {name, kGroupName}});
    }

    if (m_pHavingExp != nullptr)
    {
        const std::string having = m_pHavingExp->ToString();
        AppendUnit(m_strSQL, full, {{" HAVING ", kHaving}, {having.c_str(), kHavingText}});
    }

    first = true;
    for (std::int32_t i = 0; i < m_nNum && m_OrderField[i].szFiledName != nullptr; ++i)
    {
        const OrderSlot& slot = m_OrderField[i];
        if (!CheckSQLName(slot.szFiledName, __FILE__, __LINE__) || !CheckSQLName(slot.szFuncName, __FILE__, __LINE__))
            continue;
        Piece lead = first ? Piece{" ORDER BY ", kOrderBy} : Piece{",", kComma};
        bool added;
        switch (slot.nOrderType)
        {
        case 0: added = AppendUnit(m_strSQL, full, {lead, {slot.szFiledName, kOrderName}, {" ASC", kAsc}}); break;
        case 1: added = AppendUnit(m_strSQL, full, {lead, {slot.szFiledName, kOrderName}, {" DESC", kDesc}}); break;
        default:
            added = AppendUnit(
                m_strSQL, full,
                {lead, {slot.szFiledName, kOrderName}, {" COLLATE ", kCollate}, {slot.szFuncName, kFuncName}});
            break;
        }
        if (added)
            first = false;
    }

    if (m_nMaxResults > 0)
    {
        const std::string str_int = std::to_string(m_nMaxResults);
        AppendUnit(m_strSQL, full, {{" LIMIT ", kLimit}, {str_int.c_str(), kNumber}});
    }
    if (m_nOffSetResult > 0)
    {
        const std::string str_int = std::to_string(m_nOffSetResult);
        AppendUnit(m_strSQL, full, {{" OFFSET ", kOffset}, {str_int.c_str(), kNumber}});
    }
    return m_strSQL;
}
