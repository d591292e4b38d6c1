#include <gtest/gtest.h>

#include "PlainTextLabels.h"
#include "QtWidgetTestApp.h"
#include "UDcmPlayerCtrl.h"
#include "USlider2.h"
#include "UViewMenu.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A cine of the given length and rate whose frame n is a 4 x 4 picture of
// red n; it counts the speeds asked for.
class PlayerTestController : public UPlayerControllerBase
{
public:
    PlayerTestController(int count, int rate)
    {
        m_frameCount = count;
        m_frameRate = rate;
    }
    using UPlayerControllerBase::getPixmap;
    bool getPixmap(int frameNumber, QPixmap& pixmap) override
    {
        pixmap = QPixmap(4, 4);
        pixmap.fill(QColor(frameNumber, 0, 0));
        return true;
    }
    void ForceStopped() { m_state = PLAYER_STOPPED; }
    // One timer tick.
    void Tick() { QMetaObject::invokeMethod(this, "autoPlayToNextFrame", Qt::DirectConnection); }
};

// The bar with its parts in reach.
class PlayerBarProbe : public UDcmPlayerCtrl
{
public:
    using UDcmPlayerCtrl::UDcmPlayerCtrl;
    using UDcmPlayerCtrl::m_pFrameLabel;
    using UDcmPlayerCtrl::m_pLastButton;
    using UDcmPlayerCtrl::m_pNextButton;
    using UDcmPlayerCtrl::m_pPlayButton;
    using UDcmPlayerCtrl::m_pSlider;
    using UDcmPlayerCtrl::m_pSpeedButton;
    using UDcmPlayerCtrl::m_pSpeedMenu;
    using UDcmPlayerCtrl::m_pTimeLabel;
};

struct PlayerShown
{
    int frame;
    QRgb colour;
    bool operator==(const PlayerShown& other) const { return frame == other.frame && colour == other.colour; }
};

class PlayerCtrlTest : public ::testing::Test
{
protected:
    void Make(int count, int rate)
    {
        // The play icon follows the pointer: keep it off the bar.
        QCursor::setPos(-100, -100);
        m_pController = new PlayerTestController(count, rate);
        m_pBar = std::make_unique<PlayerBarProbe>(m_pController, nullptr);
        m_pBar->Init();
        QObject::connect(m_pBar.get(), &UDcmPlayerCtrl::sigShowFrame, [this](int frame, QPixmap* pixmap) {
            m_shown.push_back({frame, pixmap->toImage().pixel(0, 0)});
        });
    }

    // Which of the icon files the button shows.
    std::string IconOf(QPushButton* button)
    {
        const QImage shown = button->icon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
        for (const char* state : {"Play", "Pause", "Plus", "Reduce"})
        {
            for (const char* look : {"Normal", "Float"})
            {
                const std::string name = std::string("Player_Button_") + state + "_" + look + ".png";
                const QString path = QString::fromStdString(QtWidgetTestApp::UiFile(name));
                const QImage file = QImage(path).convertToFormat(QImage::Format_ARGB32);
                if (!file.isNull() && file == shown)
                    return name;
            }
        }
        return "none";
    }

    void MoveTo(QWidget* over)
    {
        const QPoint local = over != nullptr ? over->geometry().center() : QPoint(1, 1);
        const QPoint global = m_pBar->mapToGlobal(local);
        QCursor::setPos(global);
        QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_pBar.get(), &move);
    }

    void ShowAt(int width, int height)
    {
        m_pBar->show();
        m_pBar->resize(width, height);
        m_pBar->layout()->activate();
    }

    PlayerTestController* m_pController = nullptr;
    std::unique_ptr<PlayerBarProbe> m_pBar;
    std::vector<PlayerShown> m_shown;
};
} // namespace

// The bar takes the controller over and starts it paused, showing nothing.
TEST_F(PlayerCtrlTest, StartsPausedWithTheInitialTexts)
{
    Make(10, 4);
    QPointer<QObject> controller = m_pController;
    EXPECT_EQ(m_pController->parent(), m_pBar.get());
    EXPECT_EQ(m_pController->state(), UPlayerControllerBase::PLAYER_PAUSED);
    EXPECT_TRUE(m_shown.empty());
    EXPECT_EQ(m_pBar->m_pTimeLabel->text(), "Time(s):0.00/2.50");
    EXPECT_EQ(m_pBar->m_pFrameLabel->text(), "Frame:1/10");
    EXPECT_EQ(LabelsLeftToGuess(*m_pBar), std::vector<std::string>{});
    EXPECT_EQ(m_pBar->m_pSpeedButton->text(), "1.0x");
    EXPECT_EQ(IconOf(m_pBar->m_pPlayButton), "Player_Button_Play_Normal.png");
    EXPECT_EQ(IconOf(m_pBar->m_pNextButton), "Player_Button_Plus_Normal.png");
    EXPECT_EQ(IconOf(m_pBar->m_pLastButton), "Player_Button_Reduce_Normal.png");
    EXPECT_EQ(m_pBar->maximumHeight(), 35);
    // The bar frees its controller and its speed menu, which has no parent.
    QPointer<QObject> menu = m_pBar->m_pSpeedMenu;
    ASSERT_FALSE(menu.isNull());
    m_pBar.reset();
    EXPECT_TRUE(controller.isNull());
    EXPECT_TRUE(menu.isNull());
}

// A bar 1000 wide and 35 high.
TEST_F(PlayerCtrlTest, SizesItsParts)
{
    Make(10, 4);
    ShowAt(1000, 35);
    EXPECT_EQ(m_pBar->m_pSlider->size(), QSize(250, 35));
    // The speed button's share of the height, 42, or the room its widest
    // speed needs where that is more.
    const int speeds = QFontMetrics(m_pBar->m_pSpeedButton->font()).horizontalAdvance("0.75x");
    EXPECT_EQ(m_pBar->m_pSpeedButton->height(), 35);
    EXPECT_EQ(m_pBar->m_pSpeedButton->width(), std::max(42, speeds + 2));
    EXPECT_EQ(m_pBar->m_pTimeLabel->size(), QSize(175, 35));
    EXPECT_EQ(m_pBar->m_pFrameLabel->size(), QSize(175, 35));
    for (QPushButton* button : {m_pBar->m_pPlayButton, m_pBar->m_pNextButton, m_pBar->m_pLastButton})
    {
        EXPECT_EQ(button->size(), QSize(35, 35));
    }
    // Left to right: previous, slider, next, play, speed.
    EXPECT_LT(m_pBar->m_pLastButton->x(), m_pBar->m_pSlider->x());
    EXPECT_LT(m_pBar->m_pSlider->x(), m_pBar->m_pNextButton->x());
    EXPECT_LT(m_pBar->m_pNextButton->x(), m_pBar->m_pPlayButton->x());
    EXPECT_LT(m_pBar->m_pPlayButton->x(), m_pBar->m_pSpeedButton->x());
}

// Play, pause and resume by the controller's state; a stopped one starts.
TEST_F(PlayerCtrlTest, PlayButtonFollowsTheState)
{
    Make(10, 4);
    QCursor::setPos(-100, -100);
    const std::vector<std::pair<UPlayerControllerBase::PlayerState, std::string>> clicks = {
        {UPlayerControllerBase::PLAYER_PLAYING, "Player_Button_Pause_Normal.png"},
        {UPlayerControllerBase::PLAYER_PAUSED, "Player_Button_Play_Normal.png"},
        {UPlayerControllerBase::PLAYER_PLAYING, "Player_Button_Pause_Normal.png"},
    };
    for (const auto& [state, icon] : clicks)
    {
        m_pBar->m_pPlayButton->click();
        EXPECT_EQ(m_pController->state(), state);
        EXPECT_EQ(IconOf(m_pBar->m_pPlayButton), icon);
    }
    m_pController->ForceStopped();
    m_pBar->slotOnPlayClicked();
    EXPECT_EQ(m_pController->state(), UPlayerControllerBase::PLAYER_PLAYING);

    // Ticks show the frames with their texts.
    m_pController->Tick();
    m_pController->Tick();
    ASSERT_EQ(m_shown.size(), 2U);
    EXPECT_EQ(m_shown[1], (PlayerShown{2, qRgb(2, 0, 0)}));
    EXPECT_EQ(m_pBar->m_pTimeLabel->text(), "Time(s):0.50/2.25");
    EXPECT_EQ(m_pBar->m_pFrameLabel->text(), "Frame:3/10");
}

// Previous at frame 0 and next at the last frame are refused: the player
// stays paused where it was.
TEST_F(PlayerCtrlTest, StepsStopAtTheEnds)
{
    Make(3, 10);
    m_pBar->m_pNextButton->click();
    EXPECT_EQ(m_pBar->currentFrameNumber(), 1);
    m_pBar->m_pLastButton->click();
    EXPECT_EQ(m_pBar->currentFrameNumber(), 0);
    m_pBar->m_pLastButton->click();
    EXPECT_EQ(m_pBar->currentFrameNumber(), 0);
    EXPECT_EQ(m_pController->state(), UPlayerControllerBase::PLAYER_PAUSED);
    m_pBar->JumpToFrame(2, 0);
    m_pBar->m_pNextButton->click();
    EXPECT_EQ(m_pBar->currentFrameNumber(), 2);
    EXPECT_EQ(m_pController->state(), UPlayerControllerBase::PLAYER_PAUSED);
    EXPECT_EQ(IconOf(m_pBar->m_pPlayButton), "Player_Button_Play_Normal.png");
    std::vector<int> frames;
    for (const PlayerShown& shown : m_shown)
        frames.push_back(shown.frame);
    EXPECT_EQ(frames, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(m_pBar->m_pFrameLabel->text(), "Frame:3/3");
}

// The slider's value picks the frame; its ends are the first and last frames.
TEST_F(PlayerCtrlTest, SliderPicksTheFrame)
{
    Make(11, 5);
    struct Case
    {
        float a, b;
        int frame;
    };
    const std::vector<Case> cases = {
        {100, 100, 10}, {0, 0, 0}, {-3, -3, 0}, {55, 55, 5}, {99.7F, 100, 10}, {49, 50, 4},
    };
    for (const Case& c : cases)
    {
        m_pBar->slotvalueChanged(c.a, c.b);
        EXPECT_EQ(m_pBar->currentFrameNumber(), c.frame) << c.a;
    }
    // Each frame moves the slider: frame 5 of 0..10 is at 50.
    USlider2* slider = m_pBar->m_pSlider;
    ASSERT_NE(slider, nullptr);
    m_pBar->JumpToFrame(5, 0);
    ShowAt(800, 35);
    const QImage picture = slider->grab().toImage();
    // The progress colour reaches to the handle's middle, about half of the track.
    int teal = 0;
    for (int x = 0; x < picture.width(); ++x)
    {
        if (QColor(picture.pixel(x, picture.height() / 2)) == QColor("#006561"))
            ++teal;
    }
    EXPECT_GT(teal, picture.width() / 2 - 30);
    EXPECT_LT(teal, picture.width() / 2);

    // A click at the slider's right end jumps to the last frame, at its left
    // end to the first.
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(slider->width() - 1, slider->height() / 2));
    EXPECT_EQ(m_pBar->currentFrameNumber(), 10);
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(0, slider->height() / 2));
    EXPECT_EQ(m_pBar->currentFrameNumber(), 0);
}

// A cine of one frame keeps the slider at 0; a frame rate of 0 shows what
// the number formatting gives instead of failing.
TEST_F(PlayerCtrlTest, OneFrameAndNoFrameRate)
{
    Make(1, 0);
    EXPECT_EQ(m_pBar->m_pTimeLabel->text(), "Time(s):0.00/inf");
    m_pBar->JumpToFrame(0, 0);
    ASSERT_EQ(m_shown.size(), 1U);
    EXPECT_EQ(m_pBar->m_pTimeLabel->text(), "Time(s):nan/nan");
    EXPECT_EQ(m_pBar->m_pFrameLabel->text(), "Frame:1/1");
    ShowAt(800, 35);
    const QImage picture = m_pBar->m_pSlider->grab().toImage();
    for (int x = 0; x < picture.width(); ++x)
    {
        EXPECT_NE(QColor(picture.pixel(x, picture.height() / 2)), QColor("#006561")) << x;
    }
}

// The speed menu's five entries; "0.75x" asks for 75 percent and is shown.
TEST_F(PlayerCtrlTest, SpeedMenuSetsTheSpeed)
{
    Make(10, 20);
    UViewMenu* menu = m_pBar->m_pSpeedMenu;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parent(), nullptr);
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{"0.5x", "0.75x", "1.0x", "1.5x", "2.0x"}));
    const std::vector<int> speeds = {50, 75, 100, 150, 200};
    for (int i = 0; i < 5; ++i)
    {
        menu->actions().at(i)->trigger();
        EXPECT_EQ(m_pController->speed(), speeds[static_cast<size_t>(i)]);
        EXPECT_EQ(m_pBar->m_pSpeedButton->text(), texts.at(i));
    }
    // The speed button opens the menu at the pointer; a choice there counts.
    QTimer::singleShot(0, [] {
        auto* open = qobject_cast<UViewMenu*>(QApplication::activePopupWidget());
        if (open != nullptr)
        {
            open->actions().at(1)->trigger();
            open->close();
        }
    });
    m_pBar->m_pSpeedButton->click();
    EXPECT_EQ(m_pController->speed(), 75);
    EXPECT_EQ(m_pBar->m_pSpeedButton->text(), "0.75x");
    EXPECT_EQ(m_pController->frameStayTime(), 66);
}

// Every jump asks for the play icon: one already shown is not set again
// (the button would only be painted anew), one that differs is, whatever
// put it there.
TEST_F(PlayerCtrlTest, AJumpSetsThePlayIconOnlyWhenItDiffers)
{
    Make(10, 4);
    ShowAt(1000, 35);
    QPushButton* play = m_pBar->m_pPlayButton;
    const struct
    {
        const char* before;
        std::function<void()> apply;
        bool setAgain;
    } steps[] = {
        {"paused, icon shown", [] {}, false},
        {"playing", [this] { m_pBar->m_pPlayButton->click(); }, true},
        {"hovered", [this] { MoveTo(m_pBar->m_pPlayButton); }, true},
        {"left again", [this] { MoveTo(nullptr); }, false},
        {"icon set elsewhere", [play] { play->setIcon(QIcon()); }, true},
        {"the same icon set elsewhere", [play] { play->setIcon(play->icon()); }, false},
    };
    int frame = 0;
    for (const auto& step : steps)
    {
        step.apply();
        const qint64 before = play->icon().cacheKey();
        m_pBar->JumpToFrame(++frame, 0);
        EXPECT_EQ(IconOf(play), "Player_Button_Play_Normal.png") << step.before;
        EXPECT_EQ(play->icon().cacheKey() != before, step.setAgain) << step.before;
        EXPECT_EQ(m_pController->state(), UPlayerControllerBase::PLAYER_PAUSED) << step.before;
    }
}

// Hovering lights only the button under the pointer; leaving all three
// restores every normal icon.
TEST_F(PlayerCtrlTest, HoverLightsTheButton)
{
    Make(10, 4);
    ShowAt(1000, 35);
    MoveTo(m_pBar->m_pPlayButton);
    EXPECT_EQ(IconOf(m_pBar->m_pPlayButton), "Player_Button_Play_Float.png");
    MoveTo(m_pBar->m_pLastButton);
    EXPECT_EQ(IconOf(m_pBar->m_pLastButton), "Player_Button_Reduce_Float.png");
    EXPECT_EQ(IconOf(m_pBar->m_pPlayButton), "Player_Button_Play_Float.png");
    MoveTo(m_pBar->m_pNextButton);
    EXPECT_EQ(IconOf(m_pBar->m_pNextButton), "Player_Button_Plus_Float.png");
    m_pBar->m_pPlayButton->click();
    MoveTo(m_pBar->m_pPlayButton);
    EXPECT_EQ(IconOf(m_pBar->m_pPlayButton), "Player_Button_Pause_Float.png");
    MoveTo(nullptr);
    EXPECT_EQ(IconOf(m_pBar->m_pPlayButton), "Player_Button_Pause_Normal.png");
    EXPECT_EQ(IconOf(m_pBar->m_pLastButton), "Player_Button_Reduce_Normal.png");
    EXPECT_EQ(IconOf(m_pBar->m_pNextButton), "Player_Button_Plus_Normal.png");
}
