#pragma once

// The storage service's test window: loads the service library by path,
// resolves its C functions by name and offers one button per group of them
// (start, import, query, correct, create patient, create exam, delete exam),
// for trying the service by hand.

#include <QDialog>
#include <QLibrary>
#include <QString>

#include <memory>

class Ui_StoreSvcMateClass;

class StoreSvcMate : public QDialog
{
    Q_OBJECT

public:
    // `library_path` names the service library; the program passes the path
    // of the build's own library.
    explicit StoreSvcMate(const QString& library_path, QWidget* parent = nullptr);
    ~StoreSvcMate() override;

private slots:
    void on_starthButton_clicked();
    void on_importButton_clicked();
    void on_importButton_2_clicked();
    void on_importButton_3_clicked();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_4_clicked();

private:
    using IntCallback = void (*)(int);
    using TextCallback = void (*)(const char*);

    void ResolveFunctions();
    // Whether the service runs; when it does not, tells the user so in a box
    // with the given title and text.
    bool ServiceRunningOrTell(const QString& title, const QString& text);
    // The files the user picks, as one ";"-separated UTF-8 text of native
    // paths; empty when none were picked.
    QByteArray ChooseFiles(const QString& caption);
    // The request both create buttons send, as indented UTF-8 JSON.
    QByteArray PatientExamRequest() const;

    std::unique_ptr<QLibrary> m_pLibrary;
    std::unique_ptr<Ui_StoreSvcMateClass> m_pUi;

    bool (*m_pfnIsRunning)() = nullptr;
    bool (*m_pfnStart)(IntCallback) = nullptr;
    bool (*m_pfnRestart)() = nullptr;
    bool (*m_pfnStop)() = nullptr;
    int (*m_pfnNewImportTask)(IntCallback, IntCallback) = nullptr;
    bool (*m_pfnAddDcmFile)(const char*) = nullptr;
    int (*m_pfnImportDcmFile)() = nullptr;
    void (*m_pfnImportDcmFiles)(const char*, IntCallback, IntCallback) = nullptr;
    void (*m_pfnGetDcmFilesInfo)(const char*, TextCallback) = nullptr;
    bool (*m_pfnCorrectPatientInfo)(const char*, const char*, const char*, const char*, IntCallback) = nullptr;
    int (*m_pfnCreateNewPatient)(const char*) = nullptr;
    const char* (*m_pfnCreateExam)(const char*) = nullptr;
    bool (*m_pfnDelExamById)(const char*, const char*, const char*) = nullptr;
};
