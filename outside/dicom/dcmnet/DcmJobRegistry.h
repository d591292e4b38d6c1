#pragma once

#include "IDcmTransactionCtrl.h"
#include "IDcmTransactionQuery.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

class DcmStorageJob;

// The library's transactions: the transaction control and query of the
// interface factory, and what the jobs ask of one another (the running
// storage provider, the general jobs to tell of an accepted connection).
class DcmJobRegistry : public IDcmTransactionCtrl, public IDcmTransactionQuery
{
public:
    static DcmJobRegistry& Instance();

    bool CreateTransaction(DcmFrmDataStruct::DcmID& id) override;
    bool ConfigTransaction(const DcmFrmDataStruct::DcmID& id, const DcmFrmDataStruct::DcmLocalConfig& config) override;
    bool StartTransaction(const DcmFrmDataStruct::DcmID& id) override;
    bool EndTransaction(const DcmFrmDataStruct::DcmID& id) override;
    bool RegisterNotify(const DcmFrmDataStruct::DcmID& id, DcmFrmDataStruct::DcmInfoNotify* notify,
                        int interest) override;

    // The storage provider that runs, or null.
    std::shared_ptr<DcmStorageJob> RunningStorage();
    // Tells every running general job of a connection just accepted.
    void TellAccepted();
    // Transactions created and not yet ended.
    size_t GetTransactionCount();

private:
    struct Entry;

    DcmJobRegistry();
    ~DcmJobRegistry() override;

    std::mutex m_Lock;
    std::map<uint64_t, std::shared_ptr<Entry>> m_Entries;
    uint64_t m_nNextID = 1;
};
