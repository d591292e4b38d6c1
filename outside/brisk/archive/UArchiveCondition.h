#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "UDBValuePair.h"
#include "UQueryExpression.h"

// A WHERE condition of "column equals value" terms joined by AND, in which
// each value is a numbered parameter ("TAG_PatientID=?1") and travels
// beside the text as a value pair to be bound. Column names come from code.
class UArchiveCondition {
public:
    template <class V>
    UArchiveCondition& Equal(const char* column, const V& value)
    {
        m_vParams.push_back(MakePair(column, value));
        m_Expression.And(std::string(column) + "=?" + std::to_string(m_vParams.size()));
        return *this;
    }

    bool IsEmpty() const { return m_vParams.empty(); }
    // Null without terms, so that no WHERE is written.
    UQueryExpression* Expression() { return m_vParams.empty() ? nullptr : &m_Expression; }
    std::vector<UDBValuePair>& Params() { return m_vParams; }

private:
    static UDBValuePair MakePair(const char* column, const std::string& text)
    {
        return UDBValuePair(column, text.c_str());
    }
    static UDBValuePair MakePair(const char* column, const char* text) { return UDBValuePair(column, text); }
    static UDBValuePair MakePair(const char* column, std::int32_t value) { return UDBValuePair(column, value); }
    static UDBValuePair MakePair(const char* column, std::int64_t value) { return UDBValuePair(column, value); }

    UQueryExpression m_Expression;
    std::vector<UDBValuePair> m_vParams;
};
