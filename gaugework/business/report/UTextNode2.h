#pragma once

#include "GaugeworkExport.h"
#include "UReportNode2.h"

#include <cstdint>
#include <string>

// A text cell ("td") of a layout. The second and fourth texts and the
// three trailing numbers are never filled by the parser; only their
// defaults matter.
class GAUGEWORK_EXPORT UTextNode2 : public UReportNode2
{
public:
    UTextNode2() = default;
    ~UTextNode2() override;

    std::string GetKindName() const override { return "TextNode"; }

    std::string m_strValue;
    std::string m_strSecondText;
    std::string m_strType;
    std::string m_strFourthText;
    int32_t m_nWidth = 0;
    int32_t m_nFirstExtra = 1;
    int32_t m_nSecondExtra = 1;
    int32_t m_nThirdExtra = 0;
};
