/*
 * Gives each DCMTK object one wrapper: a look-up by address comes first, and a miss builds the
 * wrapper in the arena's buffer and enters it in a table, so a repeated call returns the same
 * pointer. Elements and items have tables of their own but share the buffer. Entries are not
 * removed singly; the destructor ends all wrappers together, so a wrapped object must keep its
 * address while the arena serves it.
 */
#include "DcmtkArena.h"

#include "DcmtkBinaryElement.h"
#include "DcmtkItem.h"
#include "DcmtkPixelDataElement.h"
#include "DcmtkSequenceElement.h"
#include "DcmtkValueElement.h"
#include "DcmtkValues.h"

#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcpixel.h>
#include <dcmtk/dcmdata/dcsequen.h>
#include <dcmtk/dcmdata/dcxfer.h>

#include <algorithm>
#include <new>
#include <utility>

namespace
{
// About what one wrapper takes: the first block holds every top-level
// element's.
constexpr std::size_t kBytesPerWrapper = 160;
// Floor for small or null datasets: 6 elements alone would ask for only 960 bytes.
constexpr std::size_t kMinFirstBlock = 1024;
} // namespace

template <class Wrapper>
std::size_t DcmtkArena::Table<Wrapper>::Hash(const DcmObject* key, std::size_t mask)
{
    // Objects are at least 16 bytes apart: the low bits say nothing.
    const auto bits = reinterpret_cast<std::uintptr_t>(key) >> 4;
    // The multiplication spreads the address into the higher bits and the shift brings those down
    // to the mask, which is the slot count minus one and so needs a power of two.
    return static_cast<std::size_t>(bits * 0x9E3779B97F4A7C15ull >> 20) & mask;
}

template <class Wrapper>
Wrapper* DcmtkArena::Table<Wrapper>::Find(const DcmObject* key) const
{
    if (m_Slots.empty())
        return nullptr;
    const std::size_t mask = m_Slots.size() - 1;
    // This ends because at least half the slots are empty, and an empty slot proves the key
    // absent, as entries are never removed. With 16 slots, a probe at 15 goes on at 0.
    for (std::size_t at = Hash(key, mask);; at = (at + 1) & mask)
    {
        const Slot& slot = m_Slots[at];
        if (slot.key == key)
            return slot.wrapper;
        if (slot.key == nullptr)
            return nullptr;
    }
}

template <class Wrapper>
void DcmtkArena::Table<Wrapper>::Insert(const DcmObject* key, Wrapper* wrapper)
{
    // 16 slots take 8 entries; the ninth (18 > 16) doubles them to 32. Duplicates are not looked
    // for, so callers insert only after Find gave null.
    if ((m_nCount + 1) * 2 > m_Slots.size())
        Grow(m_Slots.empty() ? 16 : m_Slots.size() * 2);
    const std::size_t mask = m_Slots.size() - 1;
    std::size_t at = Hash(key, mask);
    while (m_Slots[at].key != nullptr)
        at = (at + 1) & mask;
    m_Slots[at] = Slot{key, wrapper};
    ++m_nCount;
}

template <class Wrapper>
void DcmtkArena::Table<Wrapper>::Reserve(std::size_t count)
{
    // Two slots per entry, rounded up to a power of two: 40 entries need 80 slots and get 128.
    std::size_t slots = 16;
    while (slots < count * 2)
        slots *= 2;
    if (slots > m_Slots.size())
        Grow(slots);
}

template <class Wrapper>
void DcmtkArena::Table<Wrapper>::Grow(std::size_t slots)
{
    std::vector<Slot> old(slots);
    old.swap(m_Slots);
    const std::size_t mask = m_Slots.size() - 1;
    // Entries are placed anew, since the wider mask can give a key another slot.
    for (const Slot& slot : old)
    {
        if (slot.key == nullptr)
            continue;
        std::size_t at = Hash(slot.key, mask);
        while (m_Slots[at].key != nullptr)
            at = (at + 1) & mask;
        m_Slots[at] = slot;
    }
}

// The buffer knows nothing of destructors: a wrapper made here must be entered in a table for the
// arena to destroy it.
template <class Wrapper, class... Args>
Wrapper* DcmtkArena::Make(Args&&... args)
{
    void* memory = m_Memory.allocate(sizeof(Wrapper), alignof(Wrapper));
    return new (memory) Wrapper(std::forward<Args>(args)...);
}

DcmtkArena::DcmtkArena(DcmDataset* dataset, DcmFrmDataStruct::Dataset* owner)
    : m_pDataset(dataset), m_pOwner(owner),
      m_Memory(std::max(kMinFirstBlock, (dataset != nullptr ? dataset->card() : 0) * kBytesPerWrapper))
{
    // Room for a wrapper of every top-level element and as many again (the
    // meta information's, those of sequence items): the table is not grown
    // step by step while a file's attributes are read.
    if (dataset != nullptr)
        m_Elements.Reserve(dataset->card() * 2);
}

DcmtkArena::~DcmtkArena()
{
    // The memory itself goes with m_Memory.
    m_Elements.ForEach([](DcmFrmDataStruct::DataElement* wrapper) { wrapper->~DataElement(); });
    m_Items.ForEach([](DcmFrmDataStruct::DataItem* wrapper) { wrapper->~DataItem(); });
}

E_ByteOrder DcmtkArena::FileByteOrder() const
{
    const E_ByteOrder order = DcmXfer(m_pDataset->getOriginalXfer()).getByteOrder();
    // An unknown order falls back to the machine's own.
    return order == EBO_unknown ? gLocalByteOrder : order;
}

DcmFrmDataStruct::DataElement* DcmtkArena::Wrap(DcmElement* element)
{
    if (element == nullptr)
        return nullptr;
    if (DcmFrmDataStruct::DataElement* found = m_Elements.Find(element))
        return found;

    DcmFrmDataStruct::DataElement* wrapper = nullptr;
    const uint32_t tag = DcmtkValues::TagOf(element->getGTag(), element->getETag());
    const int valueType = DcmtkValues::ValueTypeOf(element->getVR());
    // The order of the tests matters: pixel data is told by its ident before the binary tests can
    // claim it. Private text held in a binary VR gets a text wrapper that splits the raw bytes
    // itself, which is what `true` asks for.
    if (valueType == DcmFrmDataStruct::kValueSequence)
        wrapper = Make<DcmtkSequenceElement>(*this, static_cast<DcmSequenceOfItems*>(element));
    else if (element->ident() == EVR_PixelData)
        wrapper = Make<DcmtkPixelDataElement>(*this, static_cast<DcmPixelData*>(element));
    else if (valueType == DcmFrmDataStruct::kValueBinary && DcmtkValues::IsPrivateText(tag))
        wrapper = Make<DcmtkValueElement>(*this, element, DcmFrmDataStruct::kValueText, true);
    else if (valueType == DcmFrmDataStruct::kValueBinary)
        wrapper = Make<DcmtkBinaryElement>(*this, element);
    else
        wrapper = Make<DcmtkValueElement>(*this, element, valueType, false);
    m_Elements.Insert(element, wrapper);
    return wrapper;
}

DcmFrmDataStruct::DataItem* DcmtkArena::WrapItem(DcmItem* item)
{
    if (item == nullptr)
        return nullptr;
    if (DcmFrmDataStruct::DataItem* found = m_Items.Find(item))
        return found;
    DcmFrmDataStruct::DataItem* wrapper = Make<DcmtkItem>(*this, item);
    m_Items.Insert(item, wrapper);
    return wrapper;
}
