#include "UMultiLine.h"

#include "UException.h"
#include "UPointExport.h"

UMultiLine& UMultiLine::operator=(const UMultiLine& other)
{
    if (this != &other)
    {
        UShape::operator=(other);
        m_lines = other.m_lines;
    }
    return *this;
}

void UMultiLine::ScanConvert()
{
    if (!m_pExport)
    {
        ZUF_ASSERT(m_pExport);
        return;
    }
    for (ULine& line : m_lines)
    {
        line.SetFilter(m_pFilter);
        const bool antialias = line.IsAntialias();
        line.SetAntialias(false);
        m_pExport->Start();
        ULine::Rasterise(line.GetStart().GetX(), line.GetStart().GetY(), line.GetEnd().GetX(), line.GetEnd().GetY(),
                         [this](int16_t x, int16_t y) { Export(x, y); });
        m_pExport->Finish();
        line.SetAntialias(antialias);
    }
}
