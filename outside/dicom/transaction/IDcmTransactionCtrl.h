#pragma once

#include "DicomExport.h"

namespace DcmFrmDataStruct
{
class DcmID;
struct DcmLocalConfig;
} // namespace DcmFrmDataStruct

// Creates, configures, starts and ends the library's transactions. Each
// transaction runs one job (DcmLocalConfig::nJobKind):
// - 1, the general job: told of every connection the network monitor accepts;
// - 3, the storage provider: owns its landing folder; only one runs at a time;
// - 21, one association on an accepted socket, served on a thread of its own.
// Every call answers false for an id it does not know.
class DICOM_EXPORT IDcmTransactionCtrl
{
public:
    virtual ~IDcmTransactionCtrl();

    // A new transaction, not yet configured; its id goes to `id`.
    virtual bool CreateTransaction(DcmFrmDataStruct::DcmID& id) = 0;
    // Sets the job of a transaction not yet started (a copy of `config`).
    // The config's socket is taken over whatever the answer: when the call
    // fails, or the job is no association, the socket is closed and freed.
    virtual bool ConfigTransaction(const DcmFrmDataStruct::DcmID& id, const DcmFrmDataStruct::DcmLocalConfig& config) = 0;
    // Starts the configured job; false for a job kind the library does not
    // run, for a second storage provider, or for an association job
    // without a socket.
    virtual bool StartTransaction(const DcmFrmDataStruct::DcmID& id) = 0;
    // Stops the job (an association is aborted when still open), waits for
    // its thread and its notification in progress, drops its notifies and
    // forgets the id.
    virtual bool EndTransaction(const DcmFrmDataStruct::DcmID& id) = 0;

protected:
    IDcmTransactionCtrl() = default;
};
