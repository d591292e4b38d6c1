#pragma once

#include "GaugeworkExport.h"

class UDBMeasManage;

// The process-wide holder of the working measurement database of the exam
// in work. Everything that works on the current exam reaches its results
// through Instance()->GetCurMeasDB(). The instance is made on first use
// from any thread; registering is not locked and belongs to the main task.
class GAUGEWORK_EXPORT UMeasDataManager
{
public:
    static UMeasDataManager* Instance();

    // Deletes the registered database.
    virtual ~UMeasDataManager();
    UMeasDataManager(const UMeasDataManager&) = delete;
    UMeasDataManager& operator=(const UMeasDataManager&) = delete;

    // The registered database, or null.
    UDBMeasManage* GetCurMeasDB() const { return m_pCurMeasDB; }
    // Makes the database current and takes it over; the one registered
    // before is deleted unless it is the same object.
    void RegisterMeasDB(UDBMeasManage* p_db);

private:
    UMeasDataManager() = default;

    UDBMeasManage* m_pCurMeasDB = nullptr;
};
