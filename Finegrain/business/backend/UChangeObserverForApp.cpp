#include "UChangeObserverForApp.h"

#include "U2DImgChangeTranslatorForApp.h"
#include "UAppImgChangeHandler.h"
#include "UBackEndSystem.h"
#include "UException.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <set>
#include <vector>

namespace {

// Measurement hears nothing of a delivery that holds one of these changes.
constexpr int kChangeSilencing[] = {3952, 3955};

constexpr std::array<int, 39> kInterestedChanges = {
    3332, 4699, 4768, 4769, 4770, 3706, 4710, 4887, 4690, 4691, 4692, 4693, 4694,
    4695, 4705, 3333, 3334, 3335, 3348, 3349, 3443, 3440, 3441, 3454, 3455, 3456,
    4742, 3516, 3490, 4716, 4717, 4719, 4718, 4698, 4771, 3792, 3539, 4393, 4394,
};

constexpr int kChangeImageRemoved = 4691;

// The codes every delivery gives the null GUID.
constexpr int kCodeAnyChange = 178;
constexpr int kCodeRemoved = kImgChangeHide;
constexpr int kCodeCreated = kImgChangeCreate;
constexpr int kCodeFrame = kImgChangeFrame;
constexpr int kCodeDropsFrame = 19;

constexpr int kLastInterestedChange = 4887;
static_assert(*std::max_element(kInterestedChanges.begin(), kInterestedChanges.end()) == kLastInterestedChange);

// The interested identifiers ascending: the order in which one image's
// changes are translated.
constexpr std::array<int, kInterestedChanges.size()> kInterestedAscending = [] {
    std::array<int, kInterestedChanges.size()> ids = kInterestedChanges;
    std::sort(ids.begin(), ids.end());
    return ids;
}();

// Each identifier's place in kInterestedAscending, -1 for the others: every
// change of every delivery is looked up.
const std::array<std::int8_t, kLastInterestedChange + 1>& InterestedSlots()
{
    static const std::array<std::int8_t, kLastInterestedChange + 1> slots = [] {
        std::array<std::int8_t, kLastInterestedChange + 1> s;
        s.fill(-1);
        for (std::size_t i = 0; i < kInterestedAscending.size(); ++i)
            s[std::size_t(kInterestedAscending[i])] = std::int8_t(i);
        return s;
    }();
    return slots;
}

bool IsInterestedChange(int changeId)
{
    return changeId >= 0 && changeId <= kLastInterestedChange && InterestedSlots()[std::size_t(changeId)] >= 0;
}

bool IsInterestedKind(long long kind)
{
    switch (kind) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 9: case 11: case 12: case 15:
        return true;
    default:
        return false;
    }
}

// Kinds whose changes map one to one onto codes.
bool TranslatesOneByOne(long long kind)
{
    return kind == 1 || kind == 6 || kind == 11 || kind == 12 || kind == 15;
}

// What the changes of an object that is no image mean (the back-end
// system's own GUID above all); 0 for nothing.
int TranslateSystemChange(int changeId)
{
    switch (changeId) {
    case 3332:
        return kImgChangeModeLeave;
    case 4768:
    case 4769:
        return kImgChangeClearScreen;
    case 4770:
        return 3;
    case 3706:
        return 4;
    case 4699:
        return kImgChangeImgSwitch;
    default:
        return 0;
    }
}

int KindOfImage(const UGUID& image)
{
    const UBackEndSystem* system = UBackEndSystem::GetInstance();
    return system != nullptr ? system->GetImageKind(image) : 0;
}

// Made on first use and never destroyed: a handler or translator may be
// reached from other objects' destructors at the end of the process.
std::set<UAppImgChangeHandler*>& Handlers()
{
    static auto* handlers = new std::set<UAppImgChangeHandler*>();
    return *handlers;
}

// The translator table, with the kinds the observer asks for (all below 16)
// also at their index of a plain array: every change looks one up.
struct TranslatorTable {
    static constexpr int kDirectKinds = 16;
    std::map<int, std::unique_ptr<UImgChangeTranslatorForApp>> owned;
    std::array<UImgChangeTranslatorForApp*, kDirectKinds> direct{};
};

TranslatorTable& Translators()
{
    static auto* translators = new TranslatorTable();
    return *translators;
}

bool IsSilencingChange(int changeId)
{
    return std::find(std::begin(kChangeSilencing), std::end(kChangeSilencing), changeId) != std::end(kChangeSilencing);
}

// Calls translate(image, identifier, value) for a delivery's interested
// changes in the order and with the values of its change table (images in
// GUID order, identifiers ascending, the last value of a repeated change),
// without building one: the few images are ranked by GUID, and each image's
// changes land in a slot per interested identifier (a later one overwrites).
template <typename Translate>
void ForEachInTableOrder(const UChangeSet& changes, std::pmr::memory_resource* arena, Translate translate)
{
    // Entries of one GUID keep their delivery order (std::stable_sort would
    // take a buffer from the heap).
    std::pmr::vector<std::size_t> byGuid(changes.size(), arena);
    for (std::size_t i = 0; i < byGuid.size(); ++i)
        byGuid[i] = i;
    std::sort(byGuid.begin(), byGuid.end(), [&](std::size_t a, std::size_t b) {
        if (changes[a].first < changes[b].first)
            return true;
        return !(changes[b].first < changes[a].first) && a < b;
    });
    static_assert(kInterestedAscending.size() <= 64, "one bit per slot");
    std::array<long long, kInterestedAscending.size()> values;
    const auto& slotOf = InterestedSlots();
    for (std::size_t first = 0; first < byGuid.size();) {
        // The entries naming this image.
        std::size_t end = first + 1;
        while (end < byGuid.size() && !(changes[byGuid[first]].first < changes[byGuid[end]].first))
            ++end;
        std::uint64_t present = 0;
        for (std::size_t k = first; k < end; ++k) {
            for (const UChangeRecord& record : changes[byGuid[k]].second) {
                if (!IsInterestedChange(record.nId))
                    continue;
                const auto slot = std::size_t(slotOf[std::size_t(record.nId)]);
                present |= std::uint64_t(1) << slot;
                values[slot] = record.nValue;
            }
        }
        const UGUID& image = changes[byGuid[first]].first;
        for (; present != 0; present &= present - 1) {
            const auto slot = std::size_t(std::countr_zero(present));
            translate(image, kInterestedAscending[slot], values[slot]);
        }
        first = end;
    }
}

int TranslateChangeOfKind(const UGUID& image, int imageKind, int changeId, long long value,
                          AppImgChangeBatch& output);

// The walk of TranslateChanges over changes in table order: forEach calls
// its argument with (image, identifier, value) for each change. An image's
// kind is asked once for its run of changes.
template <typename ForEachChange>
void TranslateOrdered(bool anyChange, ForEachChange forEach, AppImgChangeBatch& output)
{
    // The image of the current run of changes (by address: a run shares
    // its GUID object), its kind and, once it has a code, its set.
    const UGUID* runImage = nullptr;
    int imageKind = 0;
    std::set<AppInterestedImgChange>* runCodes = nullptr;
    forEach([&](const UGUID& image, int changeId, long long value) {
        if (!IsInterestedChange(changeId))
            return;
        if (runImage != &image) {
            runImage = &image;
            imageKind = KindOfImage(image);
            runCodes = nullptr;
        }
        if (const int code = TranslateChangeOfKind(image, imageKind, changeId, value, output); code != 0) {
            if (runCodes == nullptr)
                runCodes = &output[image];
            runCodes->insert(static_cast<AppInterestedImgChange>(code));
        }
    });
    if (anyChange)
        output[UGUID(0)] = {static_cast<AppInterestedImgChange>(kCodeAnyChange)};
    ReduceAppChanges(output);
}

bool Holds(const std::set<AppInterestedImgChange>& codes, int code)
{
    return codes.count(static_cast<AppInterestedImgChange>(code)) != 0;
}

} // namespace

// ---- observer ----------------------------------------------------------------

void UChangeObserverForApp::OnChange(const UChangeSet& changes)
{
    // The same walk as TranslateChanges over the changes' table, without
    // building one: this runs for every message the back end handles, and a
    // delivery's images are ranked without the heap.
    std::array<std::byte, 4096> buffer;
    std::pmr::monotonic_buffer_resource arena(buffer.data(), buffer.size());
    const bool silenced = std::any_of(changes.begin(), changes.end(), [](const auto& entry) {
        return std::any_of(entry.second.begin(), entry.second.end(),
                           [](const UChangeRecord& r) { return IsSilencingChange(r.nId); });
    });
    if (silenced)
        return;
    AppImgChangeBatch output;
    TranslateOrdered(
        !changes.empty(), [&](const auto& translate) { ForEachInTableOrder(changes, &arena, translate); }, output);
    if (output.empty())
        return;
    // A handler may register or unregister handlers while it is told: after
    // each call the walk goes on from the next address still in the set, so
    // one that has left is not told.
    const std::set<UAppImgChangeHandler*>& handlers = Handlers();
    for (auto it = handlers.begin(); it != handlers.end();) {
        UAppImgChangeHandler* handler = *it;
        handler->OnChangeHappened(output);
        it = handlers.upper_bound(handler);
    }
}

// ---- registries ----------------------------------------------------------------

void RegisterAppImgChangeHandler(UAppImgChangeHandler* rst)
{
    ZUF_ASSERT(NULL != rst);
    if (rst != nullptr)
        Handlers().insert(rst);
}

void UnregisterAppImgChangeHandler(UAppImgChangeHandler* rst)
{
    Handlers().erase(rst);
}

void RegisterImgChangeTranslator(int kind, UImgChangeTranslatorForApp* p_img_change_translate)
{
    ZUF_ASSERT(p_img_change_translate);
    std::unique_ptr<UImgChangeTranslatorForApp> translator(p_img_change_translate);
    // The first translator of a kind wins; a later one goes with `translator`.
    if (translator == nullptr)
        return;
    TranslatorTable& table = Translators();
    const auto [it, stored] = table.owned.try_emplace(kind, std::move(translator));
    if (stored && kind >= 0 && kind < TranslatorTable::kDirectKinds)
        table.direct[std::size_t(kind)] = it->second.get();
}

void RegisterDefaultImgChangeTranslators()
{
    RegisterImgChangeTranslator(1, new U2DImgChangeTranslatorForApp());
}

UImgChangeTranslatorForApp* FindImgChangeTranslator(int kind)
{
    const TranslatorTable& table = Translators();
    if (kind >= 0 && kind < TranslatorTable::kDirectKinds)
        return table.direct[std::size_t(kind)];
    const auto it = table.owned.find(kind);
    return it != table.owned.end() ? it->second.get() : nullptr;
}

void ClearImgChangeTranslatorsForTesting()
{
    Translators().direct.fill(nullptr);
    Translators().owned.clear();
}

// ---- translation ----------------------------------------------------------------

void TranslateChanges(const UImgChangeTable& changes, AppImgChangeBatch& output)
{
    TranslateOrdered(
        !changes.empty(),
        [&](const auto& translate) {
            for (const auto& [image, imageChanges] : changes)
                for (const auto& [changeId, value] : imageChanges)
                    translate(image, changeId, value);
        },
        output);
}

void TranslateChange(const UGUID& image, int changeId, long long value, AppImgChangeBatch& output)
{
    if (const int code = TranslateChangeOfKind(image, KindOfImage(image), changeId, value, output); code != 0)
        AddAppChange(code, image, output);
}

namespace {
// The code the change gives the image, 0 for none; the translators of kinds
// that take the whole output add to it themselves.
int TranslateChangeOfKind(const UGUID& image, int imageKind, int changeId, long long value,
                          AppImgChangeBatch& output)
{
    // A removed image is gone from the back end by the time its changes are
    // delivered: the removal carries the kind it had.
    const bool removed = changeId == kChangeImageRemoved;
    if (!(removed && IsInterestedKind(value)) && !IsInterestedKind(imageKind))
        return TranslateSystemChange(changeId);
    const long long kind = removed ? value : imageKind;
    if (TranslatesOneByOne(kind)) {
        UImgChangeTranslatorForApp* translator = FindImgChangeTranslator(int(kind));
        return translator != nullptr ? translator->Translate(image, changeId, value) : 0;
    }
    if (IsInterestedKind(kind)) {
        if (UImgChangeTranslatorForApp* translator = FindImgChangeTranslator(int(kind)))
            translator->TranslateInto(image, changeId, value, output);
        return 0;
    }
    // Only a removal can name a kind of no interest here.
    ZUF_ASSERT(false);
    return 0;
}
} // namespace

void ReduceAppChanges(AppImgChangeBatch& output)
{
    for (auto& [image, codes] : output) {
        // Every rule needs a second code.
        if (codes.size() < 2)
            continue;
        if (Holds(codes, kCodeRemoved) && codes.size() > 1)
            codes = {static_cast<AppInterestedImgChange>(kCodeRemoved)};
        if (Holds(codes, kCodeCreated) && codes.size() > 1)
            codes = {static_cast<AppInterestedImgChange>(kCodeCreated)};
        if (Holds(codes, kCodeDropsFrame) && codes.size() > 1)
            codes.erase(static_cast<AppInterestedImgChange>(kCodeFrame));
    }
}

void AddAppChange(int code, const UGUID& image, AppImgChangeBatch& output)
{
    output[image].insert(static_cast<AppInterestedImgChange>(code));
}
