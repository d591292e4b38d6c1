#pragma once

#include "ZufGuiExport.h"

#include <cstddef>
#include <string>

// A tokenizer over one text: commands are single characters of the command
// mask, numbers start at a character of the number mask and end before the
// next character of the separator mask. Past the end it answers 0.
class ZUF_GUI_EXPORT USvgStringParse
{
public:
    // The masks of path data.
    static constexpr const char* DefaultNumMask = "0123456789+-.eE";
    static constexpr const char* DefaultComMask = "MmZzLlHhVvCcSsQqTtAaFfPp";
    static constexpr const char* DefaultSepMask = " ,\t\n\rMmZzLlHhVvCcSsQqTtAaFfPp";

    USvgStringParse() = default;
    explicit USvgStringParse(std::string text) : m_Text(std::move(text)) {}

    void SetString(const std::string& text) { m_Text = text; }
    void SetNumMask(const std::string& mask) { m_NumMask = mask; }
    void SetComMask(const std::string& mask) { m_ComMask = mask; }
    void SetSepMask(const std::string& mask) { m_SepMask = mask; }

    // The next command character after the last one; 0 when none is left.
    char GetCommand();
    // The next number after the last one (atof of its text); 0 when none is
    // left.
    double GetNum();
    // True once a search has run to the end of the text.
    bool Next() const;

private:
    std::string m_Text;
    std::string m_NumMask = DefaultNumMask;
    std::string m_ComMask = DefaultComMask;
    std::string m_SepMask = DefaultSepMask;
    size_t m_nNumStart = 0;
    size_t m_nComPos = 0;
    size_t m_nNumEnd = 0;
};
