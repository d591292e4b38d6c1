#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>

class MyLineEdit;
class QLabel;
class USlider;
class USlidingBlockOwner;

// Edits one bound ("Min" or "Max") of a value range: the value in a line
// edit between a decrease and an increase arrow, and a slider whose handle
// marks its place in the allowed range. Typed, dragged and stepped values
// stay inside the range and keep Min not above Max (the other editor is the
// owner's, its parent); each accepted change is announced.
class USlidingBlockWidget : public QWidget
{
    Q_OBJECT

public:
    static const char* const kPrecisionRefusal;
    static const char* const kBoundaryRefusal;
    static const char* const kMaximumRefusal;
    static const char* const kMinimumRefusal;

    USlidingBlockWidget(const QString& name, QWidget* parent);

    void SetRange(double minimum, double maximum);
    // Shows the value; announces nothing.
    void SetValue(double value);
    void UpdateArrowStates(bool both);

    double m_dCurValue = 0;
    bool m_bDecreaseEnabled = true;
    bool m_bIncreaseEnabled = true;

    double GetMinimum() const { return m_dMinValue; }
    double GetMaximum() const { return m_dMaxValue; }
    const QString& GetName() const { return m_strName; }
    MyLineEdit* GetLineEdit() const { return m_pLineEdit; }
    USlider* GetSlider() const { return m_pSlider; }
    QRectF GetDecreaseArea() const { return m_rectDecrease; }
    QRectF GetIncreaseArea() const { return m_rectIncrease; }
    // The handle position, 0 to 100, of a value.
    double HandlePosition(double value) const;

signals:
    void signalValueChange();

public slots:
    void OnSliderValueChanged(float position, float unused);
    void OnSliderValueChanged(float value);
    void OnLineEditTextChanged(const QString& text);
    void OnLineEditFocusIn();
    void OnLineEditFocusOut();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    USlidingBlockOwner* Owner() const;
    USlidingBlockWidget* OtherMin() const;
    USlidingBlockWidget* OtherMax() const;
    bool IsMin() const;
    bool IsMax() const;
    void Refuse(const char* message);
    void MoveHandle();
    void ShowTexts();

    double m_dMinValue = 0;
    double m_dMaxValue = 0;
    QRectF m_rectDecrease;
    QRectF m_rectIncrease;
    QString m_strName;
    QLabel* m_pNameLabel;
    MyLineEdit* m_pLineEdit;
    USlider* m_pSlider;
    QString m_strRestoreText;
    QString m_strTypedText;
    bool m_bConnected = false;
};
