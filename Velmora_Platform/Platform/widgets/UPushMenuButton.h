#pragma once

#include "VelmoraPlatformExport.h"

#include <QFrame>
#include <QString>
#include <QVector>

class QAction;
class QPushButton;
class UViewMenu;

// A checkable main button joined to a narrow drop-down button whose menu
// reports the position of the chosen entry.
class VELMORA_PLATFORM_EXPORT UPushMenuButton : public QFrame
{
    Q_OBJECT
public:
    static const QString m_sChooseBtnStyle;

    UPushMenuButton(const QVector<QString>& items, QWidget* parent, Qt::WindowFlags flags);

    // Callers give it its text or icon.
    QPushButton* getLeftButton() const { return m_pLeftButton; }
    bool isActive() const;

signals:
    void onLeftButtonClicked();
    void sigChangeRoiType(int);

protected slots:
    void onDisplayMenu();
    void onMenuTrigered(QAction* action);

protected:
    // The menu of the last opening; none before the first.
    UViewMenu* lastMenu() const { return m_pMenu; }

private:
    QVector<QString> m_items;
    int m_nChooseBtnWidth = 10;
    QPushButton* m_pLeftButton = nullptr;
    QPushButton* m_pChooseButton = nullptr;
    UViewMenu* m_pMenu = nullptr;
};
