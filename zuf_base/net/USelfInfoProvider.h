#pragma once

#include "UObject.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UNetDataHandler;
class UProtocolProcessor;

// The answering side of discovery: a responder thread ("UNetDataHandler")
// on a UDP port of every local address, answering through the processor
// (owned). It stops on Exit or when the system announces power-off.
class ZUF_BASE_EXPORT USelfInfoProvider : public UObject
{
public:
    static constexpr int kPowerOffMessage = 0x100004F;

    USelfInfoProvider(int32_t port, UProtocolProcessor* processor);
    ~USelfInfoProvider() override;

    bool Start();
    // Stops the responder as power-off does and waits for its thread.
    void Exit();

    void HandleSyncMessage(UMessage* msg) override;

private:
    void OnMsgPowerOff(UMessage* msg);

    UNetDataHandler* m_pHandler;
};
