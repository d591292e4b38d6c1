#pragma once

#include <QPushButton>
#include <QStringList>

class QLabel;
class UMenuWidget2;
class UViewMenu;

// The region-shape button of the analysis panels: the icon of the current
// shape over its name and a drop-down arrow. Released while inactive it asks
// to become the active tool; released while active it opens the menu of
// shape icons to its left with the pointer on the current shape.
class UPushButtonWithMenu2 : public QPushButton
{
    Q_OBJECT

public:
    UPushButtonWithMenu2(const QString& name, const QStringList& items, QWidget* parent);
    ~UPushButtonWithMenu2() override;

    // The activated or normal look, with the icon of that file stem.
    void SetIconStem(const char* stem);
    void SetCurrentChoice(int index) { m_nCurrent = index; }

    UViewMenu* GetMenu() const { return m_pMenu; }
    int GetCurrent() const { return m_nCurrent; }
    QLabel* GetIconLabel() const { return m_pIconLabel; }
    QLabel* GetNameLabel() const { return m_pNameLabel; }
    UMenuWidget2* GetMenuWidget() const { return m_pMenuWidget; }

    bool m_bActivated = true;

signals:
    void sigChangeChoose(int index);
    void sigActiveButton();

public slots:
    void onMenuCTrigered(QAction* action);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    UViewMenu* m_pMenu;
    QStringList m_listItems;
    int m_nCurrent = 0;
    QLabel* m_pNameLabel;
    QLabel* m_pIconLabel;
    UMenuWidget2* m_pMenuWidget;
    QString m_strName;
    // The name's size in pixels: less in a button lower than its full height.
    int m_nNamePixels = 15;
};
