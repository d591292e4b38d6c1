#pragma once

#include "VelmoraPlatformExport.h"

class UZufMsgToQT;

// The extra base of a Qt class that wants framework messages: it subscribes
// to message ids and receives each such message in HandleZufMessage, on the
// framework's thread. Its subscriptions end with it.
//
// A copy shares the bridge but holds none of the original's subscriptions.
class VELMORA_PLATFORM_EXPORT UZufMsgObserver
{
public:
    // Makes the process's bridge when there is none yet.
    UZufMsgObserver();
    UZufMsgObserver(const UZufMsgObserver& other) = default;
    UZufMsgObserver& operator=(const UZufMsgObserver& other) = default;
    virtual ~UZufMsgObserver();

    virtual void HandleZufMessage(int msgId, unsigned short wParam, long long lParam) = 0;

    void SubscribeZufMessage(int msgId);
    // Ends every subscription of this observer to the id.
    void UnSubscribeZufMessage(int msgId);

private:
    UZufMsgToQT* m_pZufMsgToQT;
};
