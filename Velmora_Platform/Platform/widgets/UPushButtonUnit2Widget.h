#pragma once

#include "VelmoraPlatformExport.h"

#include <QFrame>
#include <QString>
#include <QVector>

class QLabel;
class UPushButtonLabel;

// The stepper of a parameter button: forward arrow, value, backward arrow.
// Backward moves to the next item of the list, forward to the previous one.
//
// An index that addresses no item (also after setMenu with an empty list)
// shows no value, keeps index -1 and is reported as a failed check.
class VELMORA_PLATFORM_EXPORT UPushButtonUnit2Widget : public QFrame
{
    Q_OBJECT
public:
    UPushButtonUnit2Widget(int index, const QVector<QString>& items, QWidget* parent);

    void setChildStyle(bool highlighted);
    void setDisabledChildStyle();
    // Makes the first item equal to `value` current and gives its position;
    // a value not in the list changes nothing. No signal.
    void setCurValue(QString value, int& index);
    // Replaces the items, keeps the current index when the new list has it
    // (else 0), shows the item and announces it.
    void setMenu(QVector<QString>& items, int& index);

    int currentIndex() const { return m_index; }
    QString currentText() const { return m_text; }

signals:
    void ValueChange(QString value);

public slots:
    void SlotBackward();
    void SlotForward();

private:
    // Makes `index` current when it addresses an item; otherwise -1 and no text.
    void SelectIndex(int index);
    void Step(int delta);

    QVector<QString> m_items;
    int m_index = -1;
    QString m_text;
    QLabel* m_pValueLabel = nullptr;
    UPushButtonLabel* m_pBackward = nullptr;
    UPushButtonLabel* m_pForward = nullptr;
};
