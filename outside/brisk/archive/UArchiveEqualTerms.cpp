/*
 * Parses the condition text by recursive descent, with one read position that moves forward
 * through it. Parse starts the reader, List walks the parentheses and calls itself for nested
 * groups, and Leaf reads one column and value. Nesting is flattened: "((A = 1) AND (B = 'x'))"
 * gives the terms A and B in that order.
 */
#include "UArchiveEqualTerms.h"

#include "UQueryExpression.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {
constexpr const char* kAnd = " AND ";
constexpr const char* kEqual = " = ";

class TermReader {
public:
    explicit TermReader(const std::string& text) : m_Text(text) {}

    // list := group (" AND " group)* ; group := "(" (list | leaf) ")"
    bool List(std::vector<UArchiveEqualTerms::Term>& terms, int depth)
    {
        // Bounds the recursion on a caller's text: the outermost list has depth 0, so 33 nested
        // parentheses pass and a 34th is refused.
        if (depth > 32)
            return false;
        do {
            if (!Take("("))
                return false;
            if (Peek('(')) {
                if (!List(terms, depth + 1))
                    return false;
            } else if (!Leaf(terms)) {
                return false;
            }
            if (!Take(")"))
                return false;
        } while (Take(kAnd));
        return true;
    }

    // Text left over after a complete list makes Parse refuse the whole condition.
    bool AtEnd() const { return m_nPos == m_Text.size(); }

private:
    bool Peek(char c) const { return m_nPos < m_Text.size() && m_Text[m_nPos] == c; }

    bool Take(const char* word)
    {
        const std::string w(word);
        // Matching is exact, including case and the spaces in kAnd and kEqual; a mismatch leaves
        // the position unchanged.
        if (m_Text.compare(m_nPos, w.size(), w) != 0)
            return false;
        m_nPos += w.size();
        return true;
    }

    bool Leaf(std::vector<UArchiveEqualTerms::Term>& terms)
    {
        UArchiveEqualTerms::Term term;
        while (m_nPos < m_Text.size() &&
               (std::isalnum(static_cast<unsigned char>(m_Text[m_nPos])) != 0 || m_Text[m_nPos] == '_'))
            term.strColumn += m_Text[m_nPos++];
        if (term.strColumn.empty() || !Take(kEqual))
            return false;
        if (Take("'")) {
            std::string value;
            for (;;) {
                if (m_nPos >= m_Text.size())
                    return false;
                const char c = m_Text[m_nPos++];
                if (c != '\'') {
                    // A doubled quote stands for one quote in the value, so 'a''b' reads as a'b; a
                    // single quote ends it.
                    value += c;
                } else if (Peek('\'')) {
                    value += '\'';
                    ++m_nPos;
                } else {
                    break;
                }
            }
            term.value = value;
        } else {
            const std::size_t start = m_nPos;
            if (Peek('-'))
                ++m_nPos;
            while (m_nPos < m_Text.size() && std::isdigit(static_cast<unsigned char>(m_Text[m_nPos])) != 0)
                ++m_nPos;
            const std::string digits = m_Text.substr(start, m_nPos - start);
            // Twenty characters are enough for the lowest 64-bit number, -9223372036854775808,
            // sign included.
            if (digits.empty() || digits == "-" || digits.size() > 20)
                return false;
            // strtoll reports overflow through errno but does not clear it on success, so an older
            // error would otherwise refuse a good number.
            errno = 0;
            char* end = nullptr;
            const long long number = std::strtoll(digits.c_str(), &end, 10);
            if (errno != 0 || end == nullptr || *end != '\0')
                return false;
            term.value = static_cast<std::int64_t>(number);
        }
        terms.push_back(std::move(term));
        return true;
    }

    const std::string& m_Text;
    std::size_t m_nPos = 0;
};
} // namespace

bool UArchiveEqualTerms::Parse(UQueryExpression* condition, std::vector<Term>& terms)
{
    terms.clear();
    if (condition == nullptr)
        return true;
    const char* text = condition->ToString();
    return Parse(std::string(text != nullptr ? text : ""), terms);
}

bool UArchiveEqualTerms::Parse(const std::string& text, std::vector<Term>& terms)
{
    terms.clear();
    if (text.empty())
        return true;
    TermReader reader(text);
    // Terms gather here first, so a text refused half-way leaves the caller's list empty rather
    // than partly filled.
    std::vector<Term> found;
    if (!reader.List(found, 0) || !reader.AtEnd())
        return false;
    terms = std::move(found);
    return true;
}
