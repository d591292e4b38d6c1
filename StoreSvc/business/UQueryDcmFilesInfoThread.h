#pragma once

#include "UThreadEndWatch.h"

#include <QThread>

#include <string>

// One query of DICOM file identities: reads each file of the request and
// hands the patient, study and series of the readable ones to the host as
// one JSON text, on this thread.
class UQueryDcmFilesInfoThread : public QThread
{
    Q_OBJECT

public:
    // Receives the answer; the text is valid only during the call.
    using ResultCallback = void (*)(const char*);

    // The request is copied: paths separated by ";". A null callback
    // discards the answer.
    UQueryDcmFilesInfoThread(const char* request, ResultCallback callback);
    // Waits for the thread to end for good (see UThreadEndWatch).
    ~UQueryDcmFilesInfoThread() override;

    // The answer for a request, as run delivers it: an object whose
    // "FilesInfo" lists every readable file, in request order.
    static std::string BuildAnswer(const std::string& request);
    // Builds the answer and hands it to the callback, on the calling thread:
    // what run does. Without the memory to build it, the answer is
    // kNoFilesAnswer.
    void Answer();

    // The answer that lists no file, as BuildAnswer writes it.
    static constexpr const char* kNoFilesAnswer = "{\n    \"FilesInfo\": [\n    ]\n}\n";

protected:
    void run() override;

private:
    std::string m_strRequest;
    ResultCallback m_pCallback;
    UThreadEndWatch m_EndWatch;
};
