#pragma once

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmnet/dcmtrans.h>
#include <dcmtk/dcmnet/dul.h>

// The descriptor under an association's transport connection, which DCMTK
// keeps to itself: the library needs it to switch off Nagle's algorithm and
// to break off a wait when a job is ended.
class DcmConnectionSocket : private DcmTransportConnection
{
public:
    // -1 when the association has no connection.
    static int Of(DUL_ASSOCIATIONKEY* association)
    {
        DcmTransportConnection* connection = DUL_getTransportConnection(association);
        if (connection == nullptr)
            return -1;
        // A member pointer named through this class reaches the protected
        // accessor of any connection.
        DcmNativeSocketType (DcmTransportConnection::*accessor)() = &DcmConnectionSocket::getSocket;
        return static_cast<int>((connection->*accessor)());
    }

    DcmConnectionSocket() = delete;
};
