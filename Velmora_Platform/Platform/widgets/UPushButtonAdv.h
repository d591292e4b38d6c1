#pragma once

#include "VelmoraPlatformExport.h"

#include <QPushButton>
#include <QString>
#include <QVector>

#include <string>
#include <vector>

class QAction;
class QLabel;
class UPushButtonMenuWidget;
class UPushButtonUnit2Widget;
class UPushButtonUnitWidget;
class UViewMenu;

// A parameter button: its title and its current value, chosen from a fixed
// list. Mode 0 shows the value over a line with a drop-down mark and picks
// it from a menu; any other mode shows a stepper under the title.
class VELMORA_PLATFORM_EXPORT UPushButtonAdv : public QPushButton
{
    Q_OBJECT
public:
    UPushButtonAdv(const QString& title, const QVector<QString>& items, int mode, int index, QWidget* parent);
    UPushButtonAdv(const QString& title, const std::vector<int>& items, int mode, int index, QWidget* parent);
    UPushButtonAdv(const QString& title, const std::vector<std::string>& items, int mode, int index,
                   QWidget* parent);

signals:
    void SigMenuValue(int nIndex);

public slots:
    void onMenuCTrigered(QAction* action);
    void onUnit2ValueChange(QString value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void InitUI();
    void InitLayout();
    void InitLayoutWhileUnit();
    void InitLayoutWhileUnit2();
    void InitMenu();
    void EmitEqualItems(const QString& value);

    QString m_title;
    int m_mode = 0;
    QVector<QString> m_items;
    int m_index = 0;
    QLabel* m_pTitleLabel = nullptr;
    UPushButtonUnitWidget* m_pUnitWidget = nullptr;
    UPushButtonMenuWidget* m_pMenuWidget = nullptr;
    UViewMenu* m_pMenu = nullptr;
    UPushButtonUnit2Widget* m_pUnit2Widget = nullptr;
};
