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
    // The definitions and presets saved as a preset page saves them: through
    // the preset service when it lends the definitions, else into the
    // definition manager's own copy of the factory file (the package links,
    // the graph, the items' methods, units and custom values, in one
    // transaction). False when nothing was kept: the service failed, or the
    // manager reads no copy of its own (the factory file is never written).
    static bool SaveDefinitions();
    // Everything Save writes but the service's own rows, into the
    // definition manager's own database.
    static bool SaveToDefinitionFile(UDBSession* p_session);
    // The method and unit row of one item, when either was changed.
    static bool UpdatePresetDataMeasItem(UDBSession* p_session, int32_t n_item_id);

private:
    // The package links of custom packages, the graph, and the method, unit
    // and custom value rows of the items that changed.
    static bool SaveGraphRows(UDBSession* p_session);
};
