#pragma once

#include "UClientSocket.h"
#include "ZufGuiExport.h"

#include <string>

// One connection to a report conversion server on the loopback interface.
// Made without a system socket; Connect makes one, connects and checks the
// server's greeting; the connection is closed when the object goes.
class ZUF_GUI_EXPORT UFopClientSocket : public UClientSocket
{
public:
    UFopClientSocket();
    ~UFopClientSocket() override;

    using UClientSocket::Connect;
    // Connects to 127.0.0.1 at the port and reads the greeting, which must
    // be exactly "Connected", alone or with "\n" or "\r\n" after it. False
    // when nothing listens there (the socket is closed) or the greeting is
    // another text.
    bool Connect(int port);
    // One receive of at most kReceiveSize bytes, waiting without limit, as
    // text up to its first zero byte; empty when the peer closed or the
    // receive failed.
    std::string ReceiveText();

    static constexpr int kReceiveSize = 1024;
};
