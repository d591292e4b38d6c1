/*
 * Declares a preset accessor whose own state is a list of image regions, written by one setter and
 * read by the result window query. The remaining getters need no preparation and return constants.
 * The remaining setters exist to satisfy the interface, so code that sets a value and reads it
 * back gets the constant, not what it set.
 */
#pragma once

// The measurement presets of the Qt programs, which keep none of their own:
// fixed settings, and the result window kept within the image regions of the
// displayed DICOM frame.

#include "VelmoraPlatformExport.h"

#include "UMeasPresetInfoAccessor.h"
#include "URegionDcmFormat.h"

#include <cstdint>
#include <vector>

// Usable straight after construction: until regions arrive, the result window is the empty
// rectangle. Copying an object copies its region list, so the two then change independently.
class VELMORA_PLATFORM_EXPORT UMeasPresetInfoAccessorImpDefault : public UMeasPresetInfoAccessor
{
public:
    UMeasPresetInfoAccessorImpDefault() = default;
    ~UMeasPresetInfoAccessorImpDefault() override;

    // The regions stay in force until the next call; nothing in this class refreshes or drops them
    // when the displayed frame changes.
    void SetImgRegionInfo(const std::vector<URegionDcmFormat>& vec_regions);
    // The bounding box of all regions; (0, 0, 0, 0) when there is none.
    void GetResultWindowScope(URect& rect) override;

    // From here to GetRestingRulerColor the answers depend neither on the arguments nor on the
    // setters below.
    bool IsCoxitisMeasUsable() override;
    bool IsEddDisplay() override;
    bool IsHistogramUsable() override;
    bool IsProfileMeasUseable() override;
    bool IsSdDisplay() override;
    bool IsShowVelocityABS() override;
    bool IsProcedoRunning() override;
    bool IsContentAndRulerCoherent() override;
    bool IsEllipseCursorDisplay() override;
    bool IsItemUsable(UBaseMeasItemDefEx* p_item) override;
    bool IsLineDisplay() override;
    bool IsOpItemUsable(UBaseMeasOpDef* p_op) override;
    int32_t GetCursorSize() override;
    int32_t GetDefaultAnimalType() override;
    int32_t GetResultWindowBackColorType() override;
    int32_t GetResultWindowDispMethod() override;
    int64_t GetFixOBDAddr() override;
    int32_t GetGACycleForEDD() override;
    uint32_t GetSimulatedCursorColor() override;
    int32_t GetCardiacFunctionMethod() override;
    int32_t GetResidualUrineFormula() override;
    int32_t GetCursorType() override;
    int32_t GetFollicleDiamMethod() override;
    int32_t GetVolFlowMethod() override;
    int32_t GetHRCycle() override;
    int32_t GetTrendGraphLayout() override;
    int32_t GetFollicleVolMethod() override;
    int32_t GetAppRegion(const UGUID& exam_mode) override;
    uint32_t GetActiveResultColor() override;
    uint32_t GetActiveRulerColor() override;
    uint32_t GetRestingResultColor() override;
    uint32_t GetRestingRulerColor() override;

    // Settings the programs do not keep: changing them does nothing.
    void NotifyEndExamOnPresetReturn() override;
    // The value is dropped, so a caller that needs it kept must store it elsewhere.
    void SavePatInfoItem(const UMeasPatItemValue& value) override;
    void SetActiveResultColor(uint32_t n_colour) override;
    void SetActiveRulerColor(uint32_t n_colour) override;
    void SetContentAndRulerCoherent(bool b_coherent) override;
    void SetCursorSize(int32_t n_size) override;
    void SetCursorType(int32_t n_type) override;
    void SetEddDisplay(bool b_display) override;
    void SetEllipseCursorDisplay(bool b_display) override;
    void SetGACycleForEDD(int32_t n_cycle) override;
    void SetLineDisplay(bool b_display) override;
    void SetRestingResultColor(uint32_t n_colour) override;
    void SetRestingRulerColor(uint32_t n_colour) override;
    void SetResultWindowBackColorType(int32_t n_type) override;
    void SetResultWindowDispMethod(int32_t n_method) override;
    void SetSdDisplay(bool b_display) override;
    void SetTrendGraphLayout(int32_t n_layout) override;

private:
    // Held by value, so no pointer to the caller's data remains. Order and duplicates do not
    // matter, as only minima and maxima are taken.
    std::vector<URegionDcmFormat> m_vecRegions;
};
