#pragma once

#include <QPushButton>
#include <QStringList>

class QLabel;
class UAdjustablePushButtonPart;

// A checkable push button that also carries a setting from a fixed list: a
// title over a value row with two stepping arrows (the shell button of the
// advanced panel). The arrows take their own presses, so stepping never
// toggles the button.
class UAdjustablePushButton : public QPushButton
{
    Q_OBJECT

public:
    UAdjustablePushButton(const QString& title, const QStringList& texts, int startIndex, QWidget* parent);
    ~UAdjustablePushButton() override;

    // Cyan title and value, else #D2D2D2.
    void SetHighlighted(bool highlighted);
    void SetCurrentIndex(int index);
    int GetCurrentIndex() const;

    QLabel* GetTitleLabel() const { return m_pTitleLabel; }
    UAdjustablePushButtonPart* GetValuePart() const { return m_pPart; }

signals:
    void SigMenuValue(int nIndex);

public slots:
    void onValueChange(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_strTitle;
    QLabel* m_pTitleLabel;
    UAdjustablePushButtonPart* m_pPart;
    // The title's colour and size in pixels (less in a button lower than
    // its full height).
    QString m_strTitleColour = QStringLiteral("#D2D2D2");
    int m_nTitlePixels = 16;
};
