#pragma once

// Translates between the function ids the programs use and the measurement
// package's function ids, and names the result window types the programs
// know. The programs have no presets of their own to convert.

#include "VelmoraPlatformExport.h"

#include "UMeasIdConvertAccessor.h"

#include <cstdint>
#include <map>

class VELMORA_PLATFORM_EXPORT UMeasIdConvertAccessorImp : public UMeasIdConvertAccessor
{
public:
    UMeasIdConvertAccessorImp() = default;
    ~UMeasIdConvertAccessorImp() override;

    void ConvertExternalFuncId2Meas(int32_t& n_id) override;
    void ConvertMeasFuncId2External(int32_t& n_id) override;
    int32_t ConvertMeasWidgetType2External(UResultWindowType e_type) override;
    int32_t ConvertMeasPresetId2External(UMeasPresetObjectId e_id) override;
    void ConvertTouchMeasFuncId2External(UMultiButtonPackageSpec* p_spec) override;
    void ConvertTouchPadSoftKey2External(std::map<int32_t, int32_t>& map_keys) override;
    void ToggleTouchPadSoftKey2Meas(std::map<int32_t, int32_t>& map_keys) override;
    int32_t GetMeasFuncIdMenuStartIndex() override;
    int32_t GetMeasFuncIdMenuEndIndex() override;
};
