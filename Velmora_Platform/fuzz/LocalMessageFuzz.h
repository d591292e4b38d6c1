#pragma once

// Shared by the local message fuzz target and its replay test: the bytes are
// read the way the launcher reads what a connection delivers (with the end
// of a text after them), whole and in two pieces, and every answer the
// launcher acts on for each text (registration, kind, fields, window id) is
// taken and checked against the rules of the text. A rule broken ends the
// process, so the fuzzer reports it like a crash.

#include "ULocalMessage.h"
#include "ULocalMessageReader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace local_message_fuzz
{
inline void Require(bool holds, const char* rule)
{
    if (!holds)
    {
        std::fprintf(stderr, "local message rule broken: %s\n", rule);
        std::abort();
    }
}

inline ULocalMessage CheckOne(const QString& text)
{
    const ULocalMessage message = ULocalMessage::Parse(text);
    const int count = message.Fields().size();
    Require(count == text.count(QLatin1Char(',')) + 1, "one field more than separators");
    Require(message.Field(0).isEmpty() && message.Field(count + 1).isEmpty(), "fields out of range are empty");
    if (message.Field(1) == QLatin1String("SaveAs"))
        Require(message.GetKind() == ULocalMessage::Kind::ChangeOpenFileInfo, "a first field SaveAs is a save-as");
    if (message.IsRegistration())
    {
        const bool wid = count == 4 && message.Field(4) == QLatin1String("WID");
        const bool exporter = count == 3 && message.Field(3) == QLatin1String("ReadyExport");
        Require(wid || exporter, "registrations have their exact form");
        Require(message.RegistrationKey() == message.Field(wid ? 3 : 2), "registration key field");
    }
    qint64 id = 0;
    if (message.GetWindowId(id))
    {
        Require(message.GetKind() == ULocalMessage::Kind::AddPage && count >= 3, "window ids only for pages");
        Require(message.Field(2).toLongLong() == id, "window id is the field's number");
    }
    if (message.HasExportKey())
        Require(message.GetKind() == ULocalMessage::Kind::ReadyExport && count >= 2, "export key needs 2 fields");
    ULocalMessageReader again;
    Require(again.Feed(ULocalMessage::Encode(text)) == QStringList{text}, "a text read is sent as itself");
    return message;
}

// The messages of every text the bytes hold, in order.
inline std::vector<ULocalMessage> RunOne(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    bytes.append(ULocalMessage::Terminator);
    ULocalMessageReader whole;
    const QStringList texts = whole.Feed(bytes);
    Require(whole.PendingBytes() == 0, "nothing waits after an end");
    Require(texts.size() + whole.DroppedTexts() == bytes.count(ULocalMessage::Terminator), "one text per end");
    const int split = size > 0 ? data[0] % (bytes.size() + 1) : 0;
    ULocalMessageReader pieces;
    QStringList pieceTexts = pieces.Feed(bytes.left(split));
    pieceTexts += pieces.Feed(bytes.mid(split));
    Require(pieceTexts == texts, "texts read in pieces are the texts read whole");
    std::vector<ULocalMessage> messages;
    for (const QString& text : texts)
        messages.push_back(CheckOne(text));
    return messages;
}
} // namespace local_message_fuzz
