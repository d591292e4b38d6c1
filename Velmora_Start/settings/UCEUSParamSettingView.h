#pragma once

#include "USettingPageBaseWidget.h"

#include <QMap>
#include <QString>
#include <QStringList>

class QFrame;
class QLabel;
class QTableWidget;
class UGroupTableView;
class UViewButton;
class UViewComboBox;

// The VAVE parameter group page: named, ordered subsets of the parameter
// library in "VAVE_Setting.ini" (section "Group", one key per group, each
// name followed by a tab) and the current group ("Current_Group_Name"). A
// group is written when it is made, rewritten from the chosen list when the
// user switches away from it or the settings tab closes, and removed when
// deleted; "Default" is never deleted.
class UCEUSParamSettingView : public USettingPageBaseWidget
{
    Q_OBJECT
public:
    explicit UCEUSParamSettingView(QWidget* parent);
    ~UCEUSParamSettingView() override;

    void SaveSetting() override;

    void ReadGroups();
    void WriteGroup(const QString& name, bool useLibrary);
    void RemoveGroup(const QString& name);
    void WriteCurrentGroupName();

    // For the page's callers and tests.
    const QMap<QString, QStringList>& Groups() const { return m_Groups; }
    QString CurrentGroupName() const { return m_strCurrentGroupName; }
    QStringList ChosenNames() const;
    UViewComboBox* GroupBox() const { return m_pGroupCombo; }
    QTableWidget* LibraryList() const;
    QTableWidget* ChosenList() const;

public slots:
    void SlotGroupComboxChange(int index);
    void SlotCreateGroup();
    void SlotInputGroupName(const QString& name);
    void SlotDeleteGroup();
    void SlotLeftToRight();
    void SlotLeftAllToRight();
    void SlotRightToLeft();
    void SlotRightAllToLeft();
    void SlotTop();
    void SlotUpward();
    void SlotDownward();
    void SlotBottom();

private:
    void InitUI();
    void InitData();
    // The stored name of a box entry: the shown default text is "Default".
    QString StoredName(const QString& text) const;
    QString ShownName(const QString& name) const;
    static int AddTableItem(QTableWidget* list, const QString& name);
    static void SwapRows(QTableWidget* list, int a, int b);
    static void SelectRow(QTableWidget* list, int row);
    static void ClearTable(QTableWidget* list);
    static int SelectedRow(QTableWidget* list);

    QFrame* m_pFrame = nullptr;
    QLabel* m_pSetGroupLabel = nullptr;
    UViewComboBox* m_pGroupCombo = nullptr;
    UViewButton* m_pCreateButton = nullptr;
    UViewButton* m_pDeleteButton = nullptr;
    UGroupTableView* m_pLibraryList = nullptr;
    UGroupTableView* m_pChosenList = nullptr;
    QMap<QString, QStringList> m_Groups;
    QString m_strCurrentGroupName;
    QString m_strPendingName;
    QString m_strDefaultText;
};
