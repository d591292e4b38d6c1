#pragma once

#include "DcmLocalConfig.h"
#include "DicomExport.h"

#include <memory>
#include <string>
#include <vector>

class IDcmSocket;

// The network monitor: listens on the local configuration's port and, on a
// thread of its own, accepts connections. It reads no request itself: each
// accepted connection waits until GetAcceptSocket hands it out, and the
// association transaction that takes it reads its request (at most the
// configured Timeout) and refuses it when its called AE title is not ours or
// it names another application context; calling AE titles are not
// restricted. So a peer that connects and sends nothing delays no other
// peer; it holds one of the MaxAssociations slots until its Timeout. A
// connection beyond MaxAssociations open ones (accepted and not yet closed)
// is refused at once. Every running general transaction is told of each
// accepted connection (DcmJobInfo state 0, interest 1).
class DICOM_EXPORT UNetMonitorThread
{
public:
    // The place its thread starts at (UThreadStarts): without a thread the
    // monitor does not accept, and says why in the library's log.
    static constexpr const char* kThreadPlace = "network monitor";

    // `secure` asks for TLS, which this library does not offer: such a
    // monitor never starts.
    UNetMonitorThread(bool secure, const DcmFrmDataStruct::DcmLocalConfig& config);
    ~UNetMonitorThread();

    // Listens on the configuration's port: the connections wait in the
    // system's queue until the monitor's thread starts accepting them. True
    // when it listens (already, too); false when secure or when the port
    // cannot be listened on (another program holds it, say), with the
    // library's log line (none when `logged` is false: a program that tries
    // again and again says so itself, once) and `why` in words that name
    // the port. A program that must have its port before it does anything
    // else listens first.
    bool Listen(std::string* why = nullptr, bool logged = true);
    // Listens (when it does not yet) and starts the thread that accepts.
    // False when already started, when secure, when the port cannot be
    // listened on or no thread can be had (then the port is left free);
    // `why` says which, naming the port.
    bool StartNetMonitorThread(std::string* why = nullptr);
    // Starts the thread that accepts on a monitor that listens (Listen).
    // False, with the library's log line and `why` naming the port, when it
    // does not listen, accepts already, or no thread can be had: then it
    // goes on listening, the connections wait in the system's queue, and a
    // later call tries again.
    bool StartAccepting(std::string* why = nullptr);
    // The port of the configuration.
    int Port() const;
    // The connections accepted since the last call, oldest first. Each is
    // the caller's, to hand to an association transaction
    // (DcmLocalConfig::pSocket), which takes it over.
    std::vector<IDcmSocket*> GetAcceptSocket();
    // Stops accepting and waits for the thread; connections not handed out
    // are aborted, and the port is closed (also one that only listened).
    // Safe to call more than once.
    void StopNetMonitorThread();
    bool IsRunning() const;

    UNetMonitorThread(const UNetMonitorThread&) = delete;
    UNetMonitorThread& operator=(const UNetMonitorThread&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
