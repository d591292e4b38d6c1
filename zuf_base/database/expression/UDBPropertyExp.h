#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UQueryExpression;
class UString;

// The part of a SELECT that follows the WHERE condition: GROUP BY, HAVING,
// ORDER BY, LIMIT and OFFSET, written by ToString with a leading blank.
//
// Names are held as pointers, never copied: the caller's text (a literal, a
// buffer or a UString's characters) must stay alive and unchanged until the
// last ToString. Names holding a quote, a semicolon or a comment marker are
// refused. The clause is kept below 255 characters; a piece that would not
// fit is reported and the clause ends before it.
class ZUF_BASE_EXPORT UDBPropertyExp
{
public:
    static constexpr int sMINSQLLENGTH = 255;

    explicit UDBPropertyExp(std::int32_t nNum = 5);
    virtual ~UDBPropertyExp();

    UDBPropertyExp(const UDBPropertyExp&) = delete;
    UDBPropertyExp& operator=(const UDBPropertyExp&) = delete;

    void SetAscOrder(const char* field);
    void SetAscOrder(const UString& field);
    void SetDescOrder(const char* field);
    void SetDescOrder(const UString& field);
    // Ordered with the named collation.
    void SetCustFuncOrder(const char* field, const char* collation);
    void SetCustFuncOrder(const UString& field, const UString& collation);
    void SetGroupProp(const char* field);
    void SetGroupProp(const UString& field);

    // True when an order slot holds exactly this name.
    bool IsOrderBy(const char* field) const;
    bool IsOrderBy(const UString& field) const;

    // The clause text, valid until the next ToString or the destruction.
    const char* ToString();

private:
    // Lets tests reach the private setters of HAVING, LIMIT and OFFSET.
    friend struct UDBPropertyExpTestAccess;

    struct OrderSlot
    {
        const char* szFiledName = nullptr;
        const char* szFuncName = nullptr;
        std::int32_t nOrderType = 0; // 0 ASC, 1 DESC, 2 COLLATE szFuncName
    };

    void SetOrder(const char* field, const char* collation, std::int32_t type);
    void SetHavingProp(UQueryExpression* p_exp);
    void SetMaxResults(std::int32_t n);
    void SetOffSetResult(std::int32_t n);

    char m_strSQL[256];
    std::int32_t m_nNum;
    OrderSlot* m_OrderField;
    UQueryExpression* m_pHavingExp;
    const char** m_pGroupByList;
    std::int32_t m_nMaxResults;
    std::int32_t m_nOffSetResult;
};
