#pragma once

#include "UInterrupt.h"
#include "ZufBaseExport.h"

#include <cstdint>

// The ready-made interrupt that, each time it falls due, sends one
// synchronous message {message, wParam, lParam} to a fixed receiver id.
class ZUF_BASE_EXPORT UInterruptDispatcher : public UInterrupt
{
public:
    // All four values 0, no name.
    UInterruptDispatcher();
    UInterruptDispatcher(int receiver, int message, int wParam, short lParam);
    UInterruptDispatcher(const UInterruptDispatcher& other) = default;
    UInterruptDispatcher& operator=(const UInterruptDispatcher& other) = default;
    ~UInterruptDispatcher() override;

    void SetReceiver(int receiver, int message, int wParam, short lParam);

    int GetReceiver() const { return m_nReceiver; }
    int GetMessage() const { return m_nMessage; }
    int GetWParam() const { return m_nWParam; }
    short GetLParam() const { return m_nLParam; }

    // Sends (receiver, message, wParam as 16 bits, lParam sign-extended)
    // through a temporary framework object; the result is ignored. A message
    // id of 0 or below or a negative receiver is reported and sent all the
    // same; an id that no object has receives nothing.
    void Response() override;

private:
    int32_t m_nReceiver;
    int32_t m_nMessage;
    int32_t m_nWParam;
    int16_t m_nLParam;
};
