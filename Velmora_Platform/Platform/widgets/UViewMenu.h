#pragma once

#include "VelmoraPlatformExport.h"

#include <QColor>
#include <QMenu>
#include <QString>
#include <QVector>

class QCheckBox;
class QLabel;

// The kit's pop-up menu: black, entries drawn on bar images; plain entries,
// label entries that light up under the pointer, check-box, icon and
// coloured entries, and sub-menus. Users react to triggered(QAction*).
class VELMORA_PLATFORM_EXPORT UViewMenu : public QMenu
{
    Q_OBJECT

public:
    static const QString MENU_STYLE1;
    static const QString MENU_STYLE2;
    static const QString QLabel_STYLE2;
    static const QString QLabel_STYLE3;
    static const QString LABEL_STYLE;
    static const QString LABEL_ICON_STYLE;

    UViewMenu(const QString& title, QWidget* parent);
    UViewMenu(int itemWidth, int itemHeight, int fontSize, QWidget* parent);
    explicit UViewMenu(QWidget* parent = nullptr);
    ~UViewMenu() override;

    QAction* addNormalAction(const QString& text);
    // A label entry that lights up under the pointer; the flag has no effect.
    QAction* addNormalAction(const QString& text, bool);
    QCheckBox* addCheckBoxAction(const QString& text);
    QAction* addIconAction(const QString& iconPath);
    QAction* addLabelAction(const QString& text, QColor colour);
    UViewMenu* addMenu(const QString& title);
    QAction* addMenu(QMenu* menu);

    // Lights the given label entry and dims all others; always false.
    bool LabelEvent(QObject* label);
    bool eventFilter(QObject* watched, QEvent* event) override;

    const QVector<QLabel*>& labels() const { return m_Labels; }

private:
    QLabel* makeLabelEntry(const QString& text);
    QString labelStyle(const QString& templateText) const;

    int m_nItemWidth = 225;
    int m_nItemHeight = 60;
    int m_nFontSize = 18;
    QVector<QLabel*> m_Labels;
};
