// The message dialog base: its icon and mask colour, the close request
// that cancels it, and the count of message dialogs whose loop runs.

#include "DialogTestSupport.h"
#include "UChildMessage.h"
#include "UColorInfoFile.h"
#include "UImage.h"
#include "UMessageDialog.h"

#include <gtest/gtest.h>

namespace
{
using MessageDialogTest = DialogTest;
} // namespace

TEST_F(MessageDialogTest, AnIconKeepsItsMaskColourAndRemovingItRestoresTheSystemOne)
{
    UMessageDialog dialog(&m_Main, 0x7400, 10, 10, 300, 200);
    // The expected colour is read from the colour file instead of being written here, so the test
    // holds for whatever value the file gives.
    const auto system = static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue("ICON_MASK_COLOR"));
    EXPECT_EQ(dialog.GetMaskColor(), system);
    UImage icon;
    // XOR with a non-zero number gives a colour that differs from the system one whatever that is,
    // so the check can't pass by accident.
    dialog.AddImage(&icon, system ^ 0x123456);
    EXPECT_EQ(dialog.GetImage(), &icon);
    EXPECT_EQ(dialog.GetMaskColor(), system ^ 0x123456);
    // The colour passed along with a null image is ignored: the dialog goes back to the system
    // colour, not to 0xABCDEF.
    dialog.AddImage(nullptr, 0xABCDEF);
    EXPECT_EQ(dialog.GetImage(), nullptr);
    EXPECT_EQ(dialog.GetMaskColor(), system);
}

TEST_F(MessageDialogTest, TheCloseRequestCancelsAndTheLoopIsCountedWhileItRuns)
{
    UMessageDialog dialog(&m_Main, 0x7400, 10, 10, 300, 200);
    bool counted = false;
    // This step runs inside the dialog's loop, the one moment at which the count can be seen
    // raised. The close request it then sends ends the loop, so the flag is stored here and
    // checked after DoModal returns.
    m_Driver.Then([&](UBaseDialog* d) {
        counted = UMessageDialog::HasModalMsgDlg();
        UChildMessage request{};
        request.ChildId = UMessageDialog::mCloseBtnId;
        request.Message = 0x1002088;
        d->HandleChildRequest(&request);
    });
    EXPECT_FALSE(UMessageDialog::HasModalMsgDlg());
    EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kCancelButton));
    EXPECT_TRUE(counted);
    EXPECT_FALSE(UMessageDialog::HasModalMsgDlg());
}
