#pragma once

// What the host's preset accessor may read back from the result view: the
// result-window values in force, previews included.

#include "GaugeworkExport.h"

#include <cstdint>

class GAUGEWORK_EXPORT UMeasPresetInfoProxy
{
public:
    virtual ~UMeasPresetInfoProxy() = default;
    virtual uint32_t GetRstWinActiveColor() = 0;
    virtual uint32_t GetRstWinInactiveColor() = 0;
    // Each writes the value and answers whether it is above 0.
    virtual bool GetRstWinAscFontSize(int32_t& n_size) = 0;
    virtual bool GetRstWinExtFontSize(int32_t& n_size) = 0;
    virtual bool GetRstWinRulerMarkerSize(int32_t& n_size) = 0;
    virtual bool GetRstWinRowHeight(int32_t& n_height) = 0;
    virtual int32_t GetRstWinFontSizeConfig() = 0;

protected:
    UMeasPresetInfoProxy() = default;
    UMeasPresetInfoProxy(const UMeasPresetInfoProxy&) = default;
    UMeasPresetInfoProxy& operator=(const UMeasPresetInfoProxy&) = default;
};
