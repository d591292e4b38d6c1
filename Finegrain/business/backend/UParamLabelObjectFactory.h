#pragma once

#include <map>
#include <string>

#include "UGUID.h"

class UParamLabelGroup;
class UParamLabelObject;

// The label kinds by key, built once per process on first use.
class UParamLabelObjectFactory {
public:
    using Creator = UParamLabelObject* (*)(UParamLabelGroup* group, const UGUID& image, const std::string& key);

    static UParamLabelObjectFactory& Instance();

    // Null for a key that names no kind.
    Creator Find(const std::string& key) const;
    std::size_t Size() const { return m_Creators.size(); }

private:
    UParamLabelObjectFactory();

    std::map<std::string, Creator> m_Creators;
};

// A new label of the kind of `lookupKey` (of `key` when null), carrying
// `key`; null (with the assertion "0 != p_obj") for an unknown kind. The
// caller owns the label.
UParamLabelObject* CreateParamLabelObject(UParamLabelObjectFactory& factory, UParamLabelGroup* group,
                                          const UGUID& image, const char* key, const char* lookupKey);
