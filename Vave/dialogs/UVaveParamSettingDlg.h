#pragma once

#include "DialogFrame.h"

#include <QMap>
#include <QString>
#include <QStringList>

class QTableWidget;
class UViewButton;

// Picks one of the parameter groups of the VAVE settings file: the group
// names in a one-column table, the current one selected; after an accepted
// run the chosen name and its value split at tabs (empty pieces kept). It
// reads the file afresh at every opening and writes nothing.
class UVaveParamSettingDlg : public DialogFrame
{
    Q_OBJECT

public:
    UVaveParamSettingDlg(const QString& groupName, QWidget* parent);
    ~UVaveParamSettingDlg() override;

    QTableWidget* m_pTable = nullptr;
    UViewButton* m_pOkButton = nullptr;
    UViewButton* m_pCancelButton = nullptr;
    QString m_strOkText;
    QString m_strCancelText;
    QMap<QString, QStringList> m_mapGroups;
    QStringList m_listGroupParams;
    QString m_strGroupName;

public slots:
    // Without a current row the name given and an empty list remain.
    void OnOKButtonClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitControls();
    void LoadGroups();
};
