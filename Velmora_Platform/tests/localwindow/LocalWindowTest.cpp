// A program's "WID" text hands the launcher the program's window, here a
// window this test makes on the private X server: the page is added with the
// window of that id, also when the key and the page text are read as one
// text; a window field that is no decimal number adds no page but the
// registration stands; a key holding the letters turns every text into a
// page text.

#include "LocalMessageTestSupport.h"
#include "ULocalClient.h"

#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace local_message_test;

namespace
{
// A native window of this process, as a program's main window would be.
class LocalWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Window.create();
        m_Id = QString::number(m_Window.winId());
        ASSERT_NE(m_Window.winId(), 0u);
    }

    // Sends the text from a program with its key and waits until the
    // launcher has read both.
    void SendFromProgram(const QString& key, const QString& text)
    {
        QSignalSpy received(m_Server.ListeningEnd(), &QLocalTCPServer::SigRecvData);
        m_Programs.push_back(std::make_unique<ULocalClient>(key));
        ASSERT_TRUE(WaitForSignals(received, 1));
        m_Programs.back()->SendData(text);
        ASSERT_TRUE(WaitForSignals(received, 2));
        EXPECT_EQ(received.at(1).at(0).toString(), text);
    }

    std::string PageLine(const char* key) const
    {
        return std::string("sigAddPage(") + key + "|" + m_Id.toStdString() + ")";
    }

    QWindow m_Window;
    QString m_Id;
    ScopedLauncherServer m_Server;
    ServerSignalRecorder m_Recorder{m_Server.Get()};
    std::vector<std::unique_ptr<ULocalClient>> m_Programs;
};
} // namespace

TEST_F(LocalWindowTest, PageTextAddsTheProgramsWindowAndRegistersIt)
{
    SendFromProgram(QStringLiteral("Program"), "," + m_Id + ",VaveA,WID");
    EXPECT_EQ(m_Recorder.Lines(), std::vector<std::string>{PageLine("VaveA")});
    EXPECT_TRUE(m_Server.ListeningEnd()->HasRecvSocket(QStringLiteral("VaveA")));
    EXPECT_FALSE(m_Server.ListeningEnd()->HasRecvSocket(QStringLiteral("Program")));
}

TEST_F(LocalWindowTest, KeyAndPageTextReadTogetherAreEachHandled)
{
    QSignalSpy received(m_Server.ListeningEnd(), &QLocalTCPServer::SigRecvData);
    auto program = ConnectRawProgram();
    program->write(ULocalMessage::Encode(QStringLiteral("VaveA")) + ULocalMessage::Encode("," + m_Id + ",VaveA,WID"));
    ASSERT_TRUE(WaitForSignals(received, 2));
    EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("VaveA"));
    EXPECT_EQ(received.at(1).at(0).toString(), "," + m_Id + ",VaveA,WID");
    EXPECT_EQ(m_Recorder.Lines(), std::vector<std::string>{PageLine("VaveA")});
    EXPECT_TRUE(m_Server.ListeningEnd()->HasRecvSocket(QStringLiteral("VaveA")));
}

TEST_F(LocalWindowTest, WindowFieldThatIsNoNumberAddsNoPageButRegisters)
{
    for (const QString& field : {QStringLiteral("47x1"), QStringLiteral(" ") + m_Id, QStringLiteral(""),
                                 QStringLiteral("99999999999999999999")})
    {
        SendFromProgram(QStringLiteral("Program"), "," + field + ",Vave" + QString::number(m_Programs.size()) + ",WID");
        EXPECT_TRUE(m_Server.ListeningEnd()->HasRecvSocket("Vave" + QString::number(m_Programs.size() - 1)))
            << field.toStdString();
    }
    EXPECT_TRUE(m_Recorder.Lines().empty());
}

TEST_F(LocalWindowTest, PageWordAnywhereAddsThePageWithoutRegistering)
{
    SendFromProgram(QStringLiteral("Program"), "WIDE," + m_Id + ",VaveA,x");
    EXPECT_EQ(m_Recorder.Lines(), std::vector<std::string>{PageLine("VaveA")});
    EXPECT_FALSE(m_Server.ListeningEnd()->HasRecvSocket(QStringLiteral("VaveA")));
}

TEST_F(LocalWindowTest, KeyHoldingThePageWordTurnsEveryTextIntoAPageText)
{
    // Its key and its answer to "Destroy" have too few fields for a page.
    SendFromProgram(QStringLiteral("VaveWID"), QStringLiteral("VaveWID,CAN_DESTROY"));
    EXPECT_TRUE(m_Recorder.Lines().empty());
    // Its page text works.
    SendFromProgram(QStringLiteral("VaveWID"), "," + m_Id + ",VaveWID,WID");
    EXPECT_EQ(m_Recorder.Lines(), std::vector<std::string>{PageLine("VaveWID")});
    EXPECT_TRUE(m_Server.ListeningEnd()->HasRecvSocket(QStringLiteral("VaveWID")));
}
