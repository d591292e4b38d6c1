#pragma once

#include "GaugeworkExport.h"
#include "UPresetDataSaver.h"

#include <cstdint>

class UDBSession;

// Writes the measurement presets that live in the definition graph (the
// packages of each exam mode, the graph itself, the method and unit chosen
// per item, the items' custom values) inside the preset framework's
// transaction, together with the rows the service queued. The IMTAngle rows
// are never touched: nothing here holds them.
class GAUGEWORK_EXPORT UMeasPresetDataSaver : public UPresetDataSaver
{
public:
    UMeasPresetDataSaver() = default;
    ~UMeasPresetDataSaver() override;

    // False at the first failed step; after it nothing more is written, and
    // the framework rolls the transaction back. A table that cannot be
    // emptied fails the save at once, so no row is ever inserted beside the
    // rows it still holds.
    bool Save(UDBSession* p_session) override;
    // The method and unit row of one item, when either was changed.
    static bool UpdatePresetDataMeasItem(UDBSession* p_session, int32_t n_item_id);
};
