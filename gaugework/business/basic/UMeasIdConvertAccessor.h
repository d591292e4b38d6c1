#pragma once

#include "GaugeworkExport.h"
#include "UMeasAccessorHolder.h"

#include <cstdint>
#include <map>

class UMultiButtonPackageSpec;
// Kinds owned by the result windows and the preset pages.
// The widgets of the result windows, as the host tells them apart (2 list
// entry and 3 list belong to the value-assignment list).
enum UResultWindowType : int32_t
{
    RESULT_WINDOW_ROW = 0,
    RESULT_WINDOW_PANEL = 1,
};
enum UMeasPresetObjectId : int32_t;  // 0 logo, 1 hospital name, 2 language, ...

// Translates between the measurement package's ids and the hosting
// program's. The defaults answer 0 or leave the value unchanged.
class GAUGEWORK_EXPORT UMeasIdConvertAccessor
{
public:
    UMeasIdConvertAccessor() = default;
    virtual ~UMeasIdConvertAccessor();
    UMeasIdConvertAccessor(const UMeasIdConvertAccessor&) = delete;
    UMeasIdConvertAccessor& operator=(const UMeasIdConvertAccessor&) = delete;

    // The function-id range of the measurement menu.
    virtual int32_t GetMeasFuncIdMenuStartIndex() { return 0; }
    virtual int32_t GetMeasFuncIdMenuEndIndex() { return 0; }
    // Replace a function id in place.
    virtual void ConvertMeasFuncId2External(int32_t&) {}
    virtual void ConvertExternalFuncId2Meas(int32_t&) {}
    virtual void ConvertTouchMeasFuncId2External(UMultiButtonPackageSpec*) {}
    // The same for every function id (value) of a soft-key map.
    virtual void ConvertTouchPadSoftKey2External(std::map<int32_t, int32_t>&) {}
    virtual void ToggleTouchPadSoftKey2Meas(std::map<int32_t, int32_t>&) {}
    virtual bool IsSTEFuncId(int32_t) { return false; }
    virtual int32_t ConvertMeasWidgetType2External(UResultWindowType) { return 0; }
    // The system preset tag of a measurement preset object.
    virtual int32_t ConvertMeasPresetId2External(UMeasPresetObjectId) { return 0; }
};

class GAUGEWORK_EXPORT UMeasIdConvertAccessorMng : public UMeasAccessorHolder<UMeasIdConvertAccessor>
{
public:
    static UMeasIdConvertAccessorMng* Instance();
};
