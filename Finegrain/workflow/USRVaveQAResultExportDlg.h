#pragma once

#include "DialogFrame.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class QSettings;
class UViewButton;

// The "Export" dialog: what to export (the screen image, the measurement
// tables) and into which folder. It starts from the answers kept in group
// "Export" of the program's settings file and writes them back only when
// OK is pressed with a folder that exists.
class USRVaveQAResultExportDlg : public DialogFrame {
    Q_OBJECT
public:
    explicit USRVaveQAResultExportDlg(QWidget* parent);
    ~USRVaveQAResultExportDlg() override;

    // The settings file: "UserDataPath" + "/Setting/VAVE/SRCEUS_Setting.ini".
    static QString SettingFilePath();

    // Valid after acceptance.
    bool m_bExportScreenShot = false;
    bool m_bExportMeasResult = false;
    QString m_strExportPath;

public slots:
    void OnOKButtonClicked();
    void OnExportPathButtonClicked();

public:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitUI();
    void LoadSetting();
    void SaveSetting();
    UViewButton* MakeButton(const QString& text);

    QString m_strOkText;
    QString m_strCancelText;
    QWidget* m_pContent = nullptr;
    QCheckBox* m_pScreenShotBox = nullptr;
    QCheckBox* m_pMeasResultBox = nullptr;
    QLineEdit* m_pPathEdit = nullptr;
    UViewButton* m_pBrowseButton = nullptr;
    UViewButton* m_pOkButton = nullptr;
    UViewButton* m_pCancelButton = nullptr;
};
