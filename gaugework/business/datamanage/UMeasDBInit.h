#pragma once

#include "GaugeworkExport.h"
#include "UDBMaintenance.h"

#include <cstdint>

struct UTableDef;

// Version upkeep of a measurement store of the older format: its wide value
// table "HistMeasTable" and its find table "MeasFindTable", each at
// definition version 10000, in a store of data version 10000. The
// converter reads such stores by these same column lists.
class GAUGEWORK_EXPORT UMeasDBInit : public UDBMaintenance
{
public:
    static constexpr std::int32_t s_nTableVersion = 10000;
    static constexpr std::int32_t s_nDataVersion = 10000;

    // The two tables as registered, in column order.
    static const UTableDef* HistMeasTable();
    static const UTableDef* MeasFindTable();

    // Opens (creating when missing) and owns a connection on the file.
    explicit UMeasDBInit(const char* sz_db_file);
    ~UMeasDBInit() override;

    // Creates a new store, brings an older one to data version 10000 or
    // checks a current one for this machine type. A read-only file and a
    // file of a newer data version answer false.
    bool InitMeasDB();
};
