#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// The content of the discovery exchange: the responder hands every request
// here and sends back what the subclass answers. The answer buffer belongs
// to the subclass, which gets it back through FreeNewedData once sent.
class ZUF_BASE_EXPORT UProtocolProcessor
{
public:
    virtual ~UProtocolProcessor();
    // Produces the answer to one request; an empty answer (null, 0) still
    // sends an empty datagram back.
    virtual void ProcessData(const uint8_t* request, int requestLength, uint8_t** answer, int* answerLength) = 0;
    // Releases an answer that ProcessData made; nothing by default.
    virtual void FreeNewedData(uint8_t* data);
    // Releases another buffer of the subclass; nothing by default.
    virtual void FreeProcessedData(uint8_t* data);
};

// Process-wide holder of one processor (owned).
class ZUF_BASE_EXPORT UProtocolProcessorMng
{
public:
    static UProtocolProcessorMng* GetInstance();
    ~UProtocolProcessorMng();
    UProtocolProcessorMng(const UProtocolProcessorMng&) = delete;
    UProtocolProcessorMng& operator=(const UProtocolProcessorMng&) = delete;

private:
    friend class UProtocolProcessorMngTestAccess;

    UProtocolProcessorMng() = default;
    // Deletes a different processor held before.
    void RegisterProcessor(UProtocolProcessor* processor);
    UProtocolProcessor* GetProcessor();

    UProtocolProcessor* m_pProcessor = nullptr;
};
