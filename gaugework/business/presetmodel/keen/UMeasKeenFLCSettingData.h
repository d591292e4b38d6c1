#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

// The eight options of the automatic follicle measurement, unpacked from the
// host's setting byte. Flag k sits at bit k, except flags 3 (first
// diameter) and 4 (second diameter), which sit at bits 4 and 3.
class GAUGEWORK_EXPORT UMeasKeenFLCSettingData
{
public:
    static constexpr int s_nFlagNum = 8;

    // From the host's byte.
    UMeasKeenFLCSettingData();
    // From the value's low eight bits; -1 asks the host as the default
    // constructor does.
    explicit UMeasKeenFLCSettingData(int32_t n_value);

    // The flags packed again (a flag counts when it is not 0), 0 to 255.
    int32_t GetFinalSettingData() const;

    unsigned char m_aFlag[s_nFlagNum] = {};

private:
    void Init(int32_t n_value);
};
