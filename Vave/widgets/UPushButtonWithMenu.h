#pragma once

#include "IResultChangeObserver.h"

#include <QPushButton>
#include <QStringList>

class QLabel;
class UMenuWidget;
class UViewMenu;

// The advanced panel's smoothing button: a big "S" over its name and a
// drop-down arrow; a press opens the menu of smoothing levels, and choosing
// another level recomputes the global region study with it, reported by
// sigSmoothLevelChanged once the recomputation has ended.
class UPushButtonWithMenu : public QPushButton, public IResultChangeObserver
{
    Q_OBJECT

public:
    // `image` is not used.
    UPushButtonWithMenu(const QString& name, const QString& image, const QStringList& items, QWidget* parent);
    ~UPushButtonWithMenu() override;

    // Takes the enabled state into the looks.
    void RefreshStyle();
    void OnResultChanged() override;

    UViewMenu* GetMenu() const { return m_pMenu; }
    int GetCurrent() const { return m_nCurrent; }
    QLabel* GetLetterLabel() const { return m_pLetterLabel; }
    QLabel* GetNameLabel() const { return m_pNameLabel; }
    UMenuWidget* GetMenuWidget() const { return m_pMenuWidget; }

signals:
    void sigSmoothLevelChanged();

public slots:
    void onMenuCTrigered(QAction* action);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyLook();

    UViewMenu* m_pMenu;
    QStringList m_listItems;
    int m_nCurrent = 0;
    QLabel* m_pNameLabel;
    QLabel* m_pLetterLabel;
    UMenuWidget* m_pMenuWidget;
    bool m_bEnabled;
    QString m_strName;
    // The letter's and the name's sizes in pixels: less in a button lower
    // than its full height.
    int m_nLetterPixels = 25;
    int m_nNamePixels = 16;
};
