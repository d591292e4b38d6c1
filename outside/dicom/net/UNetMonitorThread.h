#pragma once

#include "DcmLocalConfig.h"
#include "DicomExport.h"

#include <memory>
#include <vector>

class IDcmSocket;

// The network monitor: listens on the local configuration's port and, on a
// thread of its own, accepts connections and reads each association request
// (waiting for it at most the configured Timeout, so a silent peer holds it
// up no longer). A request is refused when its called AE title is not ours,
// when it names another application context, or when MaxAssociations
// connections are already accepted and not yet closed; calling AE titles are
// not restricted. Each accepted connection waits, unanswered, until
// GetAcceptSocket hands it out, and every running general transaction is
// told of it (DcmJobInfo state 0, interest 1).
class DICOM_EXPORT UNetMonitorThread
{
public:
    // `secure` asks for TLS, which this library does not offer: such a
    // monitor never starts.
    UNetMonitorThread(bool secure, const DcmFrmDataStruct::DcmLocalConfig& config);
    ~UNetMonitorThread();

    // False when already started, when secure, or when the port cannot be
    // listened on.
    bool StartNetMonitorThread();
    // The connections accepted since the last call, oldest first. Each is
    // the caller's, to hand to an association transaction
    // (DcmLocalConfig::pSocket), which takes it over.
    std::vector<IDcmSocket*> GetAcceptSocket();
    // Stops accepting and waits for the thread; connections not handed out
    // are aborted, and the port is closed. Safe to call more than once.
    void StopNetMonitorThread();
    bool IsRunning() const;

    UNetMonitorThread(const UNetMonitorThread&) = delete;
    UNetMonitorThread& operator=(const UNetMonitorThread&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
