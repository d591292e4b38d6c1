/*
 * Reads a CSV file once and builds menus from it on request. GetCascadingMenuSpec triggers
 * GenerateSpec, which matches each line to a function and stores an entry along with its line.
 * Later requests reuse these two lists, which must stay equal in length and order, and clone the
 * entries that pass the filter. The script owns its strings, sections and entries, and releases
 * them in FreeAll.
 */
#include "UMenuSpecScript.h"

#include "MenuDataCopy.h"
#include "UCSVParser.h"
#include "UCascadingMenuData.h"
#include "UCmdItemData.h"
#include "UElemPackagetData.h"
#include "UException.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UMenuSpecFilter.h"
#include "UParamItemData.h"
#include "UParamToStrManager.h"
#include "UPartContainer.h"

#include <cstring>

namespace
{
// An item with this id counts as not found in the library.
constexpr int MenuSpec_NoFuncId = -10;
constexpr int MenuSpec_ParamFunc = 7;
constexpr int MenuSpec_CmdFunc = 9;

UCSVSection* MenuSpecSections(const UCSVSection* sections, int count)
{
    if (sections == nullptr || count < 1)
        return nullptr;
    auto* copy = new UCSVSection[count];
    // A bytewise copy, so UCSVSection must stay trivially copyable.
    std::memcpy(copy, sections, sizeof(UCSVSection) * static_cast<size_t>(count));
    return copy;
}

// The function item of the line: the first of the caller's functions, by
// ascending id, whose name is the line's section-0 name and which the
// function library holds.
UFuncItem MenuSpecFuncItemOf(const UCSVLineContent& line, const UMenuSpecScript::FuncNames& names)
{
    // If ids 12 and 40 carry the same name, 12 wins; 40 is tried only when the library does not
    // hold 12.
    for (const auto& [funcId, name] : names)
    {
        // The name has to match section 0; any other result moves on to the next name.
        if (line.GetFuncId(name.CStr()) != 0)
            continue;
        UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(funcId);
        if (item.GetFuncId() != MenuSpec_NoFuncId)
            return item;
    }
    return UFuncItem();
}

UElemData* MenuSpecElementOf(const UFuncItem& item)
{
    const int funcId = item.GetFuncId();
    if (item.GetType() == MenuSpec_ParamFunc)
    {
        UParamToStr* pts = UParamToStrManager::Instance()->GetParamToStr(funcId);
        ZUF_ASSERT(pts);
        return new UParamItemData(funcId, pts, nullptr);
    }
    if (item.GetType() == MenuSpec_CmdFunc)
        return new UCmdItemData(funcId, false, nullptr, nullptr);
    // Functions of other types have no menu entry, and GenerateSpec skips their lines.
    return nullptr;
}
} // namespace

UMenuSpecScript::UMenuSpecScript(const char* mode, const char* csvPath, const UCSVSection* sections, int count)
    : mParsed(false),
      mMode(MenuDataCopy::Text(mode)),
      mCsvPath(MenuDataCopy::Text(csvPath)),
      mSections(MenuSpecSections(sections, count)),
      mCount(count)
{
    ZUF_ASSERT(0<mCount);
    // Null sections always go with a count of 0, so no loop or parser runs over a missing array.
    if (mSections == nullptr)
        mCount = 0;
}

UMenuSpecScript::UMenuSpecScript(const UMenuSpecScript& other)
    : mParsed(false), mMode(nullptr), mCsvPath(nullptr), mSections(nullptr), mCount(0)
{
    CopySpecOf(other);
}

UMenuSpecScript& UMenuSpecScript::operator=(const UMenuSpecScript& other)
{
    // Without this test, self-assignment would free the very strings it is about to copy.
    if (this != &other)
    {
        FreeAll();
        CopySpecOf(other);
    }
    return *this;
}

UMenuSpecScript::~UMenuSpecScript()
{
    FreeAll();
}

void UMenuSpecScript::CopySpecOf(const UMenuSpecScript& other)
{
    // Overwrites the pointers without freeing them, so the members must be empty or already
    // released by FreeAll. Entries are not copied; the copy reads the file itself.
    mParsed = false;
    mMode = MenuDataCopy::Text(other.mMode);
    mCsvPath = MenuDataCopy::Text(other.mCsvPath);
    mSections = MenuSpecSections(other.mSections, other.mCount);
    mCount = mSections != nullptr ? other.mCount : 0;
}

void UMenuSpecScript::FreeAll()
{
    MenuDataCopy::FreeText(mMode);
    MenuDataCopy::FreeText(mCsvPath);
    delete[] mSections;
    mSections = nullptr;
    mCount = 0;
    // Menus hold clones, so deleting the originals does not touch menus already handed out.
    for (UElemData* element : mElemList)
        delete element;
    mElemList.clear();
    mValidLineContentList.clear();
    mParsed = false;
}

bool UMenuSpecScript::Check(const char* mode) const
{
    if (mode == nullptr || mMode == nullptr)
    {
        UException::Assert("mode && mMode", "", __FILE__, __LINE__);
        return false;
    }
    const size_t len_item = std::strlen(mode);
    const size_t len = std::strlen(mMode);
    if (len_item == 0 || len == 0)
    {
        UException::Assert("0<len_item&&0<len", "", __FILE__, __LINE__);
        return false;
    }
    return std::strcmp(mode, mMode) == 0;
}

void UMenuSpecScript::GenerateSpec(const FuncNames& names)
{
    // Set before reading, so a failed read is not repeated: later calls return menus without
    // entries. The names of the first call also decide the entries for good.
    mParsed = true;
    UCSVParser parser;
    bool result = false;
    if (mCsvPath != nullptr && mSections != nullptr)
    {
        UString path;
        UPartContainer::instance()->TransferPath(UString(mCsvPath), path);
        result = parser.Parse(path.CStr(), mSections, static_cast<uint32_t>(mCount));
    }
    ZUF_ASSERT(result);
    if (!result)
        return;
    const UCSVLineContents& lines = parser.GetContent();
    for (uint32_t i = 0; i < lines.Size(); ++i)
    {
        const UCSVLineContent line = lines.At(i);
        UElemData* element = MenuSpecElementOf(MenuSpecFuncItemOf(line, names));
        if (element == nullptr)
            continue;
        // Both lists grow together. Of five lines with three matches, each list gets three items,
        // and item 2 of one belongs to item 2 of the other.
        mElemList.push_back(element);
        mValidLineContentList.push_back(line);
    }
}

UCascadingMenuData* UMenuSpecScript::GetCascadingMenuSpec(const FuncNames& names, UMenuSpecFilter* filter)
{
    if (!mParsed)
        GenerateSpec(names);
    auto* menu = new UCascadingMenuData(nullptr, UCascadingMenuData::VisibleMaxNum());
    const size_t size = mElemList.size();
    ZUF_ASSERT(size==mValidLineContentList.size());
    if (size != mValidLineContentList.size())
        return menu;
    auto line = mValidLineContentList.begin();
    for (const UElemData* element : mElemList)
    {
        // The line iterator moves on before any skip, which keeps it in step with the entries.
        const UCSVLineContent& content = *line++;
        if (element == nullptr)
            continue;
        // The filter sees the menu as built so far, so it can judge a line by what was accepted
        // before it. Without a filter every entry is kept.
        if (filter != nullptr && !filter->Accept(menu, mSections, &content, mCount))
            continue;
        menu->GetBodySpec()->Append(element->Clone());
    }
    return menu;
}
