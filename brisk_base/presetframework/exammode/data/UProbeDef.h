/*
 * Holds a probe's index, caption and default exam mode in memory. The index alone identifies a
 * probe: both comparisons use it, so std::find can search a list by probe or by number.
 */
#pragma once

#include "BriskBaseExport.h"
#include "UGUID.h"

#include <cstdint>
#include <string>

// A probe, known by its index in the system (negative: no probe). Its
// caption is shown as it is, never translated.
class BRISK_BASE_EXPORT UProbeDef
{
public:
    UProbeDef();
    UProbeDef(const UProbeDef& other);
    UProbeDef(std::int32_t n_index, const std::string& str_caption);
    UProbeDef& operator=(const UProbeDef& other);
    virtual ~UProbeDef();

    virtual bool IsValid() const { return m_nIndex >= 0; }

    std::int32_t GetIndex() const { return m_nIndex; }
    void SetIndex(std::int32_t n_index) { m_nIndex = n_index; }
    std::string GetCaption() const { return m_strCaption; }
    void SetCaption(const std::string& str_caption) { m_strCaption = str_caption; }
    UGUID GetDefaultExamMode() const { return m_DefaultExamMode; }
    void SetDefaultExamMode(const UGUID& guid) { m_DefaultExamMode = guid; }

    bool operator==(const UProbeDef& other) const { return m_nIndex == other.m_nIndex; }
    bool operator==(std::int32_t n_index) const { return m_nIndex == n_index; }

private:
    void Copy(const UProbeDef& other);

    // Index 0 passes IsValid, so an object meant as no probe needs a negative index set.
    std::int32_t m_nIndex = 0;
    std::string m_strCaption;
    // Null until set or copied; no constructor takes it as an argument.
    UGUID m_DefaultExamMode;
};
