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

DcmtkArena::DcmtkArena(DcmDataset* dataset, DcmFrmDataStruct::Dataset* owner) : m_pDataset(dataset), m_pOwner(owner)
{
    // Room for a wrapper of every top-level element: the table is not grown
    // step by step while a file's attributes are read.
    if (dataset != nullptr)
        m_Elements.reserve(dataset->card());
}

DcmtkArena::~DcmtkArena() = default;

E_ByteOrder DcmtkArena::FileByteOrder() const
{
    const E_ByteOrder order = DcmXfer(m_pDataset->getOriginalXfer()).getByteOrder();
    return order == EBO_unknown ? gLocalByteOrder : order;
}

DcmFrmDataStruct::DataElement* DcmtkArena::Wrap(DcmElement* element)
{
    if (element == nullptr)
        return nullptr;
    auto found = m_Elements.find(element);
    if (found != m_Elements.end())
        return found->second.get();

    std::unique_ptr<DcmFrmDataStruct::DataElement> wrapper;
    const uint32_t tag = DcmtkValues::TagOf(element->getGTag(), element->getETag());
    const int valueType = DcmtkValues::ValueTypeOf(element->getVR());
    if (valueType == DcmFrmDataStruct::kValueSequence)
        wrapper = std::make_unique<DcmtkSequenceElement>(*this, static_cast<DcmSequenceOfItems*>(element));
    else if (element->ident() == EVR_PixelData)
        wrapper = std::make_unique<DcmtkPixelDataElement>(*this, static_cast<DcmPixelData*>(element));
    else if (valueType == DcmFrmDataStruct::kValueBinary && DcmtkValues::IsPrivateText(tag))
        wrapper = std::make_unique<DcmtkValueElement>(*this, element, DcmFrmDataStruct::kValueText, true);
    else if (valueType == DcmFrmDataStruct::kValueBinary)
        wrapper = std::make_unique<DcmtkBinaryElement>(*this, element);
    else
        wrapper = std::make_unique<DcmtkValueElement>(*this, element, valueType, false);
    DcmFrmDataStruct::DataElement* result = wrapper.get();
    m_Elements.emplace(element, std::move(wrapper));
    return result;
}

DcmFrmDataStruct::DataItem* DcmtkArena::WrapItem(DcmItem* item)
{
    if (item == nullptr)
        return nullptr;
    auto found = m_Items.find(item);
    if (found != m_Items.end())
        return found->second.get();
    auto wrapper = std::make_unique<DcmtkItem>(*this, item);
    DcmFrmDataStruct::DataItem* result = wrapper.get();
    m_Items.emplace(item, std::move(wrapper));
    return result;
}
