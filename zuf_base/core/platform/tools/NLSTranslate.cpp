#include "NLSTranslate.h"

#include "UException.h"
#include "UStringHashTable.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

// ---- translation table --------------------------------------------------------

namespace
{
// Replaced only by NLSSetup, at start-up or on a change of language, while
// no lookup runs.
std::atomic<UStringHashTable*> g_Table{nullptr};
} // namespace

void NLSSetup(const char* block, unsigned size)
{
    if (!block)
    {
        UException::Assert("table", "", __FILE__, __LINE__);
        return;
    }
    if (!(size > 0))
    {
        UException::Assert("size > 0", "", __FILE__, __LINE__);
        return;
    }
    unsigned texts = 0;
    for (unsigned i = 0; i < size; ++i)
        texts += block[i] == '\0' ? 1 : 0;
    if (!(0 == texts % 2))
        UException::Assert("0 == num_of_entry % 2", "", __FILE__, __LINE__);
    if (texts < 2)
    {
        UException::Assert("size", "", __FILE__, __LINE__);
        return;
    }

    auto* table = new UStringHashTable;
    table->Reserve(texts / 2);
    const char* p = block;
    const char* const end = block + size;
    for (unsigned pair = 0; pair < texts / 2; ++pair)
    {
        const char* key = p;
        p = static_cast<const char*>(std::memchr(p, '\0', static_cast<size_t>(end - p))) + 1;
        const char* value = p;
        p = static_cast<const char*>(std::memchr(p, '\0', static_cast<size_t>(end - p))) + 1;
        table->Insert(key, value);
    }
    delete g_Table.exchange(table);

    InitializeStringAddrHashTable();
}

void NLSResetForTesting(void)
{
    delete g_Table.exchange(nullptr);
    InitializeStringAddrHashTable();
}

char* NLSTranslate(char* text)
{
    if (!text || !*text)
        return text;
    const UStringHashTable* table = g_Table.load();
    if (!table)
        return text;
    const char* found = table->Find(text);
    return found ? const_cast<char*>(found) : text;
}

char* NLSTranslate2(char* text)
{
    return NLSTranslate(text);
}

// ---- string address table -------------------------------------------------------

namespace
{
struct AddrEntry
{
    uintptr_t Key = 0; // 0: an empty bucket head
    void* Value = nullptr;
    AddrEntry* Next = nullptr;
};

struct Range
{
    uintptr_t Start = 0;
    uintptr_t Size = 0;
    bool Holds(uintptr_t a) const { return Size != 0 && a >= Start && a - Start < Size; }
};

struct AddrTable
{
    std::mutex Mutex;
    AddrEntry Buckets[4096];
    AddrEntry Pool[8192];
    uint32_t Used[256] = {}; // occupancy of Pool, one bit each
    Range Code;
    Range Constants;
    bool RangesKnown = false;

    bool Holds(uintptr_t a) const { return Code.Holds(a) || Constants.Holds(a); }
};

AddrTable& Table()
{
    static AddrTable* table = new AddrTable;
    return *table;
}

int MainProgramBias(dl_phdr_info* info, size_t, void* data)
{
    // The first object reported is the main program.
    *static_cast<uintptr_t*>(data) = info->dlpi_addr;
    return 1;
}

bool ReadAt(int fd, void* buffer, size_t size, off_t offset)
{
    return pread(fd, buffer, size, offset) == static_cast<ssize_t>(size);
}

// The .text and .rodata sections of the main executable, from its section
// headers, placed where the program was loaded.
void LearnRanges(AddrTable& t)
{
    uintptr_t bias = 0;
    dl_iterate_phdr(MainProgramBias, &bias);

    const int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    Elf64_Ehdr header{};
    if (ReadAt(fd, &header, sizeof(header), 0) && std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
        header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_shentsize == sizeof(Elf64_Shdr) && header.e_shnum > 0 &&
        header.e_shstrndx < header.e_shnum)
    {
        std::vector<Elf64_Shdr> sections(header.e_shnum);
        if (ReadAt(fd, sections.data(), sections.size() * sizeof(Elf64_Shdr), static_cast<off_t>(header.e_shoff)))
        {
            const Elf64_Shdr& names = sections[header.e_shstrndx];
            std::vector<char> strings(names.sh_size + 1, '\0');
            if (ReadAt(fd, strings.data(), names.sh_size, static_cast<off_t>(names.sh_offset)))
            {
                for (const Elf64_Shdr& s : sections)
                {
                    if (s.sh_name >= names.sh_size)
                        continue;
                    const char* name = strings.data() + s.sh_name;
                    Range* r = std::strcmp(name, ".text") == 0     ? &t.Code
                               : std::strcmp(name, ".rodata") == 0 ? &t.Constants
                                                                   : nullptr;
                    if (r)
                    {
                        r->Start = bias + s.sh_addr;
                        r->Size = s.sh_size;
                    }
                }
            }
        }
    }
    close(fd);
}
} // namespace

void InitializeStringAddrHashTable(void)
{
    AddrTable& t = Table();
    std::lock_guard<std::mutex> lock(t.Mutex);
    for (AddrEntry& e : t.Buckets)
        e = AddrEntry();
    for (AddrEntry& e : t.Pool)
        e = AddrEntry();
    std::memset(t.Used, 0, sizeof(t.Used));
    if (!t.RangesKnown)
    {
        LearnRanges(t);
        t.RangesKnown = true;
    }
}

void InsertEntryIntoStringAddrHashTable(const void* address, void* value)
{
    AddrTable& t = Table();
    std::lock_guard<std::mutex> lock(t.Mutex);
    const auto a = reinterpret_cast<uintptr_t>(address);
    if (!t.Holds(a))
        return;
    AddrEntry& head = t.Buckets[a % 4096];
    if (head.Key == 0)
    {
        head.Key = a;
        head.Value = value;
        head.Next = nullptr;
        return;
    }
    for (unsigned word = 0; word < 256; ++word)
    {
        if (t.Used[word] == 0xFFFFFFFFu)
            continue;
        const unsigned bit = static_cast<unsigned>(__builtin_ctz(~t.Used[word]));
        t.Used[word] |= 1u << bit;
        AddrEntry* e = &t.Pool[word * 32 + bit];
        e->Key = a;
        e->Value = value;
        e->Next = nullptr;
        AddrEntry* last = &head;
        while (last->Next)
            last = last->Next;
        last->Next = e;
        return;
    }
    // The pool is used up: the entry is dropped.
}

void* FindEntryFromStringAddrHashTable(const void* address)
{
    AddrTable& t = Table();
    std::lock_guard<std::mutex> lock(t.Mutex);
    const auto a = reinterpret_cast<uintptr_t>(address);
    if (!t.Holds(a))
        return nullptr;
    for (const AddrEntry* e = &t.Buckets[a % 4096]; e && e->Key != 0; e = e->Next)
        if (e->Key == a)
            return e->Value;
    return nullptr;
}
