// The range editors of a Min and Max pair: the four refusals of typed values
// with their texts, Enter checked as leaving the field, the 5-step arrows,
// a drag of Max below Min, the automatic mode and a range without width.

#include "MyLineEdit.h"
#include "USlider.h"
#include "USlidingBlockOwner.h"
#include "USlidingBlockWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
// The holder of the two editors, as the scale dialog is.
class RangeOwner : public QWidget, public USlidingBlockOwner
{
public:
    // Both editors are children of this widget, which deletes them. The range is set before the
    // values, and the arrows are updated once both values stand.
    RangeOwner()
    {
        min = new USlidingBlockWidget("Min", this);
        max = new USlidingBlockWidget("Max", this);
        for (USlidingBlockWidget* editor : {min, max})
        {
            editor->resize(300, 90);
            editor->SetRange(0, 100);
        }
        min->SetValue(20);
        max->SetValue(30);
        min->UpdateArrowStates(true);
    }
    USlidingBlockWidget* GetMinEditor() const override { return min; }
    USlidingBlockWidget* GetMaxEditor() const override { return max; }
    bool IsAutoMode() const override { return autoMode; }

    USlidingBlockWidget* min;
    USlidingBlockWidget* max;
    bool autoMode = false;
};

// The message of the next error box, which is then closed.
QString* AnswerNextBox()
{
    // Static, because the timer fills it after this function has returned and the caller still
    // reads it through the pointer.
    static QString message;
    message.clear();
    // Must be armed before the call that opens the box: that call blocks in the box's own event
    // loop, and the timer fires there.
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        // Without a box the message stays empty, so the comparison in the test fails instead of
        // passing unnoticed.
        if (box == nullptr)
            return;
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text().startsWith("The input"))
                message = label->text();
        // Closes the box, which lets the blocked call return.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    return &message;
}

// Focus comes before the text, as it does for a user. The typed text is not checked until the
// field is left or Enter is pressed.
void Type(USlidingBlockWidget* editor, const QString& text)
{
    editor->OnLineEditFocusIn();
    editor->GetLineEdit()->setText(text);
}

TEST(SlidingBlockTest, TypedValuesAreRefusedWithTheirTexts)
{
    RangeOwner owner;
    // The range is 0 to 100 with Min 20 and Max 30. 150 is outside the range, 35 for Min is above
    // Max, and 10 for Max is below Min. 12.345 has too many decimals and is below Min as well, so
    // it also shows that the precision is checked first.
    const struct
    {
        bool onMin;
        const char* typed;
        const char* refusal;
    } cases[] = {
        {false, "12.345", USlidingBlockWidget::kPrecisionRefusal},
        {false, "150", USlidingBlockWidget::kBoundaryRefusal},
        {true, "35", USlidingBlockWidget::kMaximumRefusal},
        {false, "10", USlidingBlockWidget::kMinimumRefusal},
    };
    for (const auto& c : cases)
    {
        USlidingBlockWidget* editor = c.onMin ? owner.min : owner.max;
        const double before = editor->m_dCurValue;
        const QString shown = editor->GetLineEdit()->text();
        QSignalSpy changed(editor, &USlidingBlockWidget::signalValueChange);
        Type(editor, c.typed);
        QString* message = AnswerNextBox();
        editor->OnLineEditFocusOut();
        EXPECT_EQ(*message, c.refusal) << c.typed;
        EXPECT_EQ(editor->GetLineEdit()->text(), shown) << c.typed;
        EXPECT_EQ(editor->m_dCurValue, before);
        EXPECT_TRUE(changed.isEmpty());
    }
}

TEST(SlidingBlockTest, AnAcceptedValueKeepsItsTextAndEnterChecksToo)
{
    RangeOwner owner;
    // Raised from 30 to make room for the 30.5 typed into Min further down.
    owner.max->SetValue(80);
    QSignalSpy changed(owner.min, &USlidingBlockWidget::signalValueChange);
    Type(owner.min, "25");
    owner.min->OnLineEditFocusOut();
    EXPECT_EQ(owner.min->m_dCurValue, 25);
    // The typed text stays as it is, while the arrows and the slider write two decimals, as in
    // "35.00".
    EXPECT_EQ(owner.min->GetLineEdit()->text(), "25");
    EXPECT_EQ(changed.size(), 1);
    EXPECT_FLOAT_EQ(owner.min->GetSlider()->getCurMinValue(), 25);

    // Enter in the line edit runs the same check.
    Type(owner.min, "30.5");
    QTest::keyClick(owner.min->GetLineEdit(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(owner.min->m_dCurValue, 30.5);
    EXPECT_EQ(changed.size(), 2);
}

TEST(SlidingBlockTest, ArrowsStepAFifthOfTheRangeAndStopAtTheOtherBound)
{
    RangeOwner owner;
    owner.min->grab(); // the arrows' areas are those of the last paint
    owner.max->grab();
    QSignalSpy changed(owner.max, &USlidingBlockWidget::signalValueChange);
    auto click = [](USlidingBlockWidget* editor, QRectF area) {
        QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, area.center().toPoint());
    };
    click(owner.max, owner.max->GetIncreaseArea());
    // One click adds 5: Max goes from 30 to 35.
    EXPECT_DOUBLE_EQ(owner.max->m_dCurValue, 35);
    EXPECT_EQ(owner.max->GetLineEdit()->text(), "35.00");
    EXPECT_EQ(changed.size(), 1);
    // Max steps down to Min's value at the most.
    click(owner.max, owner.max->GetDecreaseArea());
    click(owner.max, owner.max->GetDecreaseArea());
    click(owner.max, owner.max->GetDecreaseArea());
    // Three clicks take Max from 35 over 30 and 25 to 20, where it meets Min and its decrease
    // arrow is switched off.
    EXPECT_DOUBLE_EQ(owner.max->m_dCurValue, 20);
    EXPECT_FALSE(owner.max->m_bDecreaseEnabled);

    // At the range's minimum Min's decrease arrow is inactive.
    owner.min->SetValue(0);
    owner.min->UpdateArrowStates(true);
    EXPECT_FALSE(owner.min->m_bDecreaseEnabled);
    QSignalSpy minChanged(owner.min, &USlidingBlockWidget::signalValueChange);
    click(owner.min, owner.min->GetDecreaseArea());
    // A click on the area of an inactive arrow neither signals nor changes the value.
    EXPECT_TRUE(minChanged.isEmpty());
    EXPECT_EQ(owner.min->m_dCurValue, 0);

    owner.autoMode = true;
    // The owner's mode is read when the arrow states are updated, so each editor needs the call
    // after the flag has changed.
    owner.max->UpdateArrowStates(true);
    owner.min->UpdateArrowStates(true);
    EXPECT_FALSE(owner.min->m_bIncreaseEnabled || owner.min->m_bDecreaseEnabled);
    EXPECT_FALSE(owner.max->m_bIncreaseEnabled || owner.max->m_bDecreaseEnabled);
}

TEST(SlidingBlockTest, DraggingMaxBelowMinStopsAtMin)
{
    RangeOwner owner;
    QSignalSpy changed(owner.max, &USlidingBlockWidget::signalValueChange);
    owner.max->OnSliderValueChanged(10.0f, 0.0f);
    // A drag to 10 is held at Min's 20, and value, handle and text all agree on it.
    EXPECT_DOUBLE_EQ(owner.max->m_dCurValue, 20);
    EXPECT_FLOAT_EQ(owner.max->GetSlider()->getCurMinValue(), 20);
    EXPECT_EQ(owner.max->GetLineEdit()->text(), "20.00");
    // Putting the handle back from 10 to 20 must not signal a second time.
    EXPECT_EQ(changed.size(), 1);
    owner.max->OnSliderValueChanged(75.0f, 0.0f);
    EXPECT_DOUBLE_EQ(owner.max->m_dCurValue, 75);
}

TEST(SlidingBlockTest, ARangeWithoutWidthPutsTheHandleAtTheStart)
{
    RangeOwner owner;
    owner.min->SetRange(4, 4);
    owner.min->SetValue(4);
    // A width of 0 cannot be divided by, so the handle goes to 0 for a value inside the range and
    // for one outside it.
    EXPECT_EQ(owner.min->HandlePosition(4), 0);
    EXPECT_EQ(owner.min->HandlePosition(7), 0);
    EXPECT_EQ(owner.min->GetSlider()->getCurMinValue(), 0);
    owner.min->SetRange(0, 200);
    // The position is a percentage of the range: 50 of 200 is 25.
    EXPECT_DOUBLE_EQ(owner.min->HandlePosition(50), 25);
    EXPECT_DOUBLE_EQ(owner.min->HandlePosition(200), 100);
}
} // namespace
