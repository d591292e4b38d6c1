// The shell button: the arrows step through the 39 shell texts without
// leaving the list or toggling the button, SetCurrentIndex is silent, and
// the highlight colours the title and the value.

#include "UAdjustablePushButton.h"
#include "UAdjustablePushButtonPart.h"
#include "UPushButtonLabel.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
// The entry for i has the index i + 19, so index 19 is "0 mm" and the last, 38, is "9.5 mm". The
// 'g' format drops trailing zeros: "-7 mm", not "-7.0 mm".
QStringList ShellTexts()
{
    QStringList texts;
    for (int i = -19; i <= 19; ++i)
        texts << QString("%1 mm").arg(QString::number(i * 0.5, 'g'));
    return texts;
}

// Sends the press without a release, since the arrows step on the press.
void Click(QWidget* arrow)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(2, 2), arrow->mapToGlobal(QPoint(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(arrow, &press);
}

TEST(AdjustableButtonTest, TheArrowsStepThroughTheShellTexts)
{
    UAdjustablePushButton button("Shell", ShellTexts(), 19, nullptr);
    button.setCheckable(true);
    UAdjustablePushButtonPart* part = button.GetValuePart();
    EXPECT_EQ(part->GetValueLabel()->text(), "0 mm");
    QSignalSpy chosen(&button, &UAdjustablePushButton::SigMenuValue);
    QSignalSpy toggled(&button, &QPushButton::toggled);

    // The arrow named backward raises the index, here from 19 to 20, and the one named forward
    // lowers it.
    Click(part->GetBackwardArrow()); // the right arrow
    EXPECT_EQ(part->GetValueLabel()->text(), "0.5 mm");
    Click(part->GetForwardArrow()); // the left arrow
    Click(part->GetForwardArrow());
    EXPECT_EQ(part->GetValueLabel()->text(), "-0.5 mm");
    // One signal for each click, carrying the new index: 20, 19, 18.
    ASSERT_EQ(chosen.size(), 3);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 20);
    EXPECT_EQ(chosen.at(2).at(0).toInt(), 18);
    EXPECT_EQ(button.GetCurrentIndex(), 18);
    EXPECT_TRUE(toggled.isEmpty());
    EXPECT_FALSE(button.isChecked());

    // At the ends nothing happens.
    button.SetCurrentIndex(0);
    EXPECT_EQ(part->GetValueLabel()->text(), "-9.5 mm");
    Click(part->GetForwardArrow());
    button.SetCurrentIndex(38);
    EXPECT_EQ(part->GetValueLabel()->text(), "9.5 mm");
    Click(part->GetBackwardArrow());
    // Still the three from above: neither the clicks at the two ends nor the two SetCurrentIndex
    // calls have signalled.
    EXPECT_EQ(chosen.size(), 3);
    EXPECT_EQ(button.GetCurrentIndex(), 38);

    button.SetCurrentIndex(5);
    // (5 - 19) * 0.5 = -7. The label follows SetCurrentIndex although no signal is sent.
    EXPECT_EQ(part->GetValueLabel()->text(), "-7 mm");
    EXPECT_EQ(chosen.size(), 3) << "silent";
    // The last valid index is 38, one less than the 39 texts.
    button.SetCurrentIndex(39);
    EXPECT_EQ(button.GetCurrentIndex(), 5) << "an index outside the list changes nothing";
}

TEST(AdjustableButtonTest, HighlightColoursTitleAndValue)
{
    UAdjustablePushButton button("Shell", ShellTexts(), 19, nullptr);
    button.setCheckable(true);
    EXPECT_TRUE(button.GetTitleLabel()->styleSheet().contains("color:#D2D2D2"));
    // The highlight is carried by the labels' style sheets and leaves the checked state alone, so
    // the two can be combined freely.
    button.SetHighlighted(true);
    EXPECT_TRUE(button.GetTitleLabel()->styleSheet().contains("color:rgb(0,255,255)"));
    EXPECT_TRUE(button.GetValuePart()->GetValueLabel()->styleSheet().contains("color:rgb(0,255,255)"));
    EXPECT_FALSE(button.isChecked()) << "the checked look is the button's own";
    button.SetHighlighted(false);
    EXPECT_TRUE(button.GetValuePart()->GetValueLabel()->styleSheet().contains("color:#D2D2D2"));
    // The checked look is a rule in the button's style sheet, so Qt applies it whenever the button
    // is toggled.
    EXPECT_TRUE(button.styleSheet().contains("QPushButton:checked{background-color:rgb(0,42,42)"));
}
} // namespace
