/*
 * Passes each text received by m_pServer through ULocalMessage::Parse and emits the signal that
 * fits its kind, while sending and listening calls go straight to m_pServer. The one instance is
 * made and deleted without a lock, so GetInstance and ReleaseInstance belong on one thread. A
 * pointer kept from before ReleaseInstance dangles after it.
 */
#include "ULocalServer.h"

#include "QLocalTCPServer.h"
#include "ULocalMessage.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

ULocalServer* ULocalServer::m_sIntance = nullptr;

namespace
{
// A window wrapping the program's window, or null. Only a GUI application
// has a windowing platform to ask; without one there is no window to give.
QWindow* WindowOfId(qint64 id)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    // This too can give null, on a platform plugin that does not support foreign windows, so the
    // caller tests the result.
    return QWindow::fromWinId(static_cast<WId>(id));
}
} // namespace

ULocalServer::ULocalServer() : m_pServer(new QLocalTCPServer(ULocalMessage::ServerName(), this))
{
    connect(m_pServer, &QLocalTCPServer::SigRecvData, this, &ULocalServer::SlotParseServerData);
}

// m_pServer needs no delete here, as it was given this object as its parent.
ULocalServer::~ULocalServer() = default;

ULocalServer* ULocalServer::GetInstance()
{
    if (m_sIntance == nullptr)
        m_sIntance = new ULocalServer;
    return m_sIntance;
}

void ULocalServer::ReleaseInstance()
{
    delete m_sIntance;
    m_sIntance = nullptr;
}

qint64 ULocalServer::SendData(const QString& key, const QString& text)
{
    return m_pServer->SendData(key, text);
}

bool ULocalServer::IsListening() const
{
    return m_pServer->IsListening();
}

bool ULocalServer::ListenAgain()
{
    return m_pServer->ListenAgain();
}

QString ULocalServer::WhyNotListening() const
{
    return m_pServer->WhyNotListening();
}

void ULocalServer::SlotParseServerData(QString text)
{
    const ULocalMessage message = ULocalMessage::Parse(text);
    switch (message.GetKind())
    {
    case ULocalMessage::Kind::Key:
        break;
    case ULocalMessage::Kind::AddPage:
    {
        qint64 id = 0;
        // With "a,42,k,WID" the id becomes 42 and the page's key is field 3, "k".
        if (!message.GetWindowId(id))
            break;
        if (QWindow* window = WindowOfId(id))
            emit sigAddPage(message.Field(3), window);
        break;
    }
    case ULocalMessage::Kind::DestroyPage:
        emit sigDestroyPage(message.Field(1));
        break;
    case ULocalMessage::Kind::CancelDestroyPage:
        emit sigCancelDestroyPage();
        break;
    case ULocalMessage::Kind::CloseFile:
        emit sigCloseFile(message.Field(2));
        break;
    case ULocalMessage::Kind::UpdateUI:
        emit sigUpdateUI();
        break;
    case ULocalMessage::Kind::ChangeOpenFileInfo:
    {
        // A named variable, because the signal takes a non-const reference, which a temporary
        // cannot bind to. What a slot writes into it is not read here.
        QString title = message.Field(4);
        emit sigChangeOpenFileInfo(message.Field(2), message.Field(3), title);
        // Emitted second, so directly connected slots have already taken in the new path and title
        // when the refresh comes.
        emit sigUpdateUI();
        break;
    }
    case ULocalMessage::Kind::ReadyExport:
        if (message.HasExportKey())
            emit sigReadyExport(message.Field(1));
        break;
    }
}
