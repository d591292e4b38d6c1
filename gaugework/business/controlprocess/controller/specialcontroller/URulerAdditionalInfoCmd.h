#pragma once

#include "GaugeworkExport.h"
#include "URulerCmd.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>

// User-defined drawing settings a controller hands to its ruler, each under
// a text key ("ruler_color", "shell_thickness_value", ...) with a value of
// the key's type. The ruler applies the settings only when there is at least
// one. Not copyable: one command per hand-over, kept by the ruler.
class GAUGEWORK_EXPORT URulerAdditionalInfoCmd : public URulerCmd
{
public:
    using Value = std::variant<int32_t, float, bool, std::string>;

    URulerAdditionalInfoCmd();
    URulerAdditionalInfoCmd(const URulerAdditionalInfoCmd&) = delete;
    URulerAdditionalInfoCmd& operator=(const URulerAdditionalInfoCmd&) = delete;
    ~URulerAdditionalInfoCmd() override;

    // A later setting under a key replaces the earlier one, whatever its type.
    void SetInt(const std::string& str_key, int32_t n_value);
    void SetFloat(const std::string& str_key, float f_value);
    void SetBool(const std::string& str_key, bool b_value);
    void SetText(const std::string& str_key, const std::string& str_value);

    // False, with the output untouched, when the key is absent or holds a
    // value of another type.
    bool GetInt(const std::string& str_key, int32_t& n_value) const;
    bool GetFloat(const std::string& str_key, float& f_value) const;
    bool GetBool(const std::string& str_key, bool& b_value) const;
    bool GetText(const std::string& str_key, std::string& str_value) const;

    bool HasKey(const std::string& str_key) const { return m_mapSettings.count(str_key) != 0; }
    std::size_t GetCount() const { return m_mapSettings.size(); }
    bool IsEmpty() const { return m_mapSettings.empty(); }

private:
    template <typename T>
    bool GetValue(const std::string& str_key, T& value) const;

    std::unordered_map<std::string, Value> m_mapSettings;
};
