#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>

// A node of a parsed patient-information header layout. The kind name
// tells the classes apart: "NormalNode" here, "NormalRow", "TextNode" and
// "GroupNode" for the rows, texts and groups.
class GAUGEWORK_EXPORT UReportNode2
{
public:
    UReportNode2() = default;
    UReportNode2(const UReportNode2&) = delete;
    UReportNode2& operator=(const UReportNode2&) = delete;
    virtual ~UReportNode2();

    virtual std::string GetKindName() const { return "NormalNode"; }
    // The layout's "cond_type"; -1 when not given.
    virtual int32_t GetCondType() const { return m_nCondType; }
    virtual void SetCondType(int32_t n_type) { m_nCondType = n_type; }

private:
    int32_t m_nCondType = -1;
};
