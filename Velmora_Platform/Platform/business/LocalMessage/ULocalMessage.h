#pragma once

#include "VelmoraPlatformExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// One text of the local protocol between the launcher and its programs,
// split into its ","-separated fields and classified the way the launcher
// reads it. The same reading serves the launcher's registration of
// connections, its signals, and the parser's fuzz target.
//
// A text whose first field is "SaveAs" is a save-as, whatever its path and
// name hold. Any other text is classified by the first of the words "WID",
// "CAN_DESTROY", "CANCEL_DESTROY", "Start failed.", "UpdateUI", "SaveAs",
// "ReadyExport" it contains anywhere; a text with none of them is a bare key.
class VELMORA_PLATFORM_EXPORT ULocalMessage
{
public:
    enum class Kind
    {
        Key,
        AddPage,
        DestroyPage,
        CancelDestroyPage,
        CloseFile,
        UpdateUI,
        ChangeOpenFileInfo,
        ReadyExport,
    };

    // The launcher's server name; a Unix socket of that name under the
    // temporary folder.
    static const char* const ServerName;
    // The logger both ends write under.
    static const char* const LoggerName;

    // The bytes one read delivers, as text: UTF-8 up to the first zero byte.
    static QString Decode(const QByteArray& bytes);
    // What a text is sent as: its UTF-8 bytes, without terminator or length.
    static QByteArray Encode(const QString& text);
    static ULocalMessage Parse(const QString& text);

    Kind GetKind() const { return m_eKind; }
    const QStringList& Fields() const { return m_Fields; }
    // Field n, counted from 1; empty when the text has fewer fields.
    QString Field(int n) const;

    // Whether the text registers its connection: exactly 4 fields with the
    // fourth "WID" (key: field 3), or exactly 3 fields with the third
    // "ReadyExport" (key: field 2).
    bool IsRegistration() const { return m_bRegistration; }
    const QString& RegistrationKey() const { return m_strRegistrationKey; }

    // For a "WID" text of at least 3 fields whose second field is a decimal
    // number that fits 64 bits: the program's window id. False otherwise,
    // and then no page is added.
    bool GetWindowId(qint64& id) const;
    // For a "ReadyExport" text: whether it has the 2 fields its signal
    // needs.
    bool HasExportKey() const { return m_eKind == Kind::ReadyExport && m_Fields.size() >= 2; }

private:
    Kind m_eKind = Kind::Key;
    QStringList m_Fields;
    bool m_bRegistration = false;
    QString m_strRegistrationKey;
};
