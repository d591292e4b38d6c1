#pragma once

#include "DialogFrame.h"
#include "UExamFilesInfo.h"

#include <QMap>
#include <QString>

#include <vector>

class QTableWidget;
class QWidget;
class UViewButton;

// Lists the archive's files that go with DICOM images about to be deleted
// (their results and copies) and asks to go on: accepted (1) or rejected
// (0). It deletes nothing itself.
class UDeleteFileDialog : public DialogFrame
{
    Q_OBJECT
public:
    // Each DICOM file's path with the records of the files derived from it,
    // which lie in the DICOM file's exam folder.
    using FileMap = QMap<QString, std::vector<UExamFilesInfo>>;

    UDeleteFileDialog(FileMap files, QWidget* parent);
    ~UDeleteFileDialog() override;

    // Where a derived file of the DICOM file lies.
    static QString FullPathOf(const QString& dicomPath, const UExamFilesInfo& file);
    // "Source File" for a path whose extension is ".dcm" in any case,
    // otherwise (a path without extension too) "Result File".
    static QString FileTypeText(const QString& path);

    QWidget* Content() const { return m_pContent; }
    QTableWidget* Table() const { return m_pTable; }
    UViewButton* OkButton() const { return m_pOkButton; }
    UViewButton* CancelButton() const { return m_pCancelButton; }

public slots:
    void OnOKButtonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitButtons();
    void InitContent();
    void FillRows(const FileMap& files);

    QWidget* m_pContent = nullptr;
    QTableWidget* m_pTable = nullptr;
    UViewButton* m_pOkButton = nullptr;
    UViewButton* m_pCancelButton = nullptr;
    QString m_strOkText;
    QString m_strCancelText;
};
