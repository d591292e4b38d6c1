#pragma once

#include "ULine.h"
#include "UShapeDiscreteConverter.h"
#include "ZufBaseExport.h"

#include <vector>

// Anti-aliased dots of several separate lines; a dash pattern runs on from
// one line to the next.
class ZUF_BASE_EXPORT UMultiLineDiscreteConverter : public UShapeDiscreteConverter
{
public:
    UMultiLineDiscreteConverter() = default;
    explicit UMultiLineDiscreteConverter(const std::vector<ULine>& lines) : m_vLines(lines) {}
    ~UMultiLineDiscreteConverter() override = default;

    void SetLines(const std::vector<ULine>& lines) { m_vLines = lines; }

protected:
    void ScanConvert() override;

private:
    std::vector<ULine> m_vLines;
};
