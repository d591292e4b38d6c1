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
// empty. The explanation says why the side is asked and is set as large as
// its box holds it whole (14 points, down to 9 for a long translation).
class UPositionConfigWidget : public QWidget
{
    Q_OBJECT

public:
    // Why the side is asked: it is not known, or the loop's frames could
    // not tell whether its contrast image is in colour.
    enum class Question
    {
        kSide,
        kColourNotTold,
    };

    explicit UPositionConfigWidget(QWidget* parent, Question question = Question::kSide);
    ~UPositionConfigWidget() override;

    // True while the left picture is selected (the start).
    bool IsLeftSelected() const { return m_bLeftSelected; }

    // The example pictures' folder: the program folder's "UserData/VAVE".
    static QString ExampleFolder();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The resizes of the explanation's view: its text set to fit again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onSwitch();

private:
    void ShowSelection();
    void FitExplanation();

    QLabel* m_pLeftLabel;
    QLabel* m_pRightLabel;
    QTextEdit* m_pExplanation;
    UViewButton* m_pSwitchButton;
    bool m_bLeftSelected = true;
};
