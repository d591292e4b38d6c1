#pragma once

#include "GaugeworkExport.h"
#include "UDBMaintenance.h"

#include <cstdint>
#include <string>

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

    // The machine type the version rows of this machine's stores name.
    static std::string MachineType();

    // Creates a new store, upgrades an older one, then checks it for this
    // machine type. A read-only file and a file of a newer data version
    // answer false and are left untouched, as does an older store whose
    // upgrade could not be committed.
    bool InitMeasDB();
    // Deletes every row of the ten tables, in table order.
    void ClearMeasDB();

protected:
    // Upgrades tables and data version together with the qualifier rewrites
    // of every step (see UpdateStoredData); always true, as callers judge
    // the store by the check that follows.
    bool UpdateDataBase(std::int32_t n_from, std::int32_t n_to) override;
    // Runs the qualifier rewrites of every step from `n_from` on, inside the
    // upgrade transaction and before the data version is set: a crash then
    // leaves the old version with the old qualifiers, upgraded again on the
    // next open.
    bool UpdateStoredData(std::int32_t n_from, std::int32_t n_to) override;

private:
    void Initialize();
    // The qualifier rewrite of one step, with the records of the version it
    // leads to; always true.
    bool UpdateMeasData(std::int32_t n_step_from, std::int32_t n_step_to);
};
