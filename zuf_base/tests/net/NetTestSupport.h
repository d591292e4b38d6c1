#pragma once

// Loopback helpers of the network tests: a listener on a free port chosen by
// the system, and a client connected to it with the accepted side.

#include "UClientSocket.h"
#include "UServerSocket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <memory>

namespace nettest
{
inline uint32_t Loopback()
{
    return USocket::usock_inet_addr("127.0.0.1");
}

// Listens on 127.0.0.1 at a port the system picks; returns the port.
inline int ListenOnFreePort(UServerSocket& server)
{
    EXPECT_TRUE(server.CreateSocket());
    EXPECT_TRUE(server.BindAndListen(0, Loopback()));
    int port = 0;
    uint32_t address = 0;
    EXPECT_TRUE(server.GetSockName(port, address));
    return port;
}

// A connected pair over loopback.
struct Connection
{
    UServerSocket server;
    UClientSocket client;
    std::unique_ptr<UClientSocket> accepted;
    int port = 0;

    Connection()
    {
        port = ListenOnFreePort(server);
        EXPECT_TRUE(client.CreateSocket());
        EXPECT_TRUE(client.Connect("127.0.0.1", port, 0, TRANSFER_BLOCKING));
        accepted.reset(server.WaitForConnect());
        EXPECT_NE(accepted, nullptr);
    }
};
} // namespace nettest
