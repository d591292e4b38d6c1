#include <gtest/gtest.h>

#include "QtWidgetTestApp.h"
#include "UViewButton.h"
#include "UViewConfirmDlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <map>
#include <string>
#include <vector>

namespace
{
// The dialog's buttons by their texts.
std::map<QString, UViewButton*> ConfirmButtons(const QWidget& dialog)
{
    std::map<QString, UViewButton*> buttons;
    for (auto* button : dialog.findChildren<UViewButton*>())
        buttons[button->text()] = button;
    return buttons;
}

// Answers the next modal box from the event loop: clicks the button with the
// text, or presses Escape when the text is empty.
void ConfirmAnswerLater(const QString& buttonText)
{
    QTimer::singleShot(0, [buttonText] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr)
            return;
        if (buttonText.isEmpty())
        {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        const auto buttons = ConfirmButtons(*box);
        const auto found = buttons.find(buttonText);
        if (found != buttons.end())
            QTest::mouseClick(found->second, Qt::LeftButton);
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
}

QString ConfirmIconStyle(const char* icon)
{
    return "background-color:transparent;border:10px;border-image:url(" + QtWidgetTestApp::UiFolder() + icon +
           ") strech;color:#D2D2D2;";
}
} // namespace

// Button rows: one centred wide button, a pair around the centre, three in a row.
TEST(ViewConfirmDlg, PlacesTheButtonRows)
{
    struct Case
    {
        QString accept, reject, discard;
        std::vector<QRect> places;
    };
    const std::vector<Case> cases = {
        {"OK", "", "", {QRect(185, 270, 250, 40)}},
        {"Yes", "No", "", {QRect(140, 270, 160, 40), QRect(320, 270, 160, 40)}},
        {"Save", "Cancel", "Discard", {QRect(60, 270, 160, 40), QRect(230, 270, 160, 40), QRect(400, 270, 160, 40)}},
        {"", "", "", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.accept.toStdString());
        UViewConfirmDlg dialog(nullptr, UVIEW_DLG_INFO, "Information", "Text", c.accept, c.reject, c.discard);
        EXPECT_EQ(dialog.size(), QSize(620, 320));
        auto buttons = ConfirmButtons(dialog);
        ASSERT_EQ(buttons.size(), c.places.size());
        const QString texts[] = {c.accept, c.reject, c.discard};
        for (size_t i = 0; i < c.places.size(); ++i)
        {
            EXPECT_EQ(buttons[texts[i]]->geometry(), c.places[i]) << texts[i].toStdString();
        }
        const QString border = c.places.empty() ? "border-bottom:20px;" : "border-bottom:80px;";
        EXPECT_TRUE(dialog.styleSheet().contains(border)) << dialog.styleSheet().toStdString();
    }
}

// The icon and message beside each other for every type but input; values
// outside the types show the confirmation icon.
TEST(ViewConfirmDlg, ShowsTheIconOfTheType)
{
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "Dialog_Icon_Confirm.png"}, {1, "Dialog_Icon_Info.png"}, {2, "Dialog_Icon_Warning.png"},
        {3, "Dialog_Icon_Success.png"}, {5, "Dialog_Icon_Error.png"},  {9, "Dialog_Icon_Confirm.png"},
        {-1, "Dialog_Icon_Confirm.png"},
    };
    for (const auto& [type, icon] : cases)
    {
        SCOPED_TRACE(type);
        UViewConfirmDlg dialog(nullptr, static_cast<UVIEW_DLG_TYPE>(type), "T", "The message", "OK", "", "");
        const auto labels = dialog.findChildren<QLabel*>();
        const QLabel* iconLabel = nullptr;
        const QLabel* messageLabel = nullptr;
        for (const QLabel* label : labels)
        {
            if (label->styleSheet() == ConfirmIconStyle(icon))
                iconLabel = label;
            if (label->text() == "The message")
                messageLabel = label;
        }
        ASSERT_NE(iconLabel, nullptr);
        ASSERT_NE(messageLabel, nullptr);
        EXPECT_EQ(iconLabel->geometry(), QRect(77, 120, 80, 80));
        EXPECT_EQ(messageLabel->geometry(), QRect(167, 120, 453, 80));
        EXPECT_TRUE(messageLabel->wordWrap());
        EXPECT_EQ(messageLabel->font().family(), QtWidgetTestApp::kStandardFont);
        EXPECT_EQ(messageLabel->font().pointSize(), 15);
        EXPECT_EQ(dialog.findChild<QLineEdit*>(), nullptr);
    }
}

// The input type: the message above an input line that reports every change.
TEST(ViewConfirmDlg, InputLineReportsEachKeystroke)
{
    UViewConfirmDlg dialog(nullptr, UVIEW_DLG_INPUT, "Rename", "New name", "OK", "Cancel", "");
    auto* line = dialog.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->geometry(), QRect(77, 170, 400, 40));
    EXPECT_EQ(line->font().pixelSize(), 18);
    QLabel* title = nullptr;
    for (QLabel* label : dialog.findChildren<QLabel*>())
    {
        if (label->text() == "New name")
            title = label;
        EXPECT_FALSE(label->styleSheet().contains("Dialog_Icon_")) << label->styleSheet().toStdString();
    }
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->geometry(), QRect(77, 80, 543, 80));
    EXPECT_TRUE(title->font().bold());

    QSignalSpy typed(&dialog, SIGNAL(signalInputContext(const QString&)));
    QTest::keyClicks(line, "ab");
    ASSERT_EQ(typed.count(), 2);
    EXPECT_EQ(typed.at(0).at(0).toString(), "a");
    EXPECT_EQ(typed.at(1).at(0).toString(), "ab");
}

// The box's results: 1 for accept, 0 for reject and Escape, 3 for discard.
TEST(ViewConfirmBox, ReturnsTheButtonsResult)
{
    struct Case
    {
        QString accept, reject, discard, answer;
        int result;
    };
    const std::vector<Case> cases = {
        {"OK", "", "", "OK", 1},          {"OK", "", "", "", 0},
        {"Yes", "No", "", "No", 0},       {"Yes", "No", "", "Yes", 1},
        {"Save", "Cancel", "Discard", "Discard", 3}, {"", "", "", "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE((c.accept + "/" + c.answer).toStdString());
        ConfirmAnswerLater(c.answer);
        EXPECT_EQ(UViewConfirmBox(nullptr, UVIEW_DLG_INFO, "Information", "Message", c.accept, c.reject, c.discard),
                  c.result);
    }
}
