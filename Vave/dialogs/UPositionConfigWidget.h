#pragma once

#include <QWidget>

class QLabel;
class QTextEdit;
class UViewButton;

// The content of the contrast image position dialog: an example picture of
// each layout (contrast image on the left, on the right), the selected one
// framed, an explanation and "Switch", which selects the other picture. The
// pictures are read from the program's "UserData/VAVE" folder at every
// resize and stretched to their labels; a missing one leaves its label
// empty.
class UPositionConfigWidget : public QWidget
{
    Q_OBJECT

public:
    explicit UPositionConfigWidget(QWidget* parent);
    ~UPositionConfigWidget() override;

    // True while the left picture is selected (the start).
    bool IsLeftSelected() const { return m_bLeftSelected; }

    // The example pictures' folder: the program folder's "UserData/VAVE".
    static QString ExampleFolder();

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onSwitch();

private:
    void ShowSelection();

    QLabel* m_pLeftLabel;
    QLabel* m_pRightLabel;
    QTextEdit* m_pExplanation;
    UViewButton* m_pSwitchButton;
    bool m_bLeftSelected = true;
};
