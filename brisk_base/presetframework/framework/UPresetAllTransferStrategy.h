#pragma once

#include "UPresetTransferStrategy.h"

#include <string>
#include <vector>

struct UTableDef;

// Replaces every row of the destination table by the source's rows, and
// takes over the source's schema version.
class BRISK_BASE_EXPORT UPresetAllTransferStrategy : public UPresetTransferStrategy
{
public:
    bool TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table) override;
    // The same for a bare schema.
    virtual bool TransferDbData(UPresetTransferTool* p_tool, const UTableDef* p_table);
    using UPresetTransferStrategy::TransferDbData;
};

// For the tables the source database holds: replaces the destination rows
// whose key tuple (the table's key-list instruction) the source holds and
// adds the source rows the destination lacks; a table without a key list is
// replaced whole. Takes over the source's schema version.
class BRISK_BASE_EXPORT UPresetKeysTransferStrategy : public UPresetTransferStrategy
{
public:
    bool TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table) override;

protected:
    // The key columns of a key-listed table; false passes the table over.
    virtual bool KeyColumns(const UPresetTableDef* p_table, std::vector<std::string>& vec_keys);
};

// The same, keyed by (probe, exam mode, image parameter id) instead of the
// table's own key list. A key-listed table without those three columns is
// passed over.
class BRISK_BASE_EXPORT UPresetIPKeysTransferStrategy : public UPresetKeysTransferStrategy
{
protected:
    bool KeyColumns(const UPresetTableDef* p_table, std::vector<std::string>& vec_keys) override;
};
