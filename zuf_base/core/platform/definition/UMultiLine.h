#pragma once

#include "ULine.h"
#include "UShape.h"
#include "ZufBaseExport.h"

#include <vector>

// Several separate lines drawn as one shape; a dash pattern runs on from one
// line to the next.
class ZUF_BASE_EXPORT UMultiLine : public UShape
{
public:
    UMultiLine() = default;
    UMultiLine(const UMultiLine& other) = default;
    UMultiLine& operator=(const UMultiLine& other);
    ~UMultiLine() override { ReMoveAllLines(); }

    void AddLine(const ULine& line) { m_lines.push_back(line); }
    void ReMoveAllLines() { m_lines.clear(); }
    const std::vector<ULine>& GetLines() const { return m_lines; }

    void ScanConvert() override;

private:
    friend class UMultiLineUnAntialiasScanConvertStrategy;

    std::vector<ULine> m_lines;
};
