#include "UProcessManager.h"

#include "ULocalMessage.h"

#include <QProcessEnvironment>
#include <QStringList>

UProcessManager* UProcessManager::s_pInstance = nullptr;

QString UProcessManager::ProgramFileForType(int analysisType)
{
    switch (analysisType)
    {
    case 1:
        return QStringLiteral("Vave");
    case 2:
        return QStringLiteral("Quiver");
    case 3:
        return QStringLiteral("Elasto");
    case 5:
        return QStringLiteral("Finegrain");
    case 6:
        return QStringLiteral("PA");
    default:
        return QString();
    }
}

UProcessManager* UProcessManager::GetInstance()
{
    if (s_pInstance == nullptr)
        s_pInstance = new UProcessManager;
    return s_pInstance;
}

void UProcessManager::ReleaseInstance()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

UProcessManager::UProcessManager() : QObject(nullptr) {}

UProcessManager::~UProcessManager()
{
    CloseAllProcesses();
}

void UProcessManager::StartProcess(const QString& programPath, const ProcessInfo& info)
{
    QStringList arguments{info.strKey, QString("%1").arg(info.nMode), QString("%1").arg(info.nArchiveIndex)};
    for (const QString& path : info.vecFilePath)
        arguments << path;
    Start(programPath, info, arguments, info.vecFilePath.empty() ? QString() : info.vecFilePath.front());
}

void UProcessManager::StartFlowUpProcess(const QString& programPath, const ProcessInfo& info)
{
    QStringList arguments{info.strKey, QString("%1").arg(info.nMode), QString("%1").arg(info.nArchiveIndex),
                          QString::number(static_cast<qulonglong>(info.vecFlowUpFile.size()), 10)};
    for (const auto& [index, path] : info.vecFlowUpFile)
        arguments << QString::number(index) << path;
    Start(programPath, info, arguments, info.vecFlowUpFile.empty() ? QString() : info.vecFlowUpFile.front().second);
}

void UProcessManager::Start(const QString& programPath, const ProcessInfo& info, const QStringList& arguments,
                            const QString& firstFile)
{
    auto* process = new QProcess(this);
    // Told only when its window cannot land in a tab; a launcher started by
    // one that could not host it says nothing of that to its own programs.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QString::fromLatin1(ULocalMessage::NotHostedVariable));
    if (!info.strNotHosted.isEmpty())
        environment.insert(QString::fromLatin1(ULocalMessage::NotHostedVariable), info.strNotHosted);
    process->setProcessEnvironment(environment);
    connect(process, SIGNAL(errorOccurred(QProcess::ProcessError)), this,
            SLOT(slotHandleProcessError(QProcess::ProcessError)));
    // An argument vector: no shell ever sees a path or a key.
    process->start(programPath, arguments, QIODevice::ReadWrite);
    // Written after the start call: an error reported during it finds no
    // record, and the record then waits for IsProcessRunning.
    ProcessRecord& record = m_Records[info.strKey];
    record.strKey = info.strKey;
    record.strTitle = info.strTitle;
    record.strFilePath = firstFile;
    record.pProcess = process;
}

void UProcessManager::CloseRunning(QProcess* process)
{
    // Noted first: the end is reported during the close.
    if (process->state() != QProcess::NotRunning)
        m_Closed.insert(process);
    // Closing kills the program and waits for it to end.
    while (process->state() != QProcess::NotRunning)
        process->close();
}

void UProcessManager::CloseProcess(const QString& key)
{
    const auto found = m_Records.constFind(key);
    if (found != m_Records.constEnd())
    {
        QProcess* process = found->pProcess;
        CloseRunning(process);
        // The killed program's error notification may have removed it.
        m_Records.remove(key);
    }
    emit sigCloseFile(key);
}

void UProcessManager::CloseAllProcesses()
{
    // By a copy of the keys: a receiver of sigCloseFile may close programs
    // itself.
    const QStringList keys = m_Records.keys();
    for (const QString& key : keys)
    {
        const auto found = m_Records.constFind(key);
        if (found == m_Records.constEnd())
            continue;
        const ProcessRecord record = *found;
        // Blocked: the closed program's error notice must not reach
        // slotHandleProcessError during the walk.
        const bool blocked = record.pProcess->blockSignals(true);
        CloseRunning(record.pProcess);
        record.pProcess->blockSignals(blocked);
        m_Records.remove(key);
        emit sigCloseFile(record.strKey);
    }
}

bool UProcessManager::IsProcessRunning(const QString& key)
{
    const auto found = m_Records.constFind(key);
    if (found == m_Records.constEnd())
        return false;
    if (found->pProcess->state() != QProcess::NotRunning)
        return true;
    m_Records.remove(key);
    return false;
}

void UProcessManager::ChangeOpenFileInfo(const QString& key, const QString& newPath, QString& name)
{
    for (auto it = m_Records.begin(); it != m_Records.end(); ++it)
    {
        if (it->strKey != key)
            continue;
        it->strFilePath = newPath;
        const int dash = it->strTitle.indexOf('-');
        const QString head = dash < 0 ? it->strTitle : it->strTitle.left(dash);
        it->strTitle = head + "-" + name;
        name = it->strTitle;
        return;
    }
}

void UProcessManager::slotAddPage(const QString& key, QWindow* window)
{
    const auto found = m_Records.constFind(key);
    if (found != m_Records.constEnd())
        emit sigOpenPage(key, found->strTitle, window);
}

void UProcessManager::slotHandleProcessError(QProcess::ProcessError error)
{
    (void)error;
    auto* process = qobject_cast<QProcess*>(sender());
    for (auto it = m_Records.begin(); it != m_Records.end(); ++it)
    {
        if (it->pProcess != process)
            continue;
        process->kill();
        m_Records.erase(it);
        return;
    }
}
