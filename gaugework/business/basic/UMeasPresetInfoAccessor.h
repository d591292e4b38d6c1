#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UMeasAccessorHolder.h"
#include "UMeasPresetRecords.h"
#include "USDType.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class UBaseMeasItemDefEx;
class UBaseMeasOpDef;
class UMeasPatItemValue;
class UMeasPresetInfoProxy;
class URect;

// What the measurement package asks of the hosting program's presets. A
// program derives from it and overrides what it keeps; every operation has
// a default here: getters answer the fixed value named beside them, setters
// and notifications do nothing, and nothing is stored.
class GAUGEWORK_EXPORT UMeasPresetInfoAccessor
{
public:
    UMeasPresetInfoAccessor() = default;
    virtual ~UMeasPresetInfoAccessor();
    UMeasPresetInfoAccessor(const UMeasPresetInfoAccessor&) = delete;
    UMeasPresetInfoAccessor& operator=(const UMeasPresetInfoAccessor&) = delete;

    // Rulers and results: colours are 0xRRGGBB (0 by default).
    virtual uint32_t GetRestingRulerColor() { return 0; }
    virtual void SetRestingRulerColor(uint32_t) {}
    virtual uint32_t GetActiveRulerColor() { return 0; }
    virtual void SetActiveRulerColor(uint32_t) {}
    virtual uint32_t GetRestingResultColor() { return 0; }
    virtual void SetRestingResultColor(uint32_t) {}
    virtual uint32_t GetActiveResultColor() { return 0; }
    virtual void SetActiveResultColor(uint32_t) {}
    virtual uint32_t GetSimulatedCursorColor() { return 0; }
    virtual int32_t GetCursorSize() { return 0; }
    virtual void SetCursorSize(int32_t) {}
    virtual int32_t GetCursorType() { return 0; }
    virtual void SetCursorType(int32_t) {}
    virtual bool IsLineDisplay() { return false; }
    virtual void SetLineDisplay(bool) {}
    virtual bool IsEllipseCursorDisplay() { return false; }
    virtual void SetEllipseCursorDisplay(bool) {}
    // Whether results are cleared with their caliper (true by default).
    virtual bool IsContentAndRulerCoherent() { return true; }
    virtual void SetContentAndRulerCoherent(bool) {}

    // The result window.
    virtual int32_t GetResultWindowDispMethod() { return 0; }
    virtual void SetResultWindowDispMethod(int32_t) {}
    virtual int32_t GetResultWindowBackColorType() { return 0; }
    virtual void SetResultWindowBackColorType(int32_t) {}
    // Fill and store the position of the record's image mode; the defaults
    // leave the record and the preset as they are.
    virtual void GetResultWindowPosition(UResultWindowPos&) {}
    virtual void SetResultWindowPosition(UResultWindowPos&) {}
    // May replace the rectangle a result window may be dragged in.
    virtual void GetResultWindowScope(URect&) {}
    virtual uint32_t GetRstWinActiveColor() { return 0; }
    virtual void SetRstWinActiveColor(uint32_t) {}
    virtual uint32_t GetRstWinInactiveColor() { return 0; }
    virtual void SetRstWinInactiveColor(uint32_t) {}
    virtual int32_t GetRstWinFontSizeConfig() { return 0; } // 0 to 4
    virtual void SetRstWinFontSizeConfig(int32_t) {}
    virtual int32_t GetRstWinAscFontSize() { return 0; }
    virtual void SetRstWinAscFontSize(int32_t) {}
    virtual int32_t GetRstWinExtFontSize() { return 0; }
    virtual void SetRstWinExtFontSize(int32_t) {}
    virtual int32_t GetRstWinRulerMarkerSize() { return 0; }
    virtual void SetRstWinRulerMarkerSize(int32_t) {}
    virtual int32_t GetRstWinRowHeight() { return 0; }
    virtual void SetRstWinRowHeight(int32_t) {}
    // The object the accessor may read the result-window values from (null
    // withdraws it).
    virtual void SetSavePresetInfoProxy(UMeasPresetInfoProxy*) {}
    virtual bool IsMiniRptDisplay() { return false; }
    virtual int32_t GetTrendGraphLayout() { return 0; }
    virtual void SetTrendGraphLayout(int32_t) {}

    // Velocities (and values of unit category 19000) shown without sign.
    virtual bool IsShowVelocityABS() { return false; }
    // How many results an item keeps (at most 200).
    virtual int16_t GetMeasValueSavedMaxTimes() { return 6; }
    virtual int32_t GetHRCycle() { return 0; }
    virtual int32_t GetVolFlowMethod() { return 0; }
    virtual int32_t GetCardiacFunctionMethod() { return 0; }
    virtual int32_t GetResidualUrineFormula() { return 0; }
    virtual int32_t GetFollicleVolMethod() { return 0; }
    virtual int32_t GetFollicleDiamMethod() { return 0; }
    virtual int32_t GetDefaultAnimalType() { return 0; }
    // The preset positions of a vessel ratio's numerator and denominator;
    // the default leaves both.
    virtual void GetVasRatioRefItemCond(int32_t, int32_t&, int32_t&) {}
    // The stored CPP region size of an operation in mm; the default leaves
    // both (a free-size region).
    virtual void GetCPPROISize(int32_t, int16_t&, int16_t&) {}
    virtual void SetCPPROISize(int32_t, int16_t, int16_t) {}
    virtual bool IsCoxitisMeasUsable() { return false; }
    virtual bool IsHistogramUsable() { return false; }
    virtual bool IsProfileMeasUseable() { return false; }
    virtual bool IsItemUsable(UBaseMeasItemDefEx*) { return true; }
    virtual bool IsOpItemUsable(UBaseMeasOpDef*) { return true; }
    virtual bool IsProcedoRunning() { return false; }

    // Obstetrics.
    virtual bool IsSdDisplay() { return false; }
    virtual void SetSdDisplay(bool) {}
    virtual bool IsEddDisplay() { return false; }
    virtual void SetEddDisplay(bool) {}
    // The gestation cycle in days for the EDD (280 or 287 from a host's
    // preset; 0 here: none).
    virtual int32_t GetGACycleForEDD() { return 0; }
    virtual void SetGACycleForEDD(int32_t) {}
    virtual int32_t GetGACycle() { return 0; }
    virtual void SetGACycle(int32_t) {}
    // Handles of the host's built-in OB table blocks (single and multiple
    // SD); 0 when the host has none.
    virtual int64_t GetFixOBDAddr() { return 0; }
    virtual int64_t GetFixOBDSDAddr() { return 0; }
    // Fills the maps from author id to SD type of the gestational-age and
    // growth tables; the default adds nothing.
    virtual void GetObTableSDPresets(std::map<std::string, USDType>&, std::map<std::string, USDType>&) {}
    virtual void NotifyEndExamOnPresetReturn() {}

    // The application region (MEAS_PACK_TYPE) of an exam mode.
    virtual int32_t GetAppRegion(const UGUID&) { return 0; }
    // Told that measurement parameters changed.
    virtual void NotifyMeasParamChanged() {}
    virtual void SavePatInfoItem(const UMeasPatItemValue&) {}
    virtual void SaveExamData() {}
    // While true, shut-down requests are ignored.
    virtual void SetIgnoreShutDown(bool) {}

    // Automatic measurements: the Keen VTI switch mask (bits 0 to 11), the
    // Keen FLC setting byte (bit 0 automatic detection) and the Keen PF
    // switches of the rest (true) or Valsalva frame (all on by default).
    virtual int32_t GetKeenVTIParam() { return 0; }
    virtual void SetKeenVTIParam(int32_t) {}
    virtual int32_t GetKeenFLCSettingData() { return 0; }
    virtual void SetKeenFLCSettingData(int32_t) {}
    virtual UKeenPFMeasParamData GetKeenPFMeasParamData(bool) { return UKeenPFMeasParamData(); }
    virtual void SetKeenPFMeasParamData(const UKeenPFMeasParamData&, bool) {}
    // The VTI cine diameter and the stored VTI trend rows.
    virtual float GetDiamValue() { return 0.0f; }
    virtual void GetVTIGraphData(std::vector<UVTIGraphData>&) {}
    // Two texts of at most `n_size` characters for a stored measurement's
    // date and time; the default writes nothing.
    virtual void ConstructDataTimeStrForVTIGraph(char*, char*, int32_t /*n_size*/, int32_t /*date*/,
                                                 int32_t /*time*/)
    {
    }
    // The body surface area of the patient of a measurement file.
    virtual float GetPatientBSA(const std::string&) { return 0.0f; }
};

class GAUGEWORK_EXPORT UMeasPresetInfoAccessorMng : public UMeasAccessorHolder<UMeasPresetInfoAccessor>
{
public:
    static UMeasPresetInfoAccessorMng* Instance();
};
