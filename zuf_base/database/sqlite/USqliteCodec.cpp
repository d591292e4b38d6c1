#include "USqliteCodec.h"

#include "UMD5Creator.h"
#include "UPerThread.h"

#include <sqlite3.h>

#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

static_assert(std::endian::native == std::endian::little, "pages are read as little-endian words");

extern "C" int xxtea(uint32_t* v, int n, const uint32_t* key)
{
    constexpr uint32_t kDelta = 0x9E3779B9;
    uint32_t y, z, sum;
    unsigned p, rounds, e;
#define ZUF_XXTEA_MX (((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z)))
    if (n > 1)
    {
        rounds = 6 + 52 / n;
        sum = 0;
        z = v[n - 1];
        do
        {
            sum += kDelta;
            e = (sum >> 2) & 3;
            for (p = 0; p < static_cast<unsigned>(n - 1); p++)
            {
                y = v[p + 1];
                z = v[p] += ZUF_XXTEA_MX;
            }
            y = v[0];
            z = v[n - 1] += ZUF_XXTEA_MX;
        } while (--rounds);
        return 0;
    }
    if (n < -1)
    {
        n = -n;
        rounds = 6 + 52 / n;
        sum = rounds * kDelta;
        y = v[0];
        do
        {
            e = (sum >> 2) & 3;
            for (p = static_cast<unsigned>(n - 1); p > 0; p--)
            {
                z = v[p - 1];
                y = v[p] -= ZUF_XXTEA_MX;
            }
            z = v[n - 1];
            y = v[0] -= ZUF_XXTEA_MX;
            sum -= kDelta;
        } while (--rounds);
        return 0;
    }
#undef ZUF_XXTEA_MX
    return 1;
}

namespace
{
// The errno of this thread's last call through the cipher's files that
// failed, until it is taken: SQLite goes on to roll back (reads and
// truncates that succeed) before it answers the error.
ZUF_STATIC_TLS thread_local int t_nLastIoErrno = 0;

// Keeps the errno of a call of the base file that failed.
int Kept(int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ && errno != 0)
        t_nLastIoErrno = errno;
    return rc;
}
constexpr const char* kVfsName = "zuf_cipher";

// Where the cipher leaves its key stamp in a journal header: past the 28
// bytes the engine reads, in the part it fills with zeros.
constexpr int kStampOffset = 32;
constexpr int kStampSize = 16;

struct CipherKey
{
    uint32_t words[4];
    unsigned char stamp[kStampSize]; // identifies the key in journal headers
};

// Keys of one database file. The file's pages are enciphered with the read
// key (none: plain); pages are written with the write key. They differ only
// while a rekey runs.
struct CipherState
{
    bool hasRead;
    bool hasWrite;
    CipherKey read;
    CipherKey write;
};

// States come from SQLite's allocator, so that running short of memory shows
// the same way as anywhere else in the engine.
CipherState* NewState()
{
    void* memory = sqlite3_malloc(static_cast<int>(sizeof(CipherState)));
    if (memory == nullptr)
        return nullptr;
    std::memset(memory, 0, sizeof(CipherState));
    return static_cast<CipherState*>(memory);
}

void FreeState(CipherState* state)
{
    if (state != nullptr)
    {
        std::memset(state, 0, sizeof(CipherState));
        sqlite3_free(state);
    }
}

enum FileKind
{
    kOtherFile,
    kMainDb,
    kMainJournal,
};

struct CipherFile
{
    sqlite3_file base;
    sqlite3_file* real;
    FileKind kind;
    int pageSize;          // main databases: the page size the file header names, 0 while unknown
    CipherState* state;    // main databases: owned, null while plain
    CipherFile* database;  // journals: the main database they belong to
    bool journalRefused;   // main databases: a journal under another key was not played back
};

sqlite3_vfs* BaseVfs();

void DeriveKey(const void* passPhrase, int length, CipherKey& key)
{
    unsigned char digest[17] = {};
    UMD5Creator::Digest(passPhrase, static_cast<uint32_t>(length), digest);
    std::memcpy(key.words, digest, 16);
    unsigned char salted[16 + 14];
    std::memcpy(salted, digest, 16);
    std::memcpy(salted + 16, "journal-stamp", 14);
    UMD5Creator::Digest(salted, sizeof(salted), key.stamp);
    std::memset(digest, 0, sizeof(digest));
    std::memset(salted, 0, sizeof(salted));
}

bool IsWholePage(int amount, sqlite3_int64 offset)
{
    return amount >= 512 && amount <= 65536 && (amount & (amount - 1)) == 0 && offset >= 0 && offset % amount == 0;
}

// Journal page records start 4 bytes after an 8-aligned record boundary.
bool IsJournalPage(int amount, sqlite3_int64 offset)
{
    return amount >= 512 && amount <= 65536 && (amount & (amount - 1)) == 0 && offset % 8 == 4;
}

// Scratch for enciphered copies, one per thread: the engine's buffer is
// never changed. Null when no memory could be had for it: the engine hears
// SQLITE_IOERR_NOMEM, as nothing may be thrown through its frames.
struct CipherScratch
{
    std::vector<uint32_t> words;
};

std::vector<uint32_t>* Scratch(int amount)
{
    try
    {
        std::vector<uint32_t>& buffer = UPerThread::Get<CipherScratch>().words;
        if (buffer.size() < static_cast<size_t>(amount / 4))
            buffer.resize(static_cast<size_t>(amount / 4));
        return &buffer;
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

int WriteEnciphered(sqlite3_file* real, const void* data, int amount, sqlite3_int64 offset, const CipherKey& key)
{
    std::vector<uint32_t>* copy = Scratch(amount);
    if (copy == nullptr)
        return SQLITE_IOERR_NOMEM;
    std::memcpy(copy->data(), data, static_cast<size_t>(amount));
    xxtea(copy->data(), amount / 4, key.words);
    return real->pMethods->xWrite(real, copy->data(), amount, offset);
}

void Decipher(void* data, int amount, const CipherKey& key)
{
    xxtea(static_cast<uint32_t*>(data), -(amount / 4), key.words);
}

CipherFile* AsCipher(sqlite3_file* f) { return reinterpret_cast<CipherFile*>(f); }

int CipherClose(sqlite3_file* f)
{
    CipherFile* p = AsCipher(f);
    const int rc = p->real->pMethods ? p->real->pMethods->xClose(p->real) : SQLITE_OK;
    FreeState(p->state);
    p->state = nullptr;
    return rc;
}

int JournalKey(CipherFile* p, const CipherKey** key)
{
    // Journal pages hold the file's old form; the header stamp says which key
    // that was (zeros: the file was plain). A journal written under another
    // key than the one this connection holds for the file, or under a key
    // when the connection holds none, or plain when it holds one, is never
    // played back: the restored pages would be written in a form the rest of
    // the file is not in, and the file would read under no key at all. The
    // journal stays for a connection with the right key.
    unsigned char stamp[kStampSize];
    const int rc = p->real->pMethods->xRead(p->real, stamp, kStampSize, kStampOffset);
    *key = nullptr;
    // Too short to hold a stamp is too short to hold a page: nothing in it
    // can reach the file.
    if (rc == SQLITE_IOERR_SHORT_READ)
        return SQLITE_OK;
    if (rc != SQLITE_OK)
        return rc;
    static const unsigned char zero[kStampSize] = {};
    CipherState* st = p->database ? p->database->state : nullptr;
    const bool plainJournal = std::memcmp(stamp, zero, kStampSize) == 0;
    const bool keyedConnection = st != nullptr && st->hasRead;
    if (plainJournal && !keyedConnection)
        return SQLITE_OK;
    if (!plainJournal && keyedConnection && std::memcmp(stamp, st->read.stamp, kStampSize) == 0)
    {
        *key = &st->read;
        return SQLITE_OK;
    }
    if (p->database != nullptr)
        p->database->journalRefused = true;
    return SQLITE_NOTADB;
}

// The page size a database header names (bytes 16 and 17, 1 meaning
// 65536); 0 when the bytes hold no valid size.
int HeaderPageSize(const void* header)
{
    const unsigned char* h = static_cast<const unsigned char*>(header);
    const int size = (h[16] << 8) | h[17];
    if (size == 1)
        return 65536;
    return (size >= 512 && (size & (size - 1)) == 0) ? size : 0;
}

int CipherReadOwn(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset)
{
    CipherFile* p = AsCipher(f);
    int rc = p->real->pMethods->xRead(p->real, data, amount, offset);
    if (rc != SQLITE_OK)
        return rc;
    if (p->kind == kMainDb)
    {
        if (offset == 0 && amount >= 18)
            p->pageSize = HeaderPageSize(data);
        if (p->state && p->state->hasRead && offset != 0 && IsWholePage(amount, offset))
            Decipher(data, amount, p->state->read);
    }
    else if (p->kind == kMainJournal && offset == 0 && amount >= 8)
    {
        // The engine reads the journal's magic first when it plays a journal
        // back, before it cuts the file to its old size: a journal under
        // another key is refused here, before anything of the file changes.
        const CipherKey* key = nullptr;
        rc = JournalKey(p, &key);
        if (rc != SQLITE_OK)
            return rc;
    }
    else if (p->kind == kMainJournal && IsJournalPage(amount, offset))
    {
        const CipherKey* key = nullptr;
        rc = JournalKey(p, &key);
        if (rc != SQLITE_OK)
            return rc;
        if (key != nullptr)
            Decipher(data, amount, *key);
    }
    return SQLITE_OK;
}

int CipherWriteOwn(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    CipherFile* p = AsCipher(f);
    if (p->kind == kMainDb)
    {
        if (offset == 0 && amount >= 100)
        {
            const int named = HeaderPageSize(data);
            // A page is enciphered as one block: pages written in another
            // size than the header names (a copy that changes the page size)
            // would not read back. Such writes fail; the journal undoes them.
            if (p->state && p->state->hasWrite && named != amount && IsWholePage(amount, offset))
                return SQLITE_IOERR_WRITE;
            p->pageSize = named;
        }
        if (p->state && p->state->hasWrite && offset != 0 && IsWholePage(amount, offset))
        {
            if (p->pageSize != 0 && amount != p->pageSize)
                return SQLITE_IOERR_WRITE;
            return WriteEnciphered(p->real, data, amount, offset, p->state->write);
        }
    }
    else if (p->kind == kMainJournal)
    {
        CipherState* st = p->database ? p->database->state : nullptr;
        if (IsJournalPage(amount, offset))
        {
            if (st && st->hasRead)
                return WriteEnciphered(p->real, data, amount, offset, st->read);
        }
        else if (offset % 8 == 0 && amount >= kStampOffset + kStampSize)
        {
            // A journal header (the engine may write its magic later, on
            // its own): the stamp goes into the zero-filled tail.
            std::vector<uint32_t>* copy = Scratch(amount + 3);
            if (copy == nullptr)
                return SQLITE_IOERR_NOMEM;
            unsigned char* bytes = reinterpret_cast<unsigned char*>(copy->data());
            std::memcpy(bytes, data, static_cast<size_t>(amount));
            if (st && st->hasRead)
                std::memcpy(bytes + kStampOffset, st->read.stamp, kStampSize);
            else
                std::memset(bytes + kStampOffset, 0, kStampSize);
            return p->real->pMethods->xWrite(p->real, bytes, amount, offset);
        }
    }
    return p->real->pMethods->xWrite(p->real, data, amount, offset);
}

int CipherRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset)
{
    errno = 0;
    return Kept(CipherReadOwn(f, data, amount, offset));
}
int CipherWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    errno = 0;
    return Kept(CipherWriteOwn(f, data, amount, offset));
}
int CipherTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    errno = 0;
    return Kept(AsCipher(f)->real->pMethods->xTruncate(AsCipher(f)->real, size));
}
int CipherSync(sqlite3_file* f, int flags)
{
    errno = 0;
    return Kept(AsCipher(f)->real->pMethods->xSync(AsCipher(f)->real, flags));
}
int CipherFileSize(sqlite3_file* f, sqlite3_int64* size) { return AsCipher(f)->real->pMethods->xFileSize(AsCipher(f)->real, size); }
int CipherLock(sqlite3_file* f, int level) { return AsCipher(f)->real->pMethods->xLock(AsCipher(f)->real, level); }
int CipherUnlock(sqlite3_file* f, int level) { return AsCipher(f)->real->pMethods->xUnlock(AsCipher(f)->real, level); }
int CipherCheckReservedLock(sqlite3_file* f, int* out)
{
    return AsCipher(f)->real->pMethods->xCheckReservedLock(AsCipher(f)->real, out);
}

int CipherFileControl(sqlite3_file* f, int op, void* arg)
{
    CipherFile* p = AsCipher(f);
    if (p->kind == kMainDb && p->state != nullptr)
    {
        if (op == SQLITE_FCNTL_PRAGMA)
        {
            char** args = static_cast<char**>(arg);
            if (args[1] && sqlite3_stricmp(args[1], "page_size") == 0 && args[2])
            {
                sqlite3_int64 size = 0;
                p->real->pMethods->xFileSize(p->real, &size);
                if (size > 0 && p->pageSize != 0 && std::atoi(args[2]) != p->pageSize)
                {
                    args[0] = sqlite3_mprintf("the page size of an enciphered database cannot change");
                    return SQLITE_ERROR;
                }
            }
            // Write-ahead frames would bypass the page cipher.
            if (args[1] && sqlite3_stricmp(args[1], "journal_mode") == 0 && args[2] &&
                sqlite3_stricmp(args[2], "wal") == 0)
            {
                args[0] = sqlite3_mprintf("write-ahead logging is not available for enciphered databases");
                return SQLITE_ERROR;
            }
        }
        else if (op == SQLITE_FCNTL_MMAP_SIZE)
        {
            // Mapped pages would reach the engine enciphered.
            *static_cast<sqlite3_int64*>(arg) = 0;
        }
    }
    return p->real->pMethods->xFileControl(p->real, op, arg);
}

int CipherSectorSize(sqlite3_file* f) { return AsCipher(f)->real->pMethods->xSectorSize(AsCipher(f)->real); }
int CipherDeviceCharacteristics(sqlite3_file* f)
{
    return AsCipher(f)->real->pMethods->xDeviceCharacteristics(AsCipher(f)->real);
}
int CipherShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out)
{
    sqlite3_file* r = AsCipher(f)->real;
    return r->pMethods->iVersion >= 2 ? r->pMethods->xShmMap(r, page, size, extend, out) : SQLITE_IOERR;
}
int CipherShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    sqlite3_file* r = AsCipher(f)->real;
    return r->pMethods->iVersion >= 2 ? r->pMethods->xShmLock(r, offset, n, flags) : SQLITE_IOERR;
}
void CipherShmBarrier(sqlite3_file* f)
{
    sqlite3_file* r = AsCipher(f)->real;
    if (r->pMethods->iVersion >= 2)
        r->pMethods->xShmBarrier(r);
}
int CipherShmUnmap(sqlite3_file* f, int deleteFlag)
{
    sqlite3_file* r = AsCipher(f)->real;
    return r->pMethods->iVersion >= 2 ? r->pMethods->xShmUnmap(r, deleteFlag) : SQLITE_OK;
}
int CipherFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    CipherFile* p = AsCipher(f);
    if (p->state != nullptr || p->real->pMethods->iVersion < 3)
    {
        *out = nullptr;
        return SQLITE_OK;
    }
    return p->real->pMethods->xFetch(p->real, offset, amount, out);
}
int CipherUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page)
{
    CipherFile* p = AsCipher(f);
    if (p->real->pMethods->iVersion < 3)
        return SQLITE_OK;
    return p->real->pMethods->xUnfetch(p->real, offset, page);
}

const sqlite3_io_methods kMethods = {
    3,
    CipherClose,
    CipherRead,
    CipherWrite,
    CipherTruncate,
    CipherSync,
    CipherFileSize,
    CipherLock,
    CipherUnlock,
    CipherCheckReservedLock,
    CipherFileControl,
    CipherSectorSize,
    CipherDeviceCharacteristics,
    CipherShmMap,
    CipherShmLock,
    CipherShmBarrier,
    CipherShmUnmap,
    CipherFetch,
    CipherUnfetch,
};

// The key an ATTACH on this thread hands to the next main database it opens.
struct PendingKey
{
    bool set = false;
    CipherKey key{};
};
ZUF_STATIC_TLS thread_local PendingKey t_attachKey;

int CipherOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    sqlite3_vfs* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    CipherFile* p = AsCipher(f);
    p->real = reinterpret_cast<sqlite3_file*>(p + 1);
    p->kind = kOtherFile;
    p->pageSize = 0;
    p->state = nullptr;
    p->database = nullptr;
    p->journalRefused = false;
    p->base.pMethods = nullptr;

    CipherState* state = nullptr;
    if (flags & SQLITE_OPEN_MAIN_DB)
    {
        p->kind = kMainDb;
        if (t_attachKey.set)
        {
            state = NewState();
            if (state == nullptr)
                return SQLITE_NOMEM;
            state->hasRead = state->hasWrite = true;
            state->read = state->write = t_attachKey.key;
            t_attachKey = PendingKey{};
        }
    }
    else if ((flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) && name != nullptr)
    {
        sqlite3_file* db = sqlite3_database_file_object(name);
        CipherFile* owner = (db != nullptr && db->pMethods == &kMethods) ? AsCipher(db) : nullptr;
        if (flags & SQLITE_OPEN_WAL)
        {
            if (owner != nullptr && owner->state != nullptr)
                return SQLITE_CANTOPEN;
        }
        else
        {
            p->kind = kMainJournal;
            p->database = owner;
        }
    }

    errno = 0;
    const int rc = Kept(base->xOpen(base, name, p->real, flags, outFlags));
    if (rc != SQLITE_OK)
    {
        FreeState(state);
        if (p->real->pMethods != nullptr)
            p->real->pMethods->xClose(p->real);
        return rc;
    }
    // A file the system would not open for writing is opened for reading
    // only: the refusal's errno is what its user is to hear of.
    if ((flags & SQLITE_OPEN_READWRITE) != 0 && outFlags != nullptr && (*outFlags & SQLITE_OPEN_READONLY) != 0 &&
        errno != 0)
    {
        const int refused = errno;
        t_nLastIoErrno = refused;
        // A write-ahead log the machine would not open for writing now (no
        // descriptor, no memory, an I/O error) is not opened at all, so that
        // the next transaction opens it whole once the want is over: held
        // for reading, it would refuse every write of the connection after
        // the want had passed. (A database file opened so is told by its
        // user, who closes it.) One the user may not write stays open for
        // reading.
        if ((flags & SQLITE_OPEN_WAL) != 0 && refused != EACCES && refused != EPERM && refused != EROFS)
        {
            FreeState(state);
            p->real->pMethods->xClose(p->real);
            p->real->pMethods = nullptr;
            return SQLITE_CANTOPEN;
        }
    }
    p->state = state;
    p->base.pMethods = &kMethods;
    return SQLITE_OK;
}

int VfsDelete(sqlite3_vfs* v, const char* name, int syncDir)
{
    sqlite3_vfs* b = static_cast<sqlite3_vfs*>(v->pAppData);
    return b->xDelete(b, name, syncDir);
}
int VfsAccess(sqlite3_vfs* v, const char* name, int flags, int* out)
{
    sqlite3_vfs* b = static_cast<sqlite3_vfs*>(v->pAppData);
    return b->xAccess(b, name, flags, out);
}
int VfsFullPathname(sqlite3_vfs* v, const char* name, int n, char* out)
{
    sqlite3_vfs* b = static_cast<sqlite3_vfs*>(v->pAppData);
    return b->xFullPathname(b, name, n, out);
}
void* VfsDlOpen(sqlite3_vfs* v, const char* name)
{
    sqlite3_vfs* b = static_cast<sqlite3_vfs*>(v->pAppData);
    return b->xDlOpen(b, name);
}
void VfsDlError(sqlite3_vfs* v, int n, char* out)
{
    sqlite3_vfs* b = static_cast<sqlite3_vfs*>(v->pAppData);
    b->xDlError(b, n, out);
}
void (*VfsDlSym(sqlite3_vfs* v, void* handle, const char* symbol))(void)
{
    sqlite3_vfs* b = static_cast<sqlite3_vfs*>(v->pAppData);
    return b->xDlSym(b, handle, symbol);
}
void VfsDlClose(sqlite3_vfs* v, void* handle)
{
    sqlite3_vfs* b = static_cast<sqlite3_vfs*>(v->pAppData);
    b->xDlClose(b, handle);
}
int VfsRandomness(sqlite3_vfs* v, int n, char* out)
{
    sqlite3_vfs* b = static_cast<sqlite3_vfs*>(v->pAppData);
    return b->xRandomness(b, n, out);
}
int VfsSleep(sqlite3_vfs* v, int micro)
{
    sqlite3_vfs* b = static_cast<sqlite3_vfs*>(v->pAppData);
    return b->xSleep(b, micro);
}
int VfsCurrentTime(sqlite3_vfs* v, double* out)
{
    sqlite3_vfs* b = static_cast<sqlite3_vfs*>(v->pAppData);
    return b->xCurrentTime(b, out);
}
int VfsGetLastError(sqlite3_vfs* v, int n, char* out)
{
    sqlite3_vfs* b = static_cast<sqlite3_vfs*>(v->pAppData);
    return b->xGetLastError ? b->xGetLastError(b, n, out) : 0;
}
int VfsCurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out)
{
    sqlite3_vfs* b = static_cast<sqlite3_vfs*>(v->pAppData);
    if (b->iVersion >= 2 && b->xCurrentTimeInt64)
        return b->xCurrentTimeInt64(b, out);
    double now = 0;
    const int rc = b->xCurrentTime(b, &now);
    *out = static_cast<sqlite3_int64>(now * 86400000.0);
    return rc;
}

sqlite3_vfs* BaseVfs() { return sqlite3_vfs_find(nullptr); }

sqlite3_vfs* CipherVfs()
{
    static sqlite3_vfs vfs;
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_initialize();
        sqlite3_vfs* base = BaseVfs();
        std::memset(&vfs, 0, sizeof(vfs));
        vfs.iVersion = 2;
        vfs.szOsFile = static_cast<int>(sizeof(CipherFile)) + base->szOsFile;
        vfs.mxPathname = base->mxPathname;
        vfs.zName = kVfsName;
        vfs.pAppData = base;
        vfs.xOpen = CipherOpen;
        vfs.xDelete = VfsDelete;
        vfs.xAccess = VfsAccess;
        vfs.xFullPathname = VfsFullPathname;
        vfs.xDlOpen = VfsDlOpen;
        vfs.xDlError = VfsDlError;
        vfs.xDlSym = VfsDlSym;
        vfs.xDlClose = VfsDlClose;
        vfs.xRandomness = VfsRandomness;
        vfs.xSleep = VfsSleep;
        vfs.xCurrentTime = VfsCurrentTime;
        vfs.xGetLastError = VfsGetLastError;
        vfs.xCurrentTimeInt64 = VfsCurrentTimeInt64;
        sqlite3_vfs_register(&vfs, 0);
    });
    return &vfs;
}

// The cipher file of the database "main" of a connection; null for an
// in-memory database. `other` is set when the file is not ours.
CipherFile* MainFile(sqlite3* db, bool* other)
{
    *other = false;
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || f == nullptr ||
        f->pMethods == nullptr)
        return nullptr;
    if (f->pMethods != &kMethods)
    {
        *other = true;
        return nullptr;
    }
    return AsCipher(f);
}

std::string QueryText(sqlite3* db, const char* sql)
{
    std::string out;
    sqlite3_stmt* vm = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &vm, nullptr) == SQLITE_OK && sqlite3_step(vm) == SQLITE_ROW)
    {
        const unsigned char* text = sqlite3_column_text(vm, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(vm);
    return out;
}

// Copies every page of "main" of `from` into "main" of `to` in one step.
// When the copy fails, `restore` (if given) takes its write key back to the
// read key before the destination's transaction is rolled back.
int CopyPages(sqlite3* to, sqlite3* from, CipherState* restore)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr)
        return sqlite3_errcode(to);
    int rc = sqlite3_backup_step(backup, -1);
    if (rc != SQLITE_DONE && restore != nullptr)
    {
        restore->hasWrite = restore->hasRead;
        restore->write = restore->read;
    }
    const int finish = sqlite3_backup_finish(backup);
    if (rc == SQLITE_DONE)
        rc = finish;
    return rc;
}
} // namespace

const char* USqliteCodec::VfsName() { return CipherVfs()->zName; }

int USqliteCodec::TakeLastIoErrno()
{
    const int error = t_nLastIoErrno;
    t_nLastIoErrno = 0;
    return error;
}

int USqliteCodec::SetAttachKey(const void* passPhrase, int length)
{
    t_attachKey = PendingKey{};
    // A negative length is a caller's fault, never a request for a plain
    // file: writing the pages plain would give the secret data away.
    if (length < 0)
        return SQLITE_MISUSE;
    if (passPhrase == nullptr || length == 0)
        return SQLITE_OK;
    DeriveKey(passPhrase, length, t_attachKey.key);
    t_attachKey.set = true;
    return SQLITE_OK;
}

void USqliteCodec::ClearAttachKey() { t_attachKey = PendingKey{}; }

bool USqliteCodec::RefusedJournal(sqlite3* db)
{
    bool other = false;
    const CipherFile* file = db != nullptr ? MainFile(db, &other) : nullptr;
    return file != nullptr && file->journalRefused;
}

extern "C" int sqlite3_key(sqlite3* db, const void* passPhrase, int length)
{
    if (db == nullptr || length < 0)
        return SQLITE_MISUSE;
    if (passPhrase == nullptr || length == 0)
        return SQLITE_OK;
    bool other = false;
    CipherFile* file = MainFile(db, &other);
    if (other)
        return SQLITE_MISUSE; // opened without the cipher VFS: cannot encipher
    if (file == nullptr)
        return SQLITE_OK; // in-memory database: nothing reaches a file
    CipherState* state = NewState();
    if (state == nullptr)
        return SQLITE_NOMEM;
    DeriveKey(passPhrase, length, state->read);
    state->write = state->read;
    state->hasRead = state->hasWrite = true;
    FreeState(file->state);
    file->state = state;
    // Pages cached before the key was known were read in the file's form.
    sqlite3_db_release_memory(db);
    // Temporary tables and statement journals stay in memory, never in
    // plain temporary files.
    sqlite3_exec(db, "PRAGMA temp_store = MEMORY;", nullptr, nullptr, nullptr);
    return SQLITE_OK;
}

extern "C" int sqlite3_rekey(sqlite3* db, const void* passPhrase, int length)
{
    // A negative length would otherwise read as "no key" and decipher the
    // whole file.
    if (db == nullptr || length < 0)
        return SQLITE_MISUSE;
    bool other = false;
    CipherFile* file = MainFile(db, &other);
    if (other)
        return SQLITE_MISUSE;
    if (file == nullptr)
        return SQLITE_OK;

    const bool haveNew = passPhrase != nullptr && length > 0;
    CipherKey newKey{};
    if (haveNew)
        DeriveKey(passPhrase, length, newKey);

    CipherState* state = file->state;
    if (state != nullptr)
    {
        if (haveNew && state->hasWrite && std::memcmp(newKey.words, state->write.words, 16) == 0)
            return SQLITE_OK;
    }
    else if (!haveNew)
    {
        return SQLITE_OK;
    }
    if (sqlite3_get_autocommit(db) == 0)
        return SQLITE_ERROR; // pages of an open transaction cannot be rewritten under it
    if (sqlite3_stricmp(QueryText(db, "PRAGMA main.journal_mode;").c_str(), "wal") == 0)
        return SQLITE_ERROR;

    const bool createdState = state == nullptr;
    if (createdState)
    {
        state = NewState();
        if (state == nullptr)
            return SQLITE_NOMEM;
        file->state = state;
        sqlite3_exec(db, "PRAGMA temp_store = MEMORY;", nullptr, nullptr, nullptr);
    }

    // Hold the file from the copy-out to the copy-back: with the connection
    // in exclusive locking mode the shared lock taken by the first read stays,
    // so no other connection can commit in between.
    const std::string lockingMode = QueryText(db, "PRAGMA main.locking_mode;");
    sqlite3_exec(db, "PRAGMA main.locking_mode = EXCLUSIVE;", nullptr, nullptr, nullptr);

    sqlite3* image = nullptr;
    int rc = sqlite3_open_v2(":memory:", &image, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = CopyPages(image, db, nullptr);
    if (rc == SQLITE_OK)
    {
        state->hasWrite = haveNew;
        state->write = newKey;
        // Every page but the lock-byte page is written back through the
        // pager: the rollback journal keeps each page's old form, so a crash
        // before the commit rolls back to the old key and after it the file
        // holds the new key throughout.
        rc = CopyPages(db, image, state);
        if (rc != SQLITE_OK)
        {
            // Anything rolled back later from a hot journal must be written
            // in the file's old form too.
            state->hasWrite = state->hasRead;
            state->write = state->read;
        }
    }
    sqlite3_close(image);

    if (rc == SQLITE_OK)
    {
        state->hasRead = state->hasWrite;
        state->read = state->write;
    }
    if (!state->hasRead)
    {
        file->state = nullptr;
        FreeState(state);
    }
    if (sqlite3_stricmp(lockingMode.c_str(), "exclusive") != 0)
    {
        sqlite3_exec(db, "PRAGMA main.locking_mode = NORMAL;", nullptr, nullptr, nullptr);
        // The mode change takes effect, and the lock goes, at the next access.
        sqlite3_exec(db, "SELECT count(*) FROM main.sqlite_master;", nullptr, nullptr, nullptr);
    }
    return rc;
}
