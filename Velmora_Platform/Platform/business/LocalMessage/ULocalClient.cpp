#include "ULocalClient.h"

#include "ULocalMessage.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <QTimer>

ULocalClient::ULocalClient(const QString& key, QObject* parent)
    : QObject(parent), m_strKey(key), m_pReconnectTimer(new QTimer(this)), m_pSocket(nullptr)
{
    connect(m_pReconnectTimer, &QTimer::timeout, this, &ULocalClient::ReconnectToServer);
    m_pSocket = new QLocalSocket(this);
    connect(m_pSocket, &QLocalSocket::errorOccurred, this, &ULocalClient::ErrorProc);
    connect(m_pSocket, &QLocalSocket::connected, this, &ULocalClient::ConnectSuccess);
    connect(m_pSocket, &QLocalSocket::disconnected, this, &ULocalClient::DisconnectFromServer);
    connect(m_pSocket, &QLocalSocket::readyRead, this, &ULocalClient::RcvData);
    m_pSocket->connectToServer(QString::fromLatin1(ULocalMessage::ServerName), QIODevice::ReadWrite);
}

ULocalClient::~ULocalClient() = default;

qint64 ULocalClient::SendData(const QString& text)
{
    if (m_pSocket == nullptr)
        return -1;
    return m_pSocket->write(ULocalMessage::Encode(text));
}

void ULocalClient::ReconnectToServer()
{
    m_pReconnectTimer->stop();
    m_pSocket->connectToServer(QString::fromLatin1(ULocalMessage::ServerName), QIODevice::ReadWrite);
    USysLog::Instance()->Info(ULocalMessage::LoggerName,
                              UStrLogItem("ReconnectToServer , Key =   %s", m_strKey.toUtf8().constData()));
}

void ULocalClient::ErrorProc(QLocalSocket::LocalSocketError error)
{
    USysLog::Instance()->Error(ULocalMessage::LoggerName, UStrLogItem("Connect server error. state = %d, key = %s",
                                                                     static_cast<int>(error),
                                                                     m_strKey.toUtf8().constData()));
    m_pSocket->close();
    m_pReconnectTimer->start(ReconnectIntervalMs);
}

void ULocalClient::ConnectSuccess()
{
    USysLog::Instance()->Info(ULocalMessage::LoggerName,
                              UStrLogItem("ConnectSuccess, Key =  %s", m_strKey.toUtf8().constData()));
    m_pSocket->write(ULocalMessage::Encode(m_strKey));
}

void ULocalClient::DisconnectFromServer()
{
    USysLog::Instance()->Error(ULocalMessage::LoggerName,
                               UStrLogItem("DisconnectFromServer , Key =  %s", m_strKey.toUtf8().constData()));
}

void ULocalClient::RcvData()
{
    emit SigRecvData(ULocalMessage::Decode(m_pSocket->readAll()));
}
