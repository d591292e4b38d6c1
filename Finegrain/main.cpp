// The super-resolution contrast analysis program. The launcher starts one
// per opened exam:
//   Finegrain KEY MODE EXAM_RECORD PATH [...]
// PATH is a super-resolution DICOM loop or a result saved from one. With
// fewer arguments the program opens the file the location "SRCDemoPath"
// names (a demo start under the key 123).

#include "UEnvironmentConfig.h"
#include "ULocalClient.h"
#include "ULocalMessage.h"
#include "USRCAnalysisManager.h"
#include "USRVaveWindow.h"
#include "UVelmoraSRCApp.h"
#include "UZufMsgLoopTrigger.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTimer>
#include <QTranslator>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#ifndef FINEGRAIN_DEMO_EXAM_PATH
#define FINEGRAIN_DEMO_EXAM_PATH "UserData/Developer/FinegrainLoop.dcm"
#endif

namespace {
QString Location(const char* key)
{
    const char* value = UEnvironmentConfig::GetInstance()->GetLocation(key, true);
    return value != nullptr ? QString::fromUtf8(value) : QString();
}
} // namespace

int main(int argc, char* argv[])
{
    auto application = std::make_unique<QApplication>(argc, argv);

    UEnvironmentConfig* config = UEnvironmentConfig::GetInstance();
    const std::string configPath = (QCoreApplication::applicationDirPath() + "/envconfig.ini").toStdString();
    config->BindProfileFile(configPath.c_str());
    config->setMacro();
    if (config->GetKeyValue("IsDebugOn") == 1) {
        // Time for a developer to attach a debugger.
        for (int i = 0; i < 9999; ++i)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }

    QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool demo = arguments.size() < 4;
    if (demo)
        arguments = QStringList{"123", "3", "100", QString::fromUtf8(FINEGRAIN_DEMO_EXAM_PATH)};
    const QString key = arguments.at(0);
    QString path = arguments.at(3);

    const QString fonts = Location("FONT_DIR");
    QFontDatabase::addApplicationFont(fonts + "/Roboto_Bold.ttf");
    QFontDatabase::addApplicationFont(fonts + "/NotoSansHans-Regular.otf");
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(Location("Language") == QLatin1String("Chinese") ? "ela_zh.qm" : "ela_en.qm"))
        QApplication::installTranslator(translator.get());
    if (demo)
        path = Location("SRCDemoPath");

    auto trigger = std::make_unique<UZufMsgLoopTrigger>(nullptr);
    std::unique_ptr<USRVaveWindow> window;
    if (CreateVelmoraSRCApp(trigger.get())) {
        pZufApp = g_pVelmoraSRCApp;
        trigger->SetZufMsgManager(g_pVelmoraSRCApp);
        trigger->Run();

        auto* client = new ULocalClient(key, nullptr);
        // A file that fails to open leaves an empty window; one the machine
        // refused (a full disk) says so in it.
        USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
        const QString notOpened =
            manager->Open(path.toStdString()) ? QString() : QString::fromStdString(manager->WhyNotOpened());

        window = std::make_unique<USRVaveWindow>(arguments, nullptr);
        window->SetLocalClient(client, static_cast<qint64>(window->winId()));
        window->show();
        if (!demo)
        {
            // Once the window is on screen: the launcher's words of why it
            // cannot show it in a tab, and the machine's of what it refused.
            const QString notHosted = ULocalMessage::NotHostedReason();
            QTimer::singleShot(0, window.get(), [&window, notHosted, notOpened] {
                window->TellWhatWasRefused(notHosted, notOpened);
            });
        }
        QApplication::exec();

        USRCAnalysisManager::GetInstance()->Close();
        trigger->Stop();
        DestroyVelmoraSRCApp();
    }

    window.reset();
    trigger.reset();
    translator.reset();
    application.reset();
    return 1;
}
