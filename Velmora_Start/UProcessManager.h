#pragma once

#include <QMap>
#include <QObject>
#include <QProcess>
#include <QSet>
#include <QString>

#include <utility>
#include <vector>

class QWindow;

// The launcher's one owner of the analysis programs it starts: builds each
// program's argument vector (never a shell line), starts it as a child
// process, keeps one record per program under its key, turns a program's
// window announcement into a page request, and closes programs one by one or
// all together. GUI thread only.
class UProcessManager : public QObject
{
    Q_OBJECT
public:
    // A start request. The key is a decimal number unique within one
    // launcher run; modes 0 and 1 take the exam's index, 2 and 3 the
    // patient's.
    struct ProcessInfo
    {
        QString strKey;
        QString strTitle;
        std::vector<QString> vecFilePath;
        std::vector<std::pair<int, QString>> vecFlowUpFile;
        int nArchiveIndex = 0;
        int nMode = 0;
        // Why the program's window cannot land in a tab (the launcher's
        // server does not listen), told to the program in
        // ULocalMessage::NotHostedVariable; empty when it can.
        QString strNotHosted;
    };

    struct ProcessRecord
    {
        QString strKey;
        QString strTitle;
        QString strFilePath;
        // Child of the manager: it lives until the manager goes, also after
        // its record was removed.
        QProcess* pProcess = nullptr;
    };

    // The program files by analysis type (1 VAVE, 2 vector flow, 3
    // elastography, 5 super-resolution VAVE, 6 photoacoustic); empty for any
    // other type. The file lies in the launcher's folder.
    static QString ProgramFileForType(int analysisType);

    static UProcessManager* GetInstance();
    static void ReleaseInstance();

    ~UProcessManager() override;

    void StartProcess(const QString& programPath, const ProcessInfo& info);
    void StartFlowUpProcess(const QString& programPath, const ProcessInfo& info);
    void CloseProcess(const QString& key);
    void CloseAllProcesses();
    bool IsProcessRunning(const QString& key);
    void ChangeOpenFileInfo(const QString& key, const QString& newPath, QString& name);

    // The records in key order (string order), for the tab view and tests.
    const QMap<QString, ProcessRecord>& Records() const { return m_Records; }
    // Whether the process ended because the manager closed it
    // (CloseProcess, CloseAllProcesses), not by itself.
    bool ClosedByLauncher(const QProcess* process) const { return m_Closed.contains(process); }

public slots:
    void slotAddPage(const QString& key, QWindow* window);
    void slotHandleProcessError(QProcess::ProcessError error);

signals:
    void sigOpenPage(const QString& key, const QString& title, QWindow* window);
    void sigCloseFile(const QString& key);

private:
    UProcessManager();

    void Start(const QString& programPath, const ProcessInfo& info, const QStringList& arguments,
               const QString& firstFile);
    // Returns once the program has ended.
    void CloseRunning(QProcess* process);

    QMap<QString, ProcessRecord> m_Records;
    // The processes the manager closed. They live as long as the manager,
    // so no other process takes an address in it.
    QSet<const QProcess*> m_Closed;

    static UProcessManager* s_pInstance;
};
