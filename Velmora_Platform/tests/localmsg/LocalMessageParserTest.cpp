// The launcher's reading of one text: which word decides its kind, its
// fields (missing ones empty), the registrations, the window id of a page,
// how texts are ended on the connection and read back from it, and the
// server's name.

#include "CaptureLogOutput.h"
#include "ULocalMessage.h"
#include "ULocalMessageReader.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using Kind = ULocalMessage::Kind;

struct ParserCase
{
    const char* text;
    Kind kind;
    int fieldCount;
    bool registration;
    const char* registrationKey;
};

std::string ParserCaseName(const ParserCase& c)
{
    return std::string("\"") + c.text + "\"";
}
} // namespace

TEST(LocalMessageParser, ClassifiesByTheFirstWordFoundAndRegistersOnlyTheExactForms)
{
    const std::vector<ParserCase> cases = {
        {"VaveA", Kind::Key, 1, false, ""},
        {"", Kind::Key, 1, false, ""},
        {",4711,VaveA,WID", Kind::AddPage, 4, true, "VaveA"},
        {",4711,,WID", Kind::AddPage, 4, true, ""},
        // A key and a page text run together into one text still register.
        {"VaveA,4711,VaveA,WID", Kind::AddPage, 4, true, "VaveA"},
        // Four fields whose fourth is not "WID" register nothing, yet the
        // word anywhere makes a page message.
        {"WIDE,4711,VaveA,x", Kind::AddPage, 4, false, ""},
        {",4711,VaveA,WID,", Kind::AddPage, 5, false, ""},
        {",4711,VaveA,wid", Kind::Key, 4, false, ""},
        // A key holding the letters makes every text of its program a page
        // message.
        {"VaveWID,CAN_DESTROY", Kind::AddPage, 2, false, ""},
        {"VaveA,CAN_DESTROY", Kind::DestroyPage, 2, false, ""},
        {"VaveA,CANCEL_DESTROY", Kind::CancelDestroyPage, 2, false, ""},
        {",VaveA,Start failed.", Kind::CloseFile, 3, false, ""},
        {"Start failed", Kind::Key, 1, false, ""},
        {"UpdateUI", Kind::UpdateUI, 1, false, ""},
        {"x,UpdateUI,SaveAs", Kind::UpdateUI, 3, false, ""},
        {"CAN_DESTROY,UpdateUI", Kind::DestroyPage, 2, false, ""},
        {"SaveAs,VaveA,D:\\x\\a.vave,a,3", Kind::ChangeOpenFileInfo, 5, false, ""},
        // A save-as is read by its first field: words in its path or name
        // neither make a page (with a foreign window) nor close one.
        {"SaveAs,3,/r/WID/a.vave,a,3", Kind::ChangeOpenFileInfo, 5, false, ""},
        {"SaveAs,3,/r/a.vave,x CAN_DESTROY,3", Kind::ChangeOpenFileInfo, 5, false, ""},
        {"SaveAs,3,/r/a.vave,WIDE,3", Kind::ChangeOpenFileInfo, 5, false, ""},
        {"SaveAs,3,/r/Start failed./a.vave,CANCEL_DESTROY,3", Kind::ChangeOpenFileInfo, 5, false, ""},
        // Only the first field: elsewhere the word order still decides.
        {"x,SaveAs,WID", Kind::AddPage, 3, false, ""},
        {"saveas,3,/r/WID,a,3", Kind::AddPage, 5, false, ""},
        {"7,-1,ReadyExport", Kind::ReadyExport, 3, true, "-1"},
        {"7,-1,ReadyExport,", Kind::ReadyExport, 4, false, ""},
        {"ReadyExport", Kind::ReadyExport, 1, false, ""},
        {",,,", Kind::Key, 4, false, ""},
    };
    for (const ParserCase& c : cases)
    {
        const ULocalMessage message = ULocalMessage::Parse(QString::fromUtf8(c.text));
        EXPECT_EQ(message.GetKind(), c.kind) << ParserCaseName(c);
        EXPECT_EQ(message.Fields().size(), c.fieldCount) << ParserCaseName(c);
        EXPECT_EQ(message.IsRegistration(), c.registration) << ParserCaseName(c);
        EXPECT_EQ(message.RegistrationKey().toStdString(), c.registrationKey) << ParserCaseName(c);
    }
}

TEST(LocalMessageParser, FieldsAreCountedFromOneAndMissingOnesAreEmpty)
{
    const ULocalMessage saveAs = ULocalMessage::Parse(QStringLiteral("SaveAs,VaveA"));
    EXPECT_EQ(saveAs.Field(1), QStringLiteral("SaveAs"));
    EXPECT_EQ(saveAs.Field(2), QStringLiteral("VaveA"));
    EXPECT_TRUE(saveAs.Field(3).isEmpty());
    EXPECT_TRUE(saveAs.Field(4).isEmpty());
    EXPECT_TRUE(saveAs.Field(0).isEmpty());
    EXPECT_TRUE(saveAs.Field(-1).isEmpty());

    // No quoting: a comma always separates.
    const ULocalMessage quoted = ULocalMessage::Parse(QStringLiteral("\"a,b\",CAN_DESTROY"));
    EXPECT_EQ(quoted.Field(1), QStringLiteral("\"a"));
    EXPECT_EQ(quoted.Field(2), QStringLiteral("b\""));
}

TEST(LocalMessageParser, WindowIdsAreDecimalNumbersOfPageTextsWithThreeFields)
{
    struct WindowIdCase
    {
        const char* text;
        bool given;
        qint64 id;
    };
    const std::vector<WindowIdCase> cases = {
        {",4711,VaveA,WID", true, 4711},
        {",0,VaveA,WID", true, 0},
        {",-5,VaveA,WID", true, -5},
        {",9223372036854775807,VaveA,WID", true, 9223372036854775807LL},
        {",9223372036854775808,VaveA,WID", false, 0},
        {",99999999999999999999,VaveA,WID", false, 0},
        {",47x1,VaveA,WID", false, 0},
        {",0x1267,VaveA,WID", false, 0},
        {", 4711,VaveA,WID", false, 0},
        {",4711 ,VaveA,WID", false, 0},
        {",+4711,VaveA,WID", false, 0},
        {",-,VaveA,WID", false, 0},
        {",,VaveA,WID", false, 0},
        // Fewer than 3 fields: no page.
        {"4711,WID", false, 0},
        // Not a page text at all.
        {",4711,VaveA,CAN_DESTROY", false, 0},
        // A save-as of key 4711 whose path holds the word wraps no window.
        {"SaveAs,4711,/r/WID.vave,a,3", false, 0},
    };
    for (const WindowIdCase& c : cases)
    {
        qint64 id = -77;
        const bool given = ULocalMessage::Parse(QString::fromUtf8(c.text)).GetWindowId(id);
        EXPECT_EQ(given, c.given) << c.text;
        EXPECT_EQ(id, c.given ? c.id : -77) << c.text;
    }
}

TEST(LocalMessageParser, ExportSignalNeedsTwoFields)
{
    EXPECT_TRUE(ULocalMessage::Parse(QStringLiteral("7,ReadyExport")).HasExportKey());
    EXPECT_FALSE(ULocalMessage::Parse(QStringLiteral("ReadyExport")).HasExportKey());
    EXPECT_FALSE(ULocalMessage::Parse(QStringLiteral("7,ReadyExport,WID")).HasExportKey());
}

TEST(LocalMessageParser, ReadBytesAreUtf8UpToTheFirstZeroByte)
{
    EXPECT_EQ(ULocalMessage::Decode(QByteArray("VaveA,CAN_DESTROY\0junk", 22)), QStringLiteral("VaveA,CAN_DESTROY"));
    EXPECT_EQ(ULocalMessage::Decode(QByteArray("\0VaveA", 6)), QString());
    EXPECT_EQ(ULocalMessage::Decode(QByteArray()), QString());
    EXPECT_EQ(ULocalMessage::Decode(QByteArray("V\xc3\xa4ve")), QString::fromUtf8("V\xc3\xa4ve"));
    // Broken sequences become replacement characters, the rest stays.
    const QString broken = ULocalMessage::Decode(QByteArray("a\xff,b"));
    EXPECT_TRUE(broken.startsWith(QLatin1Char('a')));
    EXPECT_TRUE(broken.endsWith(QStringLiteral(",b")));
}

TEST(LocalMessageParser, EachTextIsSentWithItsEnd)
{
    EXPECT_EQ(ULocalMessage::Encode(QString::fromUtf8("V\xc3\xa4ve,WID")), QByteArray("V\xc3\xa4ve,WID\0", 10));
    EXPECT_EQ(ULocalMessage::Encode(QString()), QByteArray("\0", 1));
    // A zero character would end the text early: such a text is not sent.
    EXPECT_TRUE(ULocalMessage::Encode(QString::fromLatin1("Save\0As", 7)).isEmpty());
}

// What a connection delivers becomes the texts sent, however the reads cut
// it.
TEST(LocalMessageParser, TheReaderGivesEveryTextSent)
{
    const QByteArray sent = ULocalMessage::Encode(QStringLiteral(",11,VaveA,WID")) +
                            ULocalMessage::Encode(QStringLiteral("VaveA,CAN_DESTROY")) +
                            ULocalMessage::Encode(QString()) + ULocalMessage::Encode(QString::fromUtf8("V\xc3\xa4ve"));
    const QStringList texts = {",11,VaveA,WID", "VaveA,CAN_DESTROY", "", QString::fromUtf8("V\xc3\xa4ve")};
    // Whole, byte by byte, and cut at every place (inside the two bytes of
    // one character too).
    {
        ULocalMessageReader reader;
        EXPECT_EQ(reader.Feed(sent), texts);
        EXPECT_EQ(reader.PendingBytes(), 0);
    }
    {
        ULocalMessageReader reader;
        QStringList read;
        for (char byte : sent)
            read += reader.Feed(QByteArray(1, byte));
        EXPECT_EQ(read, texts);
    }
    for (int cut = 0; cut <= sent.size(); ++cut)
    {
        ULocalMessageReader reader;
        QStringList read = reader.Feed(sent.left(cut));
        read += reader.Feed(sent.mid(cut));
        EXPECT_EQ(read, texts) << cut;
    }
    // A text not ended yet waits.
    ULocalMessageReader reader;
    EXPECT_TRUE(reader.Feed("Vave").isEmpty());
    EXPECT_EQ(reader.PendingBytes(), 4);
    EXPECT_EQ(reader.Feed(QByteArray("A\0UpdateUI", 10)), QStringList{"VaveA"});
    EXPECT_EQ(reader.PendingBytes(), 8);
}

// A peer that never ends its text cannot make the reader keep it all; the
// texts after the next end are read again.
TEST(LocalMessageParser, AnEndlessTextIsDropped)
{
    ScopedCaptureLog log;
    ULocalMessageReader reader;
    const QByteArray chunk(64 * 1024, 'x');
    for (int i = 0; i < ULocalMessageReader::MaximumTextBytes / chunk.size(); ++i)
        EXPECT_TRUE(reader.Feed(chunk).isEmpty());
    EXPECT_EQ(reader.PendingBytes(), ULocalMessageReader::MaximumTextBytes);
    EXPECT_EQ(reader.DroppedTexts(), 0);
    EXPECT_TRUE(reader.Feed("y").isEmpty());
    EXPECT_EQ(reader.PendingBytes(), 0);
    EXPECT_EQ(reader.DroppedTexts(), 1);
    EXPECT_TRUE(reader.Feed(chunk).isEmpty());
    EXPECT_EQ(reader.PendingBytes(), 0);
    EXPECT_EQ(reader.Feed(QByteArray("tail\0UpdateUI\0", 14)), QStringList{"UpdateUI"});
    const std::vector<CapturedLine> lines = log.LinesOf(ULocalMessage::LoggerName);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "Warn");
}

TEST(LocalMessageParser, TheServerNameIsTheUsersOwn)
{
    EXPECT_EQ(ULocalMessage::SocketName(), QStringLiteral("VelmoraDockyard-%1").arg(::geteuid()));
    EXPECT_EQ(ULocalMessage::ServerName(), ULocalMessage::SocketFolder() + "/" + ULocalMessage::SocketName());
}
