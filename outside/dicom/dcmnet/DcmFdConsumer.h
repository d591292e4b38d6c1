#pragma once

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcostrma.h>

#include <string>

// DCMTK's byte consumer over an open file descriptor, buffered. A failed
// write is remembered and the bytes after it are dropped, while DCMTK is
// still told they went out: the data set keeps arriving and the peer gets a
// failure status for it instead of a broken association.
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

    // Writes what is buffered and closes the descriptor; false when any
    // write or the close failed.
    bool Finish();
    bool Failed() const { return m_bFailed; }

private:
    void WriteOut(const char* data, size_t size);

    int m_nFd;
    bool m_bFailed = false;
    std::string m_Buffer;
};
