#pragma once

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcfcache.h>
#include <dcmtk/ofstd/oftypes.h>
#include <dcmtk/dcmdata/dctypes.h>

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

class DcmDataset;
class DcmDescriptorFile;
class DcmElement;
class DcmItem;
class DcmObject;

namespace DcmFrmDataStruct
{
class DataElement;
class DataItem;
class Dataset;
} // namespace DcmFrmDataStruct

// The library's objects over one parsed file: each DCMTK item and element
// gets one wrapper, made on first use and kept as long as the parse. Also
// holds the file handle cache that value reads from the file share.
//
// Every look-up of an element passes through here, and a file's wrappers
// all go together: they are found by address in one open-addressed table
// and built in memory taken in a few large blocks, which go back at once
// when the arena ends (the wrappers' own destructors still run).
class DcmtkArena
{
public:
    DcmtkArena(DcmDataset* dataset, DcmFrmDataStruct::Dataset* owner);
    ~DcmtkArena();

    // The wrapper of an element or item (null for null).
    DcmFrmDataStruct::DataElement* Wrap(DcmElement* element);
    DcmFrmDataStruct::DataItem* WrapItem(DcmItem* item);

    DcmDataset* GetDcmDataset() const { return m_pDataset; }
    DcmFrmDataStruct::Dataset* GetDataset() const { return m_pOwner; }
    DcmFileCache* FileCache() { return &m_FileCache; }
    // The open file the parse left values in (null for a dataset read from
    // memory): a read of one that fails asks it whether the machine
    // refused the read.
    DcmDescriptorFile* File() const { return m_pFile; }
    void SetFile(DcmDescriptorFile* file) { m_pFile = file; }
    // The byte order values are stored in: binary values are handed out as
    // the file holds them.
    E_ByteOrder FileByteOrder() const;

    // Where the last look-up by tag stopped: the item, the element found
    // or the last one passed with a smaller tag, and that element's tag.
    // Readers ask for tags mostly in ascending order, so a look-up of a
    // larger tag in the same item goes on from there. The element is only
    // compared by address until DCMTK's list shows it still holds it.
    struct FindMark
    {
        const DcmItem* item = nullptr;
        DcmObject* object = nullptr;
        uint32_t tag = 0;
    };
    FindMark& LastFind() { return m_LastFind; }

    DcmtkArena(const DcmtkArena&) = delete;
    DcmtkArena& operator=(const DcmtkArena&) = delete;

private:
    // Wrappers by the address of what they wrap: linear probing over a
    // power-of-two table kept at most half full.
    template <class Wrapper>
    class Table
    {
    public:
        Wrapper* Find(const DcmObject* key) const;
        void Insert(const DcmObject* key, Wrapper* wrapper);
        void Reserve(std::size_t count);
        template <class Visit>
        void ForEach(Visit visit) const
        {
            for (const Slot& slot : m_Slots)
                if (slot.key != nullptr)
                    visit(slot.wrapper);
        }

    private:
        struct Slot
        {
            const DcmObject* key = nullptr;
            Wrapper* wrapper = nullptr;
        };
        static std::size_t Hash(const DcmObject* key, std::size_t mask);
        void Grow(std::size_t slots);
        std::vector<Slot> m_Slots;
        std::size_t m_nCount = 0;
    };

    template <class Wrapper, class... Args>
    Wrapper* Make(Args&&... args);

    DcmDataset* m_pDataset;
    DcmFrmDataStruct::Dataset* m_pOwner;
    DcmFileCache m_FileCache;
    DcmDescriptorFile* m_pFile = nullptr;
    std::pmr::monotonic_buffer_resource m_Memory;
    Table<DcmFrmDataStruct::DataElement> m_Elements;
    Table<DcmFrmDataStruct::DataItem> m_Items;
    FindMark m_LastFind;
};
