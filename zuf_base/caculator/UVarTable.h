#pragma once

#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>

enum VALUE_TYPE : int32_t
{
    VALUE_SCALAR = 0,
    VALUE_ARRAY = 1,
    VALUE_UNSET = 2,
};

// The value of one variable: a scalar, or an array of floats owned by the
// variable table (a copy handed out points at the table's storage).
struct ValueItem
{
    int32_t type = VALUE_UNSET;
    uint16_t count = 0; // 1 for a scalar
    uint16_t reserved = 0;
    union
    {
        float fValue;
        float* pValues;
    };
    ValueItem() : pValues(nullptr) {}
};
static_assert(sizeof(ValueItem) == 16);
static_assert(offsetof(ValueItem, type) == 0);
static_assert(offsetof(ValueItem, count) == 4);
static_assert(offsetof(ValueItem, pValues) == 8);

class UVarTablePrivate;

// The named values a formula is evaluated over (at most 20 variables), and
// the process-wide named constants that every table sees.
class ZUF_BASE_EXPORT UVarTable
{
public:
    static constexpr int kMaxVars = 20;
    // An array holds at most this many elements: its count is 16 bits.
    static constexpr int32_t kMaxArrayElements = 0xFFFF;

    UVarTable();
    UVarTable(const UVarTable&) = delete;
    UVarTable& operator=(const UVarTable&) = delete;
    virtual ~UVarTable();

    // A scalar; an array variable of that name is left unchanged (reported).
    void SetVarValue(const char* name, float value);
    // A copy of count elements; a scalar variable of that name, or a count
    // below 0 or above kMaxArrayElements, leaves the table unchanged
    // (reported).
    void SetVarValue(const char* name, int32_t count, const float* values);

    bool GetVarValue(const char* name, ValueItem& item) const;
    bool CheckVar(const char* name) const;
    bool IsArrayVar(const char* name) const;
    int GetVarNum() const;
    bool IsEmpty() const;

    // Constant names keep their first 7 characters.
    static void RegisterConst(const char* name, float value);
    static bool IsRegisteredConst(const char* name);
    // Forgets every constant, so that tests leave the list as they found it.
    static void ResetConstsForTesting();

    // Visits the variables in order of creation: call Next before each Current.
    class ZUF_BASE_EXPORT Iterator
    {
    public:
        explicit Iterator(const UVarTable* p_context);
        bool Next();
        const ValueItem* Current() const;

    private:
        const UVarTable* m_pTable;
        int m_nPos = 0;
    };

private:
    UVarTablePrivate* m_pPrivate;
};
