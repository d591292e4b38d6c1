#include "UMeasDataManager.h"

#include "UDBMeasManage.h"

UMeasDataManager* UMeasDataManager::Instance()
{
    // A function-local static is made once even when several threads ask
    // first at the same time, and its destructor runs at process end.
    static UMeasDataManager s_instance;
    return &s_instance;
}

UMeasDataManager::~UMeasDataManager()
{
    // Deleted through the store interface, whose destructor is virtual.
    UDataBase* p_db = m_pCurMeasDB;
    m_pCurMeasDB = nullptr;
    delete p_db;
}

void UMeasDataManager::RegisterMeasDB(UDBMeasManage* p_db)
{
    if (p_db == m_pCurMeasDB)
        return;
    // The new database is current before the old one goes, so that code run
    // by the old one's destructor never finds a deleted database here.
    UDataBase* p_old = m_pCurMeasDB;
    m_pCurMeasDB = p_db;
    delete p_old;
}
