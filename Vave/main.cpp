// The contrast analysis program. The launcher starts one per opened exam:
//   Vave KEY MODE EXAM_ID ITEM                     one exam item (mode 0 or 1)
//   Vave KEY MODE EXAM_ID JOINT_PATH DCM...        a joint analysis
//   Vave KEY MODE EXAM_ID N INDEX PATH ...         follow-up of N exams (2, 3)
// With fewer arguments it runs the developer exam of this build.

#include "UDcm2RgbUtil.h"
#include "UEnvironmentConfig.h"
#include "ULocalClient.h"
#include "ULocalMessage.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UVaveAnalysisReadiness.h"
#include "UVaveExamDataMng.h"
#include "UVaveFUManager.h"
#include "UVaveFUWindow.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveStartSettings.h"
#include "UVavePresetManager.h"
#include "UVaveWindow.h"
#include "UVelmoraVaveApp.h"
#include "UViewConfirmDlg.h"
#include "UZufMsgLoopTrigger.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLocalSocket>
#include <QTranslator>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
const char* const kLogger = "vave.startup";

QString Location(const char* key)
{
    const char* value = UEnvironmentConfig::GetInstance()->GetLocation(key, true);
    return value != nullptr ? QString::fromUtf8(value) : QString();
}

// The developer exam of this build; a relative path lies in the program's
// folder.
QString DeveloperExamPath()
{
    const QString path = QString::fromUtf8(VAVE_DEVELOPER_EXAM_PATH);
    return QDir::isAbsolutePath(path) ? path : QCoreApplication::applicationDirPath() + "/" + path;
}

// Sends and pushes the text out at once: the event loop may never run to
// write it.
void SendNow(ULocalClient& client, const QString& text)
{
    client.SendData(text);
    if (auto* socket = client.findChild<QLocalSocket*>())
        socket->flush();
}

// The first check the loaded exam fails, or empty.
QString FailedDicomCheck(UVaveExamDataMng* exam)
{
    // A file the machine would not read now says nothing of the exam's
    // contents: the user is told why, and opens it again.
    const QString opening = UVaveAnalysisReadiness::OpeningFailure(exam);
    if (!opening.isEmpty())
        return opening;
    const std::vector<URegionDcmFormat> regions = exam->GetAbsoluteRegionList();
    if (regions.empty())
        return QObject::tr("The Dicom file doesn't contain information about the image description, so Velmora "
                           "can't analysze it.");
    if (exam->GetFrameRate() < 1 || exam->GetFrameCount() < 2)
        return QObject::tr("Unable to analyse single frame dcm file.");
    for (const URegionDcmFormat& region : regions)
    {
        if (static_cast<uint32_t>(region.RegionLocationMaxX1) > exam->GetImageColumns() ||
            static_cast<uint32_t>(region.RegionLocationMaxY1) > exam->GetImageRows())
            return QObject::tr("The Dicom file information about the image description is invalid.");
    }
    return QString();
}

// What the command line asks for.
struct StartRequest
{
    QStringList arguments;
    QString key;
    int mode = 0;
    bool developerDefault = false;
    bool followUp = false;
    QString itemPath;
    std::vector<std::string> dcmPaths;
    std::vector<int32_t> indices;
    std::vector<std::string> examPaths;
    // Empty when the command line can be started.
    QString refusal;
};

StartRequest ReadCommandLine(const QStringList& given)
{
    StartRequest request;
    request.arguments = given;
    if (request.arguments.size() < 5)
    {
        request.arguments = QStringList{given.value(0), "123", "0", "100", DeveloperExamPath()};
        request.developerDefault = true;
    }
    const QStringList& a = request.arguments;
    request.key = a.at(1);
    request.mode = a.at(2).toInt();
    if (request.mode < 0 || request.mode > 3)
    {
        request.refusal = QStringLiteral("mode %1 is none of 0 to 3").arg(a.at(2));
        return request;
    }
    if (!request.developerDefault)
        request.itemPath = a.at(4);
    if (request.mode >= 2)
    {
        request.followUp = true;
        const int count = a.at(4).toInt();
        // Only pairs that were given are read.
        if (count < 0 || (a.size() - 5) / 2 < count)
        {
            request.refusal = QStringLiteral("%1 follow-up exams named, %2 pairs given").arg(count).arg((a.size() - 5) / 2);
            return request;
        }
        for (int i = 0; i < count; ++i)
        {
            request.indices.push_back(a.at(5 + 2 * i).toInt());
            request.examPaths.push_back(a.at(6 + 2 * i).toStdString());
        }
        return request;
    }
    if (a.size() == 5)
        request.dcmPaths.push_back(a.at(4).toStdString());
    else
        for (int i = 5; i < a.size(); ++i)
            request.dcmPaths.push_back(a.at(i).toStdString());
    return request;
}

// The exam's conversion thread is ended before the program is: the exam
// manager lives to the process's end, and a conversion still running while
// the process ends wrote with what the end had already destroyed (a start
// refused while the loop converted ended on a segmentation fault).
void EndConversion()
{
    if (UDcm2RgbUtil* conversion = UVaveExamDataMng::GetInstance()->GetConversion())
        conversion->Stop();
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);

    UEnvironmentConfig* config = UEnvironmentConfig::GetInstance();
    const std::string configPath = (QCoreApplication::applicationDirPath() + "/envconfig.ini").toStdString();
    config->BindProfileFile(configPath.c_str());
    config->setMacro();
    if (config->GetKeyValue("IsDebugOn") == 1)
    {
        // Time for a developer to attach a debugger.
        for (int i = 0; i < 9999; ++i)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }

    const StartRequest request = ReadCommandLine(QCoreApplication::arguments());

    QFontDatabase::addApplicationFont(Location("FONT_DIR") + "/Roboto_Bold.ttf");
    QFontDatabase::addApplicationFont(Location("FONT_DIR") + "/NotoSansHans-Regular.otf");
    QTranslator translator;
    const QString translations = Location("NLS_DIR") + "/";
    const QString table = Location("Language") == QLatin1String("Chinese") ? "vave_zh.qm" : "vave_en.qm";
    if (translator.load(translations + table))
        QApplication::installTranslator(&translator);

    auto trigger = std::make_unique<UZufMsgLoopTrigger>(nullptr);
    if (!CreateVelmoraVaveApp(trigger.get()))
        return 0;
    trigger->SetZufMsgManager(g_pVelmoraVaveApp);
    trigger->Run();

    auto* client = new ULocalClient(request.key, nullptr);
    // Refused before any window: the client has no owner yet.
    auto refuse = [&](bool withBox, const QString& text) {
        if (withBox)
            UViewConfirmBox(nullptr, UVIEW_DLG_WARNING, QObject::tr("Warning"), text, QObject::tr("OK"), QString(),
                            QString());
        USysLog::Instance()->Error(kLogger, UStrLogItem("Start refused: %s", text.toUtf8().constData()));
        SendNow(*client, QStringLiteral(",%1,Start failed.").arg(request.key));
        delete client;
        EndConversion();
        trigger->Stop();
        DestroyVelmoraVaveApp();
        return -1;
    };
    if (!request.refusal.isEmpty())
        return refuse(false, request.refusal);
    if (const auto fault = UVaveStartSettings::Check(configPath))
        return refuse(true, UVaveStartSettings::Describe(*fault));

    std::unique_ptr<QWidget> window;
    if (request.followUp)
    {
        UVaveFUManager::GetInstance()->LoadFiles(request.indices, request.examPaths);
        // The follow-up window reads its list from the key on.
        auto* followUp = new UVaveFUWindow(request.arguments.mid(1), nullptr);
        window.reset(followUp);
        const WId id = followUp->winId();
        followUp->show();
        followUp->SetLocalClient(client, static_cast<qint64>(id));
    }
    else
    {
        UVaveExamDataMng* exam = UVaveExamDataMng::GetInstance();
        exam->SetExamPath(request.itemPath);
        // The launcher's "FinishOpenPage" says when the window is in its tab.
        exam->SetPageOpened(request.developerDefault);
        exam->OpenExam(request.dcmPaths);
        const QString failed = FailedDicomCheck(exam);
        if (!failed.isEmpty())
            return refuse(true, failed);
        UVavePresetManager::GetInstance()->ApplySmoothLevel();
        exam->OpenResults();
        // Restored results open on the advanced panel: then it is built
        // first, as the window's own order has it; else after the window's
        // first paint, as nothing of it is on screen before.
        const bool showsResults = exam->IsResultsOpened() && exam->GetGlobalStudy() != nullptr;
        auto* analysis = new UVaveWindow(request.arguments, nullptr,
                                         showsResults ? UVaveWindow::AdvancedBuild::AtStart
                                                      : UVaveWindow::AdvancedBuild::AfterFirstPaint);
        window.reset(analysis);
        UVavePresetManager::GetInstance()->ApplyToWindow(analysis);
        if (showsResults)
            analysis->SetCentreWidget("Advanced", false);
        const WId id = analysis->winId();
        analysis->show();
        analysis->SetLocalClient(client, static_cast<qint64>(id));
        if (request.developerDefault)
            analysis->StartStandalone();
        else if (const QString notHosted = ULocalMessage::NotHostedReason(); !notHosted.isEmpty())
            // No page will come: what can be opened is opened here, and
            // the launcher's words say why.
            analysis->OpenWithoutTab(notHosted);
    }

    QApplication::exec();

    trigger->Stop();
    window.reset();
    EndConversion();
    DestroyVelmoraVaveApp();
    return 0;
}
