#pragma once

#include "GaugeworkExport.h"
#include "UReportNode2.h"
#include "UReportNodeList2.h"

#include <cstdint>
#include <string>
#include <vector>

// A group ("table") of a layout with its child nodes. The fields after the
// margins, but for the column count, are never filled by the parser and
// read as zero.
class GAUGEWORK_EXPORT UGroupNode2 : public UReportNode2
{
public:
    static constexpr double s_dDefaultLeftMargin = 2.5;
    static constexpr double s_dDefaultRightMargin = 3.5;

    UGroupNode2() : m_Children(this) {}
    ~UGroupNode2() override;

    std::string GetKindName() const override { return "GroupNode"; }

    UReportNodeList2& GetChildren() { return m_Children; }
    int32_t m_nWidth = 0;
    int32_t m_nBorder = 0;
    // Replaced by the layout's "type", which may be empty.
    std::string m_strType = "normal_group";
    std::string m_strSubType;
    double m_dLeftMargin = s_dDefaultLeftMargin;
    double m_dRightMargin = s_dDefaultRightMargin;
    int64_t m_nFirstExtra = 0;
    std::vector<int32_t> m_vecExtra;
    bool m_bFirstFlag = false;
    bool m_bSecondFlag = false;
    int32_t m_nColumns = 0;
    bool m_bThirdFlag = false;
    int32_t m_nSecondExtra = 0;
    int64_t m_nThirdExtra = 0;

private:
    UReportNodeList2 m_Children;
};
