#pragma once

#include "ZufGuiExport.h"

#include <map>
#include <set>

class UAbstactItemCreator;

// Maps kind codes to creators. The manager owns the creators registered in
// it and deletes them when they are replaced or when it dies. A copy sees
// the same creators but owns none of them: only creators registered into
// the copy itself belong to it.
class ZUF_GUI_EXPORT UCreatorManager
{
public:
    UCreatorManager() = default;
    UCreatorManager(const UCreatorManager& other);
    UCreatorManager& operator=(const UCreatorManager& other);
    virtual ~UCreatorManager();

    // A null creator changes nothing; the creator already held under the
    // code is kept; another one held before is deleted when this manager
    // owns it and no other code uses it.
    void RegisterCreator(int code, UAbstactItemCreator* creator);
    // Null, reported, for a code without a creator.
    UAbstactItemCreator* GetCreator(int code) const;
    // The codes with a creator, ascending.
    std::set<int> GetCodes() const;
    // Forgets every creator and deletes those it owns.
    void Clear();
    // For test programs: exchanges the creators, and which of them each
    // side owns, with the other manager, so that a test can run with
    // creators of its own and put the program's back afterwards.
    void SwapForTesting(UCreatorManager& other);

private:
    void Release(UAbstactItemCreator* creator);

    std::map<int, UAbstactItemCreator*> mCreators;
    std::set<UAbstactItemCreator*> mOwned;
};
