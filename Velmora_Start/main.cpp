// The launcher. One runs per user: a second start brings the running one's
// window to the front and ends. Exit code 10 of the event loop (a changed
// language or data folder) starts the launcher again. Without a folder for
// its socket that only this user can write, it says so and ends with 1:
// it could host no program.

#include "UEnvironmentConfig.h"
#include "ULocalMessage.h"
#include "UStartTranslation.h"
#include "USingleStart.h"
#include "UStartWindow.h"
#include "UVelmoraStartApp.h"
#include "UXcbWindowRaiser.h"
#include "UZufMsgLoopTrigger.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace
{
// The native title of the start window, by which a second launcher finds
// the first: the start window has no title of its own.
const char* const kApplicationName = "Velmora";
} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(kApplicationName);

    // The lock lies beside the launcher's socket, in the folder only this
    // user can write: without XDG_RUNTIME_DIR the run-time folder Qt falls
    // back on has a name in the shared temporary folder that another account
    // can take first, and then no launcher would start.
    const QString socketFolder = ULocalMessage::SocketFolder();
    if (socketFolder.isEmpty())
    {
        std::fprintf(stderr, "%s: no folder for the launcher's socket can be used: XDG_RUNTIME_DIR, or else %s in "
                             "the home folder, must be a folder of this user's that no other user can write (the "
                             "log names the folder and why)\n",
                     kApplicationName, ULocalMessage::HomeSocketFolderName);
        return 1;
    }
    USingleStart single;
    if (!single.Take(socketFolder))
    {
        UXcbWindowRaiser::RaiseByTitle(kApplicationName);
        QCoreApplication::quit();
        return 0;
    }

    UEnvironmentConfig* config = UEnvironmentConfig::GetInstance();
    config->BindProfileFile((QCoreApplication::applicationDirPath() + "/envconfig.ini").toUtf8().constData());
    config->setMacro();

    const char* fonts = config->GetLocation("FONT_DIR", true);
    const QString fontFolder = fonts != nullptr ? QString::fromUtf8(fonts) : QString();
    QFontDatabase::addApplicationFont(fontFolder + "/Roboto_Bold.ttf");
    QFontDatabase::addApplicationFont(fontFolder + "/NotoSansHans-Regular.otf");

    QTranslator translator;
    UStartTranslation::Install(translator);

    int code = 0;
    auto trigger = std::make_unique<UZufMsgLoopTrigger>(nullptr);
    if (CreateVelmoraStartApp(trigger.get()))
    {
        trigger->SetZufMsgManager(g_pVelmoraStartApp);
        trigger->Run();
        auto window = std::make_unique<UStartWindow>(nullptr);
        window->show();
        code = QApplication::exec();
        window.reset();
        trigger->Stop();
        DestroyVelmoraStartApp();
        single.Restart(code, QCoreApplication::applicationFilePath());
    }
    return 0;
}
