#pragma once

#include "DicomExport.h"

#include <string>

// A socket of the library: a plain one the program's PAL factory makes
// (IDcmPALFactory::CreatePALSocket), or a connection the network monitor
// accepted (UNetMonitorThread::GetAcceptSocket).
class DICOM_EXPORT IDcmSocket
{
public:
    virtual ~IDcmSocket();

    virtual bool IsSecure() const = 0;
    // The socket's set-up: its mode and port. A plain socket keeps them and
    // opens nothing.
    virtual void SetUp(int mode, int port) = 0;
    virtual int GetMode() const = 0;
    virtual int GetPort() const = 0;
    // True while a connection is open on it.
    virtual bool IsOpen() const = 0;
    // The peer's address ("" without a connection).
    virtual std::string GetPeerAddress() const = 0;
    // Ends the connection, if any; the object stays until it is given back.
    virtual void Close() = 0;

protected:
    IDcmSocket() = default;
    IDcmSocket(const IDcmSocket&) = delete;
    IDcmSocket& operator=(const IDcmSocket&) = delete;
};
