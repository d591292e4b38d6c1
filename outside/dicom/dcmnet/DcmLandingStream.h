#pragma once

#include "DcmFdConsumer.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcostrma.h>

// The consumer a landing stream writes into, a base of its own so that it
// is built before the stream's base is handed its address.
class DcmLandingConsumer
{
protected:
    explicit DcmLandingConsumer(int fd) : m_Consumer(fd) {}

    DcmFdConsumer m_Consumer;
};

// The stream a received data set goes into: the file's preamble and meta
// header, then the data set's bytes exactly as they arrive, never parsed.
class DcmLandingStream : private DcmLandingConsumer, public DcmOutputStream
{
public:
    // Takes the descriptor over.
    explicit DcmLandingStream(int fd);
    ~DcmLandingStream() override;

    // The preamble and the meta header of an object of `sopClass` and
    // `sopInstance` in `transferSyntax`, received from `sourceAETitle`.
    bool WriteMetaHeader(const char* sopClass, const char* sopInstance, const char* transferSyntax,
                         const char* sourceAETitle);
    // Completes the file (every byte handed to the system, on its way to the
    // device); false when anything failed to be written. The descriptor
    // stays open (Fd) for the landing, and closes with the stream.
    bool Finish();
    int Fd() const { return m_Consumer.Fd(); }
    // The write of the file that failed first; none when every write went.
    const DcmCallFailure& Failure() const { return m_Consumer.Failure(); }
};
