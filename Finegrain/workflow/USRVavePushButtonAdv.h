#pragma once

#include <QPushButton>
#include <QString>
#include <QVector>

#include <vector>

class QAction;
class QLabel;
class UPushButtonMenuWidget;
class UPushButtonUnit2Widget;
class UPushButtonUnitWidget;
class UViewMenu;

// A push button with a title and a current value chosen from a list of
// texts. The value-box form shows the value between a backward and a
// forward arrow and also steps with the mouse wheel; the menu form shows it
// in a box and picks it from a pop-up menu. The checked and enabled looks
// follow what the owner sets, not only the button's own state.
class USRVavePushButtonAdv : public QPushButton
{
    Q_OBJECT
public:
    // Form 0 is the menu form, any other value the value-box form.
    USRVavePushButtonAdv(const QString& title, const QVector<QString>& items, int form, int index,
                         QWidget* parent = nullptr);
    USRVavePushButtonAdv(const QString& title, const std::vector<int>& items, int form, int index,
                         QWidget* parent = nullptr);

    // The look of the QA panels' buttons, shared by every panel button.
    static QString PanelButtonStyle();

    void SetCheckedStyle(bool checked);
    void SetEnabledStyle(bool enabled);
    // Shows `value` when it is one of the items; no signal.
    void SetCurValue(QString value);
    // Replaces the items; the current index stays when the new list has it,
    // else 0, and the value is announced again.
    void SetMenu(QVector<QString> items);

    int CurrentIndex() const { return m_nCurIndex; }
    // The item at the current index; empty when the index has none.
    QString CurrentValue() const
    {
        return m_nCurIndex >= 0 && m_nCurIndex < m_vecItems.size() ? m_vecItems.at(m_nCurIndex) : QString();
    }

signals:
    void SigMenuValue(int nIndex);

public slots:
    void onMenuCTrigered(QAction* action);
    void onUnit2ValueChange(QString value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    QString m_strTitle;
    int m_nForm = 1;
    QVector<QString> m_vecItems;
    int m_nCurIndex = 0;
    bool m_bCheckedStyle = false;
    QLabel* m_pTitleLabel = nullptr;
    UPushButtonUnit2Widget* m_pUnit2Widget = nullptr;
    UPushButtonUnitWidget* m_pUnitWidget = nullptr;
    UPushButtonMenuWidget* m_pMenuWidget = nullptr;
    UViewMenu* m_pMenu = nullptr;

private:
    void InitUI();
    void InitLayoutWhileUnit2();
    void InitLayoutWhileUnit();
    void FillMenu();
    void SetTitleColour(const char* colour);
};
