// Input from Qt into the framework, end to end through the real queues, the
// application object's logical panel, the UI centre, the architecture's
// function items and the mouse resource: buttons, keys, the wheel, moves,
// typed and committed text (Chinese included) and Escape.

#include "ZufScreenTestSupport.h"

#include "UCursor.h"
#include "UGlobalCharsetCodec.h"
#include "UKioQueue.h"
#include "UMessage.h"
#include "URectView.h"
#include "UStandardKio.h"
#include "UUiQueue.h"
#include "UViewForZufScreen.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace zufscreen_test;

constexpr int kInputW = 200;
constexpr int kInputH = 150;

struct QueuedUi
{
    int funcId;
    int value;
    long long amount;
    bool operator==(const QueuedUi& o) const { return funcId == o.funcId && value == o.value && amount == o.amount; }
};

std::ostream& operator<<(std::ostream& out, const QueuedUi& ui)
{
    return out << "{0x" << std::hex << ui.funcId << std::dec << ", " << ui.value << ", " << ui.amount << "}";
}

// Notes the mouse buttons that reach it.
class ButtonRecorder : public URectView
{
public:
    ButtonRecorder(UObject* parent, std::vector<int>* log) : URectView(parent, 0, 0, 0, kInputW, kInputH), m_pLog(log) {}
    ~ButtonRecorder() override { Hide(); }
    MOUSE_DEAL_RESULT MsgMouseButton(UMessage* msg) override
    {
        m_pLog->push_back(msg->Message);
        return MOUSE_TAKEN;
    }

private:
    std::vector<int>* m_pLog;
};

// Stands in for the keyboard-focus resource while a test runs and notes the
// texts it is sent; the real one keeps another id meanwhile.
class TextRecorder : public UObject
{
public:
    static constexpr int kFocusRes = 0x1001008;
    static constexpr int kParkedId = 0x1001F08;

    TextRecorder() : UObject(nullptr, kParkedId + 1), m_pReal(UObject::GetDestObj(kFocusRes))
    {
        if (m_pReal != nullptr)
            m_pReal->ResetId(kParkedId);
        ResetId(kFocusRes);
    }
    ~TextRecorder() override
    {
        ResetId(kParkedId + 1);
        if (m_pReal != nullptr)
            m_pReal->ResetId(kFocusRes);
    }
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == UViewForZufScreen::MSG_TEXT)
            texts.emplace_back(reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam)));
    }

    std::vector<std::string> texts;

private:
    UObject* m_pReal;
};

// Hears what is posted to all subscribers of Escape.
class EscapeListener : public UObject
{
public:
    EscapeListener() : UObject(nullptr, 0) { SubscribeMessage(UViewForZufScreen::MSG_ESCAPE); }
    ~EscapeListener() override { UnSubscribeMessage(UViewForZufScreen::MSG_ESCAPE); }
    void HandleSubscribedMessage(UMessage* msg) override
    {
        if (msg->Message == UViewForZufScreen::MSG_ESCAPE)
            ++heard;
    }
    int heard = 0;
};

class ViewInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NoScreen();
        UKioQueue::Clear();
        UUiQueue::Clear();
        m_pView = std::make_unique<UViewForZufScreen>(kInputW, kInputH, nullptr);
        m_pView->resize(kInputW, kInputH);
        m_pView->show();
        m_pView->displayZufScreen(true);
        m_pView->setActive(true);
        ASSERT_TRUE(m_pView->isActive());
        m_pScreen = ZufScreenTestApp::Application()->GetScreen();
        ASSERT_NE(m_pScreen, nullptr);
    }
    void TearDown() override
    {
        m_pView.reset();
        UKioQueue::Clear();
        UUiQueue::Clear();
    }

    static std::vector<QueuedUi> TakeUi()
    {
        std::vector<QueuedUi> events;
        UStandardUi ui{};
        while (UUiQueue::GetUi2(&ui))
            events.push_back({ui.funcId, ui.value, ui.amount});
        return events;
    }
    static std::vector<UStandardKio> TakeKi()
    {
        std::vector<UStandardKio> records;
        UStandardKio ki{};
        while (UKioQueue::GetKi(&ki))
            records.push_back(ki);
        return records;
    }
    void Mouse(QEvent::Type type, Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers held = Qt::NoModifier)
    {
        QMouseEvent event(type, at, m_pView->viewport()->mapToGlobal(at), button,
                          type == QEvent::MouseMove ? Qt::NoButton : button, held);
        QApplication::sendEvent(m_pView->viewport(), &event);
        lastAccepted = event.isAccepted();
    }
    void Key(int key, Qt::KeyboardModifiers held, const QString& text)
    {
        QKeyEvent event(QEvent::KeyPress, key, held, text);
        QApplication::sendEvent(m_pView.get(), &event);
    }
    void Passes(int count = 50)
    {
        for (int i = 0; i < count; ++i)
            ZufScreenTestApp::Application()->Run();
    }

    std::unique_ptr<UViewForZufScreen> m_pView;
    UScreen* m_pScreen = nullptr;
    bool lastAccepted = false;
};

TEST_F(ViewInputTest, ALeftPressReachesTheObjectUnderTheCursor)
{
    std::vector<int> log;
    auto* recorder = new ButtonRecorder(m_pScreen->GetAppLayer(), &log);
    recorder->Show();
    QTest::mousePress(m_pView->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 40));
    for (int pass = 0; pass < 50 && log.empty(); ++pass)
        ZufScreenTestApp::Application()->Run();
    EXPECT_EQ(log, std::vector<int>{0x1001035});
    QTest::mouseRelease(m_pView->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 40));
    for (int pass = 0; pass < 50 && log.size() < 2; ++pass)
        ZufScreenTestApp::Application()->Run();
    EXPECT_EQ(log, (std::vector<int>{0x1001035, 0x1001036}));
    delete recorder;
}

// Every button with a function first puts the framework cursor where it was
// pressed or let go: a position (value 5), y in the high half.
TEST_F(ViewInputTest, ButtonsBecomeTheirFunctionsWithTheModifiers)
{
    const QueuedUi at{0x800C, 5, (10 << 16) | 10};
    const struct
    {
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::KeyboardModifiers held;
        std::vector<QueuedUi> events;
    } cases[] = {
        {QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier, {at, {0x8005, 0, 0}}},
        {QEvent::MouseButtonRelease, Qt::LeftButton, Qt::ShiftModifier, {at, {0x8004, 1, 1}}},
        {QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::ControlModifier, {at, {0x8006, 3, 4}}},
        {QEvent::MouseButtonPress, Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier, {at, {0x8008, 0, 5}}},
        {QEvent::MouseButtonRelease, Qt::RightButton, Qt::AltModifier, {at, {0x8007, 1, 0}}}, // Alt is not reported
        {QEvent::MouseButtonDblClick, Qt::RightButton, Qt::NoModifier, {at, {0x8009, 3, 0}}},
        // The middle button has no function (its press and release only put the
        // cursor there); its double click not even a record.
        {QEvent::MouseButtonPress, Qt::MiddleButton, Qt::NoModifier, {at}},
        {QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoModifier, {at}},
        {QEvent::MouseButtonDblClick, Qt::MiddleButton, Qt::NoModifier, {}},
        {QEvent::MouseButtonPress, Qt::BackButton, Qt::NoModifier, {}},
    };
    for (const auto& c : cases)
    {
        Mouse(c.type, c.button, QPoint(10, 10), c.held);
        EXPECT_TRUE(lastAccepted) << c.type << "/" << c.button;
        EXPECT_EQ(TakeKi().size(), 0u) << "translated at once";
        EXPECT_EQ(TakeUi(), c.events) << c.type << "/" << c.button;
    }
}

TEST_F(ViewInputTest, KeysAreQueuedTranslatedOrPosted)
{
    TextRecorder texts;
    struct Case
    {
        int key;
        Qt::KeyboardModifiers held;
        QString text;
        std::vector<UStandardKio> queued; // left in the queue: no translation asked
        std::vector<QueuedUi> events;     // translated at once
    };
    const Case cases[] = {
        {Qt::Key_Home, Qt::ControlModifier, "", {{SKIO_KEY, 0x496, 0, 0}}, {}},
        {Qt::Key_Home, Qt::AltModifier, "", {}, {}},
        {Qt::Key_End, Qt::AltModifier | Qt::ControlModifier, "", {}, {}},
        {Qt::Key_End, Qt::ShiftModifier, "", {{SKIO_KEY, 0x197, 0, 0}}, {}},
        {Qt::Key_Left, Qt::NoModifier, "", {{SKIO_KEY, 0x93, 0, 0}}, {}},
        {Qt::Key_Up, Qt::NoModifier, "", {{SKIO_KEY, 0x90, 0, 0}}, {}},
        {Qt::Key_Right, Qt::NoModifier, "", {{SKIO_KEY, 0x99, 0, 0}}, {}},
        {Qt::Key_Down, Qt::NoModifier, "", {{SKIO_KEY, 0x91, 0, 0}}, {}},
        {Qt::Key_F5, Qt::NoModifier, "", {}, {}},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", {}, {{0x8003, 2, 0x08}}},
        {Qt::Key_Return, Qt::ShiftModifier, "\r", {}, {{0x8003, 2, 0x10D}}},
        {Qt::Key_Enter, Qt::NoModifier, "\r", {}, {{0x8003, 2, 0x0D}}},
        {Qt::Key_Delete, Qt::ControlModifier, "\x7f", {}, {{0x8003, 2, 0x47F}}},
    };
    for (const Case& c : cases)
    {
        Key(c.key, c.held, c.text);
        const std::vector<UStandardKio> queued = TakeKi();
        ASSERT_EQ(queued.size(), c.queued.size()) << std::hex << c.key;
        for (std::size_t i = 0; i < queued.size(); ++i)
            EXPECT_TRUE(queued[i] == c.queued[i]) << std::hex << c.key << ": " << queued[i].value;
        EXPECT_EQ(TakeUi(), c.events) << std::hex << c.key;
    }
    EXPECT_TRUE(texts.texts.empty());

    // Tab: no text, but the translation request takes the waiting key along.
    Key(Qt::Key_Home, Qt::NoModifier, "");
    Key(Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_TRUE(texts.texts.empty());
    EXPECT_EQ(TakeUi(), (std::vector<QueuedUi>{{0x8003, 2, 0x96}}));

    // A printable key goes as text; one outside 7-bit ASCII does not.
    Key(Qt::Key_A, Qt::ShiftModifier, "A");
    Key(Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x00E9)));
    EXPECT_EQ(texts.texts, std::vector<std::string>{"A"});
}

TEST_F(ViewInputTest, EscapeIsPostedToEverySubscriber)
{
    EscapeListener listener;
    Key(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    EXPECT_EQ(listener.heard, 0) << "posted, not sent";
    for (int pass = 0; pass < 50 && listener.heard == 0; ++pass)
        ZufScreenTestApp::Application()->Run();
    EXPECT_EQ(listener.heard, 1);
}

TEST_F(ViewInputTest, TypedAndCommittedTextsArriveWholeInTheProcessCodePage)
{
    TextRecorder texts;
    const QString chinese = QString::fromUtf8("超声造影分析");
    std::string local;
    ASSERT_TRUE(UGlobalCharsetCodec::Instance()->ConvertToCurrent("UTF-8", local, chinese.toUtf8().toStdString()));
    // Three bytes a unit: more than the two a unit was once given.
    ASSERT_GT(local.size(), 2 * static_cast<std::size_t>(chinese.size()) + 1);

    QInputMethodEvent commit;
    commit.setCommitString(chinese);
    QApplication::sendEvent(m_pView.get(), &commit);
    Key(Qt::Key_unknown, Qt::NoModifier, chinese);
    QInputMethodEvent mixed;
    mixed.setCommitString(QString::fromUtf8("ab中c"));
    QApplication::sendEvent(m_pView.get(), &mixed);
    QInputMethodEvent empty;
    QApplication::sendEvent(m_pView.get(), &empty);

    std::string mixedLocal;
    ASSERT_TRUE(UGlobalCharsetCodec::Instance()->ConvertToCurrent("UTF-8", mixedLocal, "ab中c"));
    EXPECT_EQ(texts.texts, (std::vector<std::string>{local, local, mixedLocal}));
    // The committed text asks for no translation.
    EXPECT_TRUE(TakeUi().empty());
}

TEST_F(ViewInputTest, TheWheelQueuesItsDirectionWithoutATranslation)
{
    const struct
    {
        QPoint angle;
        long long code;
    } cases[] = {{{0, 120}, 1}, {{0, -120}, -1}, {{0, 0}, -1}, {{240, 0}, 1}, {{-15, 5}, -1}};
    for (const auto& c : cases)
    {
        QWheelEvent event(QPointF(5, 5), QPointF(m_pView->viewport()->mapToGlobal(QPoint(5, 5))), QPoint(), c.angle,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_pView->viewport(), &event);
        const std::vector<UStandardKio> queued = TakeKi();
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_TRUE((queued[0] == UStandardKio{SKIO_HEAD_7, c.code, 622, 0})) << c.angle.x() << "," << c.angle.y();
        EXPECT_TRUE(TakeUi().empty());
    }
}

// The framework cursor follows the pointer pixel for pixel: each move is
// the frame pixel under it, a move within that pixel sends nothing, and a
// press after a move somewhere else acts there, not where the last move
// went. Outside the view (a drag) the nearest edge pixel stands for it.
TEST_F(ViewInputTest, EveryMoveAndButtonIsThePixelUnderThePointer)
{
    UCursor* cursor = m_pScreen->GetCursor();
    ASSERT_NE(cursor, nullptr);
    const auto position = [](int x, int y) { return QueuedUi{0x800C, 5, (y << 16) | x}; };
    Mouse(QEvent::MouseMove, Qt::NoButton, QPoint(50, 40));
    EXPECT_TRUE(TakeKi().empty()) << "translated at once";
    EXPECT_EQ(TakeUi(), std::vector<QueuedUi>{position(50, 40)});
    Mouse(QEvent::MouseMove, Qt::NoButton, QPoint(50, 40));
    EXPECT_TRUE(TakeUi().empty());
    Mouse(QEvent::MouseMove, Qt::NoButton, QPoint(53, 38));
    Mouse(QEvent::MouseMove, Qt::NoButton, QPoint(60, 30));
    // Waiting positions merge: only the last is where the pointer is.
    EXPECT_EQ(TakeUi(), std::vector<QueuedUi>{position(60, 30)});
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(61, 31));
    Mouse(QEvent::MouseMove, Qt::NoButton, QPoint(90, 70));
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(91, 72));
    EXPECT_EQ(TakeUi(),
              (std::vector<QueuedUi>{position(61, 31), {0x8005, 0, 0}, position(91, 72), {0x8004, 1, 0}}));
    Mouse(QEvent::MouseMove, Qt::NoButton, QPoint(-30, kInputH + 40));
    EXPECT_EQ(TakeUi(), std::vector<QueuedUi>{position(0, kInputH - 1)});

    // Through the loop the cursor stands on the last position.
    Mouse(QEvent::MouseMove, Qt::NoButton, QPoint(33, 44));
    Passes();
    EXPECT_EQ(cursor->GetPosiX(), 33);
    EXPECT_EQ(cursor->GetPosiY(), 44);
}

// On a view larger than its frame a frame pixel covers several widget
// pixels: each of them stands for that frame pixel.
TEST(ViewScaleTest, AWidgetPixelStandsForTheFramePixelItLiesOn)
{
    UViewForZufScreen view(100, 50, nullptr);
    view.resize(400, 200);
    view.show();
    QApplication::processEvents();
    ASSERT_EQ(view.viewport()->size(), QSize(400, 200));
    const struct
    {
        QPoint widget;
        QPoint frame;
    } cases[] = {{{0, 0}, {0, 0}}, {{3, 3}, {0, 0}}, {{4, 7}, {1, 1}}, {{83, 41}, {20, 10}},
                 {{399, 199}, {99, 49}}, {{400, 200}, {99, 49}}, {{-5, 80}, {0, 20}}};
    for (const auto& c : cases)
        EXPECT_EQ(view.FramePixelAt(c.widget), c.frame) << c.widget.x() << "," << c.widget.y();
}
} // namespace
