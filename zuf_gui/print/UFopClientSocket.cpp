#include "UFopClientSocket.h"

#include "UStrLogItem.h"
#include "USysLog.h"

UFopClientSocket::UFopClientSocket() : UClientSocket(kInvalidSocket) {}

UFopClientSocket::~UFopClientSocket()
{
    Close();
}

bool UFopClientSocket::Connect(int port)
{
    CreateSocket();
    // A blocking connect: the time-out argument has no effect in this mode.
    if (!UClientSocket::Connect("127.0.0.1", port, 100, TRANSFER_BLOCKING))
    {
        USysLog::Instance()->Info("zuvavir.zuf.gui",
                                  UStrLogItem("UFopClientSocket::Connect Socket Connect Failed, Error Code is: %d\n",
                                              GetRecordedNativeErr()));
        Close();
        return false;
    }
    const std::string greeting = ReceiveText();
    if (greeting != "Connected\n" && greeting != "Connected\r\n" && greeting != "Connected")
    {
        USysLog::Instance()->Error(
            "zuvavir.zuf.gui", UStrLogItem("UFopClientSocket::Connect Failed, returnMsg is: %s\n", greeting.c_str()));
        return false;
    }
    return true;
}

std::string UFopClientSocket::ReceiveText()
{
    // One byte more than a receive takes, so that a full receive still ends
    // in a zero.
    char buffer[kReceiveSize + 1] = {};
    int received = 0;
    if (!Read(buffer, kReceiveSize, received, 0, TRANSFER_BLOCKING))
        return std::string();
    return std::string(buffer);
}
