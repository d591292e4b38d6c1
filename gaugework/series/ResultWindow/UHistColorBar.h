#pragma once

// The colour scale of an elastography image under its histogram: the
// colour table holds rows of levels; levels run from left to right and rows
// from top to bottom.

#include "GaugeworkExport.h"
#include "URectView.h"

#include <cstdint>

class GAUGEWORK_EXPORT UHistColorBar : public URectView
{
public:
    static constexpr int s_nSpectrumSize = 256;

    UHistColorBar(UObject* p_parent, int x, int y, int w, int h);
    ~UHistColorBar() override;

    const char* GetClassName() const override { return "UHistColorBar"; }
    void Paint(UPainter* p_painter) override;
    // Copies at most the buffer's size of colours; no colours make the bar
    // white.
    void SetSpectrum(const uint32_t* p_colours, int n_length);
    void SetRowCount(int n_rows) { m_nRowCount = n_rows; }
    void SetLevelPerDimension(int n_levels) { mLevelPerDimension = n_levels; }
    int GetRowCount() const { return m_nRowCount; }
    int GetLevelPerDimension() const { return mLevelPerDimension; }
    const uint32_t* Spectrum() const { return m_pSpectrum; }

private:
    int m_nRowCount = 0;
    int mLevelPerDimension = 0;
    int mSpectrumBufferSize = s_nSpectrumSize;
    uint32_t* m_pSpectrum;
};
