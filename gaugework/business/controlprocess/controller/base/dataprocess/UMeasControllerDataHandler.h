#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

struct UResultDataItem;
struct UUnivMeasData;

enum UMeasControllerDataHandlerType : int32_t
{
    MEAS_DATA_HANDLER_PLAIN = 0,
    MEAS_DATA_HANDLER_OB = 1,
    MEAS_DATA_HANDLER_HIP = 2,
};

// Completes the universal records a measurement controller produces before
// they are saved and shown. This plain handler adds nothing; the obstetric
// and hip handlers derive from it. A controller owns at most one handler.
class GAUGEWORK_EXPORT UMeasControllerDataHandler
{
public:
    UMeasControllerDataHandler();
    UMeasControllerDataHandler(const UMeasControllerDataHandler& other) = default;
    UMeasControllerDataHandler& operator=(const UMeasControllerDataHandler& other) = default;
    virtual ~UMeasControllerDataHandler();

    // Completes one record.
    virtual void HandleMeasData(UUnivMeasData& data);
    // Recomputes the growth percentile entry of a record from f_value.
    virtual void CalcPercent(UUnivMeasData& data, float f_value);
    virtual UMeasControllerDataHandlerType GetType() const;

protected:
    explicit UMeasControllerDataHandler(UMeasControllerDataHandlerType type);

    // The number of an entry as a float: float entries as they are, integer
    // entries (value types 1 and 7) converted, anything else 0.
    static float GetEntryValue(const UResultDataItem& entry);

private:
    UMeasControllerDataHandlerType m_eType;
};
