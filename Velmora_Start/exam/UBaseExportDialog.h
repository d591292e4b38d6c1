#pragma once

#include "DialogFrame.h"

#include <QString>

class QLabel;
class QRadioButton;
class QWidget;
class UViewButton;

// Where and in which layout the exam browser exports: a folder and a
// horizontal or vertical data format, kept in "PAU_Setting.ini" (group
// Export) under the user data folder. OK writes the file, then signals;
// Cancel writes nothing.
class UBaseExportDialog : public DialogFrame
{
    Q_OBJECT
public:
    explicit UBaseExportDialog(QWidget* parent);
    ~UBaseExportDialog() override;

    void accept() override;

    // The user's file; empty (logged) without the user data folder.
    static QString SettingFile();

    QLabel* PathLabel() const { return m_pPathLabel; }
    QRadioButton* HorizontalButton() const { return m_pHorizontal; }
    QRadioButton* VerticalButton() const { return m_pVertical; }
    UViewButton* OkButton() const { return m_pOkButton; }
    UViewButton* CancelButton() const { return m_pCancelButton; }

signals:
    void signalOKButton();

public slots:
    void OnOKButtonClicked();

private slots:
    void onChoosePath();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitBottomButtons();
    void LayoutButtons();
    void InitUI();
    void LoadSetting();
    void SaveSetting();

    QString m_strOkText;
    QString m_strCancelText;
    UViewButton* m_pOkButton = nullptr;
    UViewButton* m_pCancelButton = nullptr;
    QWidget* m_pContent = nullptr;
    QLabel* m_pPathLabel = nullptr;
    UViewButton* m_pChoosePathButton = nullptr;
    QRadioButton* m_pHorizontal = nullptr;
    QRadioButton* m_pVertical = nullptr;
};
