#pragma once

#include "VelmoraPlatformExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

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

    // What every user's launcher name starts with.
    static const char* const ServerBaseName;
    // The socket file name of the launcher for the user this process runs
    // as ("VelmoraDockyard-<user id>"), so that each user's launcher has a
    // socket of its own and its programs reach no other user's.
    static QString SocketName();
    // The folder the socket lives in: one that only this user can write,
    // so that no other account can take the name first, found alike by the
    // launcher and its programs. XDG_RUNTIME_DIR where it is set and safe,
    // else the folder HomeSocketFolderName in the user's home (HOME, or the
    // user's entry when HOME is no absolute path; links resolved), made
    // 0700 when missing: no other account can make anything in a home that
    // is the user's alone, as it could in the shared temporary folder. A
    // folder is safe when it is a folder (not a link), belongs to this user,
    // cannot be written by group or others, lies below no folder another
    // user could change (one not the super-user's or this user's, or one
    // others may write without the sticky bit), and the socket's path in it
    // fits a local socket address (a longer one is refused, never cut). The
    // folders above the runtime folder, like the home, are taken with their
    // links resolved.
    // Nothing is made in a home that is another user's, that others may
    // write, or that lies below a folder other users may change. Each
    // refusal, and the fall-back itself, is logged with the folder and why
    // (once for as long as it holds). Empty when neither folder serves.
    static QString SocketFolder();
    // The name of the socket folder in the home.
    static const char* const HomeSocketFolderName;
    // The launcher's server name as the server and the programs use it: the
    // full path of the socket in the socket folder. Empty when there is no
    // safe folder: then nothing listens and nothing connects.
    static QString ServerName();
    // Whether the other end of a connected local socket runs as this
    // process's user (the kernel's word, not the socket file's mode, which
    // does not stop the super-user).
    static bool PeerIsOwnUser(qintptr socketDescriptor);
    // The logger both ends write under.
    static const char* const LoggerName;

    // The environment variable in which the launcher tells a program it
    // starts that the program's window cannot land in one of its tabs, and
    // why (its server does not listen, in the system's words): set only
    // then, for the program to open what it can in a window of its own and
    // say why, rather than wait for a page that no text can ask for.
    static const char* const NotHostedVariable;
    // What the launcher that started this program said in that variable;
    // empty when it said nothing.
    static QString NotHostedReason();

    // Every text is sent with this byte after it. UTF-8 text holds no zero
    // byte other than for a zero character, which no field (a key, a path,
    // a title, a number) can hold, so several texts read together, or one
    // text read in pieces, are told apart (ULocalMessageReader).
    static constexpr char Terminator = '\0';

    // One text's bytes, read up to its terminator: UTF-8 up to the first
    // zero byte.
    static QString Decode(const QByteArray& bytes);
    // What a text is sent as: its UTF-8 bytes and the terminator. Empty for
    // a text that holds a zero character, which cannot be sent.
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
