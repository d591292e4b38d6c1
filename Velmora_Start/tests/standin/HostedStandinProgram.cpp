// A stand-in analysis program whose window the launcher hosts. Started as
// "program KEY ...", it shows a window, connects to the launcher's local
// server under KEY and announces ",<window id>,KEY,WID". Every text the
// launcher sends is appended as one line to the file named by
// VELMORA_STANDIN_LOG.
//
// VELMORA_STANDIN_START: "fail" reports ",KEY,Start failed." instead of the
// window and ends; "exit" ends before announcing anything.
// VELMORA_STANDIN_DESTROY says how "Destroy" is answered: "accept" (the
// default) with "KEY,CAN_DESTROY", "cancel" with "KEY,CANCEL_DESTROY",
// "ignore" not at all, "exit" by ending at once.
//
// A text "Save,PATH,NAME" from the launcher stands for the user's save: it
// is answered with "SaveAs,KEY,PATH,NAME,EXAM" (EXAM the archive index the
// program was started with), as an analysis program tells a save-as.
//
// A text "Signal,N" ends the program at once by the signal N, as a crash
// does; "Exit,N" ends it at once with the exit code N, unasked.
//
// Started in the photoacoustic mode ("program KEY 6 ..."), it shows no
// window: it reports ",KEY,ReadyExport" once connected and again after each
// "ExportStart" it logs. VELMORA_STANDIN_EXPORT "exit" ends it after its
// first report.

#include "ULocalClient.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <cstdlib>

namespace
{
QByteArray Setting(const char* name)
{
    return qgetenv(name);
}

void AppendLine(const QString& text)
{
    const QByteArray path = Setting("VELMORA_STANDIN_LOG");
    if (path.isEmpty())
        return;
    QFile log(QString::fromLocal8Bit(path));
    if (log.open(QIODevice::Append))
        log.write(text.toUtf8() + '\n');
}

// Sends at once: the program may end before its event loop writes.
void SendNow(ULocalClient& client, const QString& text)
{
    client.SendData(text);
    if (auto* socket = client.findChild<QLocalSocket*>())
        socket->flush();
}
} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return 2;
    const QString key = arguments.at(1);
    const QByteArray start = Setting("VELMORA_STANDIN_START");
    if (start == "exit")
        return 3;
    const QByteArray destroy = Setting("VELMORA_STANDIN_DESTROY");
    const bool exporter = arguments.size() > 2 && arguments.at(2) == QLatin1String("6");
    const QByteArray exportBehaviour = Setting("VELMORA_STANDIN_EXPORT");
    const QString ready = QStringLiteral("x,%1,ReadyExport").arg(key);
    const QString exam = arguments.size() > 3 ? arguments.at(3) : QString();

    ULocalClient client(key);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Standin %1").arg(key));
    window.resize(320, 240);
    if (!exporter)
        window.show();
    const qulonglong id = static_cast<qulonglong>(window.winId());

    QObject::connect(&client, &ULocalClient::SigRecvData, [&](const QString& text) {
        AppendLine(text);
        if (exporter && text.startsWith(QLatin1String("ExportStart,")))
            SendNow(client, ready);
        if (text.startsWith(QLatin1String("Save,")))
        {
            const QStringList save = text.split(QLatin1Char(','));
            if (save.size() == 3)
                SendNow(client, QStringLiteral("SaveAs,%1,%2,%3,%4").arg(key, save.at(1), save.at(2), exam));
        }
        const QStringList words = text.split(QLatin1Char(','));
        if (words.size() == 2 && words.at(0) == QLatin1String("Signal"))
        {
            const int signal = words.at(1).toInt();
            std::signal(signal, SIG_DFL);
            std::raise(signal);
        }
        if (words.size() == 2 && words.at(0) == QLatin1String("Exit"))
            std::_Exit(words.at(1).toInt());
        if (text != QLatin1String("Destroy"))
            return;
        if (destroy == "exit")
            ::exit(0);
        if (destroy == "cancel")
            SendNow(client, QStringLiteral("%1,CANCEL_DESTROY").arg(key));
        else if (destroy != "ignore")
            SendNow(client, QStringLiteral("%1,CAN_DESTROY").arg(key));
    });

    // The first text goes once the connection is up (the client sends the
    // key itself first).
    QTimer announce;
    announce.setInterval(20);
    QObject::connect(&announce, &QTimer::timeout, [&] {
        auto* socket = client.findChild<QLocalSocket*>();
        if (socket == nullptr || socket->state() != QLocalSocket::ConnectedState)
            return;
        announce.stop();
        if (exporter)
        {
            SendNow(client, ready);
            if (exportBehaviour == "exit")
                QCoreApplication::exit(5);
            return;
        }
        if (start == "fail")
        {
            SendNow(client, QStringLiteral(",%1,Start failed.").arg(key));
            QCoreApplication::exit(4);
            return;
        }
        SendNow(client, QStringLiteral(",%1,%2,WID").arg(id).arg(key));
    });
    announce.start();
    return QApplication::exec();
}
