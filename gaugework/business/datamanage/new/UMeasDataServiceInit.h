#pragma once

#include "GaugeworkExport.h"
#include "UDBMaintenance.h"

#include <cstdint>

class UDBSession;

// Version upkeep of a measurement store: registers its ten tables, creates
// a new store and checks an existing one against this release and machine.
class GAUGEWORK_EXPORT UMeasDataServiceInit : public UDBMaintenance
{
public:
    static constexpr std::int32_t s_nFileType = 21;
    static constexpr const char* s_szFileStrType = ".PID";

    // Opens (creating when missing) and owns a connection on the file.
    explicit UMeasDataServiceInit(const char* sz_db_file);
    // Works on the caller's connection.
    explicit UMeasDataServiceInit(UDBSession* p_session);

    // Creates a new store, or checks an existing one of the current data
    // version for this machine type. A read-only file, a file of a newer
    // data version and an older store answer false and are left untouched:
    // an older store is only brought forward together with the rewrite of
    // its stored qualifiers, which this release cannot do yet.
    bool InitMeasDB();
    // Deletes every row of the ten tables, in table order.
    void ClearMeasDB();

private:
    void Initialize();
};
