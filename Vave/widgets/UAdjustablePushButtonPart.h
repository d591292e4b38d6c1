#pragma once

#include <QFrame>
#include <QStringList>

class QLabel;
class UPushButtonLabel;

// The value row of an adjustable button: the current entry of a fixed list
// between two arrows; the left arrow steps towards the list's start, the
// right one towards its end. The index never leaves the list.
class UAdjustablePushButtonPart : public QFrame
{
    Q_OBJECT

public:
    UAdjustablePushButtonPart(int startIndex, const QStringList& texts, QWidget* parent);
    ~UAdjustablePushButtonPart() override;

    int GetCurrentIndex() const { return m_nCurrentIndex; }
    // Shows the entry; emits nothing.
    void SetCurrentIndex(int index);
    void SetTextColour(const QString& colour);
    // The value's size in points (12 unless its button is made lower).
    void SetValuePointSize(int points);

    QLabel* GetValueLabel() const { return m_pValueLabel; }
    UPushButtonLabel* GetBackwardArrow() const { return m_pBackward; }
    UPushButtonLabel* GetForwardArrow() const { return m_pForward; }

signals:
    void ValueChange(int value);

public slots:
    // One entry towards the list's end (the right arrow).
    void SlotBackward();
    // One entry towards the list's start (the left arrow).
    void SlotForward();

private:
    void Show(int index);

    QLabel* m_pValueLabel;
    QString m_strCurrent;
    int m_nCurrentIndex;
    QStringList m_listTexts;
    UPushButtonLabel* m_pBackward;
    UPushButtonLabel* m_pForward;
};
