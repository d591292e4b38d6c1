#include "UChangeObserverForApp.h"

#include "U2DImgChangeTranslatorForApp.h"
#include "UAppImgChangeHandler.h"
#include "UBackEndSystem.h"
#include "UException.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <vector>

namespace {

// Changes that carry a whole re-layout of the back end: measurement hears of
// none of a delivery that holds one.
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

bool IsInterestedChange(int changeId)
{
    return std::find(kInterestedChanges.begin(), kInterestedChanges.end(), changeId) != kInterestedChanges.end();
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

std::map<int, std::unique_ptr<UImgChangeTranslatorForApp>>& Translators()
{
    static auto* translators = new std::map<int, std::unique_ptr<UImgChangeTranslatorForApp>>();
    return *translators;
}

bool HoldsSilencingChange(const UImgChangeTable& changes)
{
    return std::any_of(changes.begin(), changes.end(), [](const auto& image) {
        return std::any_of(std::begin(kChangeSilencing), std::end(kChangeSilencing),
                           [&](int changeId) { return image.second.count(changeId) != 0; });
    });
}

bool Holds(const std::set<AppInterestedImgChange>& codes, int code)
{
    return codes.count(static_cast<AppInterestedImgChange>(code)) != 0;
}

} // namespace

// ---- observer ----------------------------------------------------------------

UImgChangeTable UChangeObserverForApp::MakeChangeTable(const UChangeSet& changes)
{
    UImgChangeTable table;
    for (const auto& [image, records] : changes) {
        std::map<int, long long>& imageChanges = table[image];
        for (const UChangeRecord& record : records)
            imageChanges[record.nId] = record.nValue;
    }
    return table;
}

void UChangeObserverForApp::OnChange(const UChangeSet& changes)
{
    const UImgChangeTable table = MakeChangeTable(changes);
    if (HoldsSilencingChange(table))
        return;
    AppImgChangeBatch output;
    TranslateChanges(table, output);
    if (output.empty())
        return;
    // A handler may register or unregister handlers while it is told: the
    // walk goes over the set as it was, skipping those that have left.
    const std::set<UAppImgChangeHandler*> handlers = Handlers();
    for (UAppImgChangeHandler* handler : handlers) {
        if (Handlers().count(handler) != 0)
            handler->OnChangeHappened(output);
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
    if (translator != nullptr)
        Translators().try_emplace(kind, std::move(translator));
}

void RegisterDefaultImgChangeTranslators()
{
    RegisterImgChangeTranslator(1, new U2DImgChangeTranslatorForApp());
}

UImgChangeTranslatorForApp* FindImgChangeTranslator(int kind)
{
    const auto it = Translators().find(kind);
    return it != Translators().end() ? it->second.get() : nullptr;
}

void ClearImgChangeTranslatorsForTesting()
{
    Translators().clear();
}

// ---- translation ----------------------------------------------------------------

void TranslateChanges(const UImgChangeTable& changes, AppImgChangeBatch& output)
{
    for (const auto& [image, imageChanges] : changes) {
        for (const auto& [changeId, value] : imageChanges) {
            if (IsInterestedChange(changeId))
                TranslateChange(image, changeId, value, output);
        }
    }
    if (!changes.empty())
        output[UGUID(0)] = {static_cast<AppInterestedImgChange>(kCodeAnyChange)};
    ReduceAppChanges(output);
}

void TranslateChange(const UGUID& image, int changeId, long long value, AppImgChangeBatch& output)
{
    // A removed image is gone from the back end by the time its changes are
    // delivered: the removal carries the kind it had.
    const bool removed = changeId == kChangeImageRemoved;
    const int imageKind = KindOfImage(image);
    if (!(removed && IsInterestedKind(value)) && !IsInterestedKind(imageKind)) {
        if (const int code = TranslateSystemChange(changeId); code != 0)
            AddAppChange(code, image, output);
        return;
    }
    const long long kind = removed ? value : imageKind;
    if (TranslatesOneByOne(kind)) {
        UImgChangeTranslatorForApp* translator = FindImgChangeTranslator(int(kind));
        const int code = translator != nullptr ? translator->Translate(image, changeId, value) : 0;
        if (code != 0)
            AddAppChange(code, image, output);
        return;
    }
    if (IsInterestedKind(kind)) {
        if (UImgChangeTranslatorForApp* translator = FindImgChangeTranslator(int(kind)))
            translator->TranslateInto(image, changeId, value, output);
        return;
    }
    // Only a removal can name a kind of no interest here.
    ZUF_ASSERT(false);
}

void ReduceAppChanges(AppImgChangeBatch& output)
{
    for (auto& [image, codes] : output) {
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
