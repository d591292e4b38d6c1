#pragma once

#include "GaugeworkExport.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <string>

class UCustomObTable;
class UFile;
class UObTable;

// Writes the gestational-age or the growth tables of a user's table bundle
// into an OB table file, one block per SD type in SD type order. Shows
// nothing; holds no state.
class GAUGEWORK_EXPORT UOBTableExporter
{
public:
    static UOBTableExporter* GetInstance();

    // The file is replaced as a whole, so that a failed export leaves what
    // was there. False when the bundle is null, when its author name holds a
    // comma (the file could not be read back) or when the file cannot be
    // made; true also when the bundle has no table of the kind (the file is
    // then empty).
    bool ExportCustomObTable(const UCustomObTable* p_table, const char* sz_path, bool b_ga);

    // "None" for a value that is not an SD type; the empty text for a unit
    // without a label.
    static const char* GetSDTypeString(int32_t n_sd_type);
    static const char* GetUnitTypeString(UnitType e_unit);

private:
    UOBTableExporter() = default;
    bool ExportGATable(UFile& file, const UCustomObTable& table);
    bool ExportFGTable(UFile& file, const UCustomObTable& table);
    bool ExportTables(UFile& file, const UCustomObTable& table, bool b_ga);
    // Lines 1 to 5 of a block.
    bool WriteBlockHead(UFile& file, const UCustomObTable& bundle, const UObTable& table, bool b_ga);
};
