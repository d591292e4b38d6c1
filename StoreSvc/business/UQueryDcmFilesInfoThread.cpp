/*
 * Turns a list of DICOM paths into one JSON text and passes it to a plain function pointer. The
 * thread's run arms the end watch and calls Answer, which gets the text from BuildAnswer and
 * invokes the callback on the thread it runs on. BuildAnswer is static and uses no member, so it
 * works without a thread object.
 */
#include "UQueryDcmFilesInfoThread.h"

#include "UDcmPathList.h"
#include "UDicomFile.h"
#include "UGlobalCharsetCodec.h"
#include "UPatientInfoDcm.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <new>

namespace
{
constexpr const char* kLogger = "velmora.StoreSvc";

// A record text is in the process code page; the answer is UTF-8 whatever
// the locale.
QString FromCurrentCodePage(const std::string& text)
{
    std::string utf8 = text;
    UGlobalCharsetCodec::Instance()->ConvertCurrentTo("UTF-8", utf8, text);
    return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}
} // namespace

UQueryDcmFilesInfoThread::UQueryDcmFilesInfoThread(const char* request, ResultCallback callback)
    : m_strRequest(request != nullptr ? request : ""), m_pCallback(callback)
{
}

UQueryDcmFilesInfoThread::~UQueryDcmFilesInfoThread()
{
    // run starts no event loop, so quit does not cut a query short: wait blocks until the
    // remaining files are read and the callback has returned. The members run uses must outlive
    // it.
    quit();
    wait();
    m_EndWatch.WaitForEnd();
}

std::string UQueryDcmFilesInfoThread::BuildAnswer(const std::string& request)
{
    QJsonArray files;
    UDicomFile reader;
    for (const std::string& path : UDcmPathList::Split(request.c_str()))
    {
        if (!reader.LoadFile(path.c_str()))
        {
            USysLog::Instance()->Error(kLogger, UStrLogItem("UQueryDcmFilesInfoThread, fail to load %s", path.c_str()));
            // A file that fails is logged and left out, not reported in the answer: for
            // "a.dcm;b.dcm" with b.dcm unreadable, FilesInfo has one entry.
            continue;
        }
        UPatientInfoDcm* patient = nullptr;
        if (!reader.GetPatientInfo(&patient, nullptr, nullptr))
        {
            USysLog::Instance()->Error(
                kLogger, UStrLogItem("UQueryDcmFilesInfoThread, fail to read info from dicomfile for %s", path.c_str()));
            continue;
        }
        QJsonObject file;
        // File names on this system are UTF-8.
        file.insert("file_name", QString::fromUtf8(path.data(), static_cast<int>(path.size())));
        file.insert("patient_id", FromCurrentCodePage(patient->GetBasicInfo()->m_strPatientID));
        file.insert("study_id", FromCurrentCodePage(patient->GetExamInfo()->m_strStudyInstanceUID));
        file.insert("series_id", FromCurrentCodePage(patient->GetSeriesInfo()->m_strSeriesInstanceUID));
        files.append(file);
    }
    reader.Close();
    QJsonObject answer;
    answer.insert("FilesInfo", files);
    const QByteArray text = QJsonDocument(answer).toJson(QJsonDocument::Indented);
    return std::string(text.constData(), static_cast<size_t>(text.size()));
}

void UQueryDcmFilesInfoThread::run()
{
    m_EndWatch.Arm();
    Answer();
}

void UQueryDcmFilesInfoThread::Answer()
{
    // Declared outside the try so that the callback below runs outside it too: an exception from
    // the callback is not taken for a failed build and answered a second time.
    std::string answer;
    try
    {
        answer = BuildAnswer(m_strRequest);
    }
    catch (...)
    {
        // The host is answered all the same: without memory to read them no
        // file is readable.
        if (m_pCallback != nullptr)
            m_pCallback(kNoFilesAnswer);
        return;
    }
    if (m_pCallback != nullptr)
        m_pCallback(answer.c_str());
}
