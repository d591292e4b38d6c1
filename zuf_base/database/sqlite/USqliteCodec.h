#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

struct sqlite3;

// Page encryption of database files. Every page but the first is enciphered
// whole with XXTEA; the 128-bit key is the MD5 digest of the pass phrase.
// SQLite reaches the files through a VFS of our own ("zuf_cipher") layered
// over the platform's default one: pages are deciphered as they are read and
// enciphered copies are written, so the engine's page cache holds plain pages.
extern "C"
{
    // n > 1 enciphers the first n words in place, n < -1 deciphers the first
    // -n words; both answer 0. For -1 <= n <= 1 nothing happens and 1 is
    // answered. The key is four words.
    ZUF_BASE_EXPORT int xxtea(uint32_t* words, int n, const uint32_t* key);

    // Gives the database "main" of the connection its key. The connection must
    // have been opened through the cipher VFS. An empty pass phrase leaves the
    // file plain; a negative length is refused (SQLITE_MISUSE). Answers 0 or an
    // SQLite result code.
    ZUF_BASE_EXPORT int sqlite3_key(sqlite3* db, const void* passPhrase, int length);
    // Re-enciphers "main" with a new key, or deciphers it for an empty one. A
    // negative length is refused (SQLITE_MISUSE) and nothing is written.
    ZUF_BASE_EXPORT int sqlite3_rekey(sqlite3* db, const void* passPhrase, int length);
}

class ZUF_BASE_EXPORT USqliteCodec
{
public:
    // The name of the cipher VFS, registered on first use (not as default).
    static const char* VfsName();

    // The key that the next database file opened by an ATTACH on this thread
    // takes. Null or empty: no key. A negative length is refused
    // (SQLITE_MISUSE) and leaves no key. Cleared by ClearAttachKey.
    static int SetAttachKey(const void* passPhrase, int length);
    static void ClearAttachKey();

    // True once the database "main" of the connection has met a rollback
    // journal written under another key than the connection's (plain
    // included) and left it unplayed, in place for the right key.
    static bool RefusedJournal(sqlite3* db);

    // The errno of the calling thread's last call of the system through the
    // cipher's files (an open, read, write, truncate or sync) that failed
    // since it was last taken, 0 for none; read and cleared. SQLite tells it for few of its own
    // errors: a write or sync of the database or its journal that failed
    // ("disk I/O error", "database or disk is full") then says the
    // system's words too.
    static int TakeLastIoErrno();
};
