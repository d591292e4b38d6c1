#pragma once

#include <cstdint>
#include <cstring>

// Translation between the columns of a small constant table of formula
// names: the first row (in table order) whose `from` column equals the text
// exactly gives its `to` column. Rows the caller's filter refuses are
// passed over. A null text matches nothing.
template <class Row, class Visible>
const char* TranslateFormulaName(const Row* rows, int32_t n_rows, const char* Row::*from, const char* Row::*to,
                                 const char* sz_text, Visible is_visible)
{
    if (sz_text == nullptr)
        return nullptr;
    for (int32_t i = 0; i < n_rows; ++i)
    {
        if (is_visible(i) && std::strcmp(rows[i].*from, sz_text) == 0)
            return rows[i].*to;
    }
    return nullptr;
}

template <class Row>
const char* TranslateFormulaName(const Row* rows, int32_t n_rows, const char* Row::*from, const char* Row::*to,
                                 const char* sz_text)
{
    return TranslateFormulaName(rows, n_rows, from, to, sz_text, [](int32_t) { return true; });
}

// A row of the corrected-circumference formula tables: id, name and the
// author the formula is known by.
struct UOBAuthorFormulaName
{
    const char* szId;
    const char* szName;
    const char* szAuthor;
};

// The four translations of such a table, shared by the head and the
// abdominal tables.
struct UOBAuthorFormulaTranslator
{
    const UOBAuthorFormulaName* pRows;
    int32_t nRows;

    const char* ParamName(const char* sz_name) const
    {
        return TranslateFormulaName(pRows, nRows, &UOBAuthorFormulaName::szName, &UOBAuthorFormulaName::szAuthor,
                                    sz_name);
    }
    const char* NameOfAuthor(const char* sz_author) const
    {
        return TranslateFormulaName(pRows, nRows, &UOBAuthorFormulaName::szAuthor, &UOBAuthorFormulaName::szName,
                                    sz_author);
    }
    const char* NameById(const char* sz_id) const
    {
        return TranslateFormulaName(pRows, nRows, &UOBAuthorFormulaName::szId, &UOBAuthorFormulaName::szName, sz_id);
    }
    const char* IdByName(const char* sz_name) const
    {
        return TranslateFormulaName(pRows, nRows, &UOBAuthorFormulaName::szName, &UOBAuthorFormulaName::szId, sz_name);
    }
};
