// The program's save dialog: a name must be typed before OK is taken;
// Cancel answers 0.

#include "FollowUpTestSupport.h"

#include "UVaveSaveDialog.h"
#include "UViewButton.h"

#include <QApplication>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using vave_followup_test::ModalBoxAnswer;

namespace
{
std::map<QString, UViewButton*> SaveDialogButtons(const QWidget& dialog)
{
    std::map<QString, UViewButton*> buttons;
    for (UViewButton* button : dialog.findChildren<UViewButton*>())
        buttons[button->text()] = button;
    return buttons;
}
} // namespace

// OK with an empty name warns and keeps the dialog; with a name it answers
// 1 and gives the name.
TEST(VaveSaveDialogTest, OkNeedsAName)
{
    UVaveSaveDialog dialog(nullptr);
    EXPECT_EQ(dialog.size(), QSize(450, 220));
    ASSERT_EQ(SaveDialogButtons(dialog).size(), 2U);
    std::unique_ptr<ModalBoxAnswer> warning;
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
        warning = std::make_unique<ModalBoxAnswer>(1);
        SaveDialogButtons(dialog).at("OK")->click();
        stayedOpen = dialog.isVisible() && dialog.result() == 0;
        dialog.findChild<QTextEdit*>()->setPlainText("Liver 3 months");
        SaveDialogButtons(dialog).at("OK")->click();
    });
    EXPECT_EQ(dialog.exec(), 1);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->Boxes(), 1);
    EXPECT_TRUE(warning->Texts().contains("FileName is empty."));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialog.GetFileName(), "Liver 3 months");
}

// Cancel answers 0 whatever was typed; the name stays empty. Over a hidden
// parent the dialog still shows as a window of its own.
TEST(VaveSaveDialogTest, CancelAnswersZero)
{
    QWidget parent;
    UVaveSaveDialog dialog(&parent);
    EXPECT_TRUE(dialog.isWindow());
    QTimer::singleShot(0, [&] {
        dialog.findChild<QTextEdit*>()->setPlainText("unused");
        SaveDialogButtons(dialog).at("Cancel")->click();
    });
    EXPECT_EQ(dialog.exec(), 0);
    EXPECT_TRUE(dialog.GetFileName().isEmpty());
    const auto buttons = SaveDialogButtons(dialog);
    EXPECT_EQ(buttons.at("OK")->geometry(), QRect(450 / 2 - 178, 220 - 50, 168, 40));
    EXPECT_EQ(buttons.at("Cancel")->geometry(), QRect(450 / 2 + 10, 220 - 50, 168, 40));
}
