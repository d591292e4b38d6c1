#pragma once

// Reaches the server side of the handshake and the last matched versions,
// which only an application's own server would call.

#include "UNetShakeHand.h"
#include "UString.h"

class UNetShakeHandTestAccess
{
public:
    static REQTYPE ParseAndAck(UNetShakeHand& shake, UClientSocket* socket, int timeoutSeconds)
    {
        return shake.ParseAndAck(socket, timeoutSeconds);
    }
    static REQTYPE ParserCmd(UNetShakeHand& shake, const UString& request, UString& reply)
    {
        return shake.ParserCmd(request, reply);
    }
    static std::vector<std::string> LastProtocolList(const UNetShakeHand& shake) { return shake.GetLastProtocolList(); }
};
