/*
 * Describes one layout row: its size, type, format and margins, plus a list of child nodes that
 * callers reach and change through a reference.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UReportNode2.h"
#include "UReportNodeList2.h"

#include <cstdint>
#include <string>

// A row ("tr") of a layout with its child nodes.
class GAUGEWORK_EXPORT URowNodeList2 : public UReportNode2
{
public:
    // The child list receives this row's address when it is built.
    URowNodeList2() : m_Children(this) {}
    ~URowNodeList2() override;

    std::string GetKindName() const override { return "NormalRow"; }

    UReportNodeList2& GetChildren() { return m_Children; }
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    std::string m_strType;
    int32_t m_nFormatType = -1;
    int32_t m_nTopMargin = 0;
    int32_t m_nBottomMargin = 0;

private:
    UReportNodeList2 m_Children;
};
