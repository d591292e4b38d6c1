#pragma once

#include "DcmCallFailure.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcostrma.h>

#include <sys/types.h>

#include <string>

// DCMTK's byte consumer over an open file descriptor, buffered. A failed
// write is remembered and the bytes after it are dropped, while DCMTK is
// still told they went out: the data set keeps arriving and the peer gets a
// failure status for it instead of a broken association.
//
// What is written starts on its way to the device (without waiting for it)
// every few megabytes and at the end, so that by the time the object is
// checked and landed most of it is there already and making it durable
// waits only for the rest.
class DcmFdConsumer : public DcmConsumer
{
public:
    explicit DcmFdConsumer(int fd);
    ~DcmFdConsumer() override;

    OFBool good() const override;
    OFCondition status() const override;
    OFBool isFlushed() const override;
    offile_off_t avail() const override;
    offile_off_t write(const void* buf, offile_off_t buflen) override;
    void flush() override;

    // Writes what is buffered and starts its way to the device; false when
    // any write failed. The descriptor stays open (Fd) until the consumer
    // goes.
    bool Finish();
    bool Failed() const { return m_bFailed; }
    // The write that failed first ("write: No space left on device"), for
    // the answer's comment and the log.
    const DcmCallFailure& Failure() const { return m_Failure; }
    int Fd() const { return m_nFd; }

private:
    void WriteOut(const char* data, size_t size);
    // Starts the write-back of what was written since the last start.
    void StartWriteBack();

    int m_nFd;
    bool m_bFailed = false;
    DcmCallFailure m_Failure;
    off_t m_nWritten = 0; // bytes written to the descriptor so far
    off_t m_nStarted = 0; // bytes whose write-back has been started
    std::string m_Buffer;
};
