#include "UDBEventNotify.h"

#include "UPerThread.h"
#include "UStdStrLogItem.h"
#include "UString.h"
#include "USysLog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
// One piece of SQL text as the masking sees it.
struct SqlToken
{
    enum Kind
    {
        kWord,    // keyword or bare identifier
        kNumber,
        kText,    // '...' or "..." (a double-quoted name may stand for a string)
        kBlob,    // x'...'
        kOther,   // punctuation, bracketed or back-quoted names
        kEnd,     // ';'
    };
    Kind kind;
    size_t start;
    std::string text; // words: upper case; literals: the value, quotes undone
};

bool IsWordChar(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c >= 0x80;
}

// Reads a literal quoted with `quote` from `at` (on the opening quote); a
// doubled quote stands for one. An unterminated literal runs to the end.
size_t ReadQuoted(const std::string& sql, size_t at, char quote, std::string& value)
{
    for (size_t i = at + 1; i < sql.size(); ++i)
    {
        if (sql[i] != quote)
        {
            value += sql[i];
            continue;
        }
        if (i + 1 < sql.size() && sql[i + 1] == quote)
        {
            value += quote;
            ++i;
            continue;
        }
        return i + 1;
    }
    return sql.size();
}

// A rough tokenizer: enough to find key clauses outside quoted text and
// comments, never a judge of whether the text is valid SQL.
std::vector<SqlToken> Tokenize(const std::string& sql)
{
    std::vector<SqlToken> tokens;
    size_t i = 0;
    while (i < sql.size())
    {
        const unsigned char c = static_cast<unsigned char>(sql[i]);
        const size_t start = i;
        if (std::isspace(c))
        {
            ++i;
        }
        else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-')
        {
            const size_t end = sql.find('\n', i);
            i = end == std::string::npos ? sql.size() : end + 1;
        }
        else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*')
        {
            const size_t end = sql.find("*/", i + 2);
            i = end == std::string::npos ? sql.size() : end + 2;
        }
        else if ((c == 'x' || c == 'X') && i + 1 < sql.size() && sql[i + 1] == '\'')
        {
            std::string value;
            i = ReadQuoted(sql, i + 1, '\'', value);
            tokens.push_back({SqlToken::kBlob, start, value});
        }
        else if (c == '\'' || c == '"')
        {
            std::string value;
            i = ReadQuoted(sql, i, static_cast<char>(c), value);
            tokens.push_back({SqlToken::kText, start, value});
        }
        else if (c == '`' || c == '[')
        {
            std::string value;
            if (c == '[')
            {
                const size_t end = sql.find(']', i + 1);
                i = end == std::string::npos ? sql.size() : end + 1;
            }
            else
            {
                i = ReadQuoted(sql, i, '`', value);
            }
            tokens.push_back({SqlToken::kOther, start, std::string()});
        }
        else if (IsWordChar(c))
        {
            while (i < sql.size() && IsWordChar(static_cast<unsigned char>(sql[i])))
                ++i;
            std::string word = sql.substr(start, i - start);
            const bool number = c >= '0' && c <= '9';
            if (!number)
                for (char& w : word)
                    w = static_cast<char>(std::toupper(static_cast<unsigned char>(w)));
            tokens.push_back({number ? SqlToken::kNumber : SqlToken::kWord, start, word});
        }
        else
        {
            ++i;
            tokens.push_back({c == ';' ? SqlToken::kEnd : SqlToken::kOther, start, std::string(1, static_cast<char>(c))});
        }
    }
    return tokens;
}

bool IsKeyWord(const SqlToken& t)
{
    return t.kind == SqlToken::kWord &&
           (t.text == "KEY" || t.text == "REKEY" || t.text == "HEXKEY" || t.text == "HEXREKEY");
}

// Finds where the first pass phrase clause of an SQL text starts (npos: none)
// and collects the values it names, in every spelling the statements that
// carry a key take, whatever the case of their words:
//   ATTACH [DATABASE] path AS name KEY expression
//   ... KEY 'text' | KEY "text" | KEY x'hex'
//   PRAGMA [schema.]key|rekey|hexkey|hexrekey = value  (or ( value ))
// Everything from the clause's word to the end of the text is masked; the
// values are also removed from the engine's message, which may quote them.
size_t FindKeyClause(const std::string& sql, std::vector<std::string>& secrets)
{
    const std::vector<SqlToken> tokens = Tokenize(sql);
    size_t first = 0; // index of the statement's first token
    for (size_t k = 0; k < tokens.size(); ++k)
    {
        if (tokens[k].kind == SqlToken::kEnd)
        {
            first = k + 1;
            continue;
        }
        if (!IsKeyWord(tokens[k]))
            continue;
        const std::string& verb = tokens[first].text;
        // (In ATTACH, a schema may itself be named "key".)
        const bool attach = tokens[first].kind == SqlToken::kWord && verb == "ATTACH" && tokens[k].text == "KEY" &&
                            tokens[k - 1].text != "AS";
        const bool pragma = tokens[first].kind == SqlToken::kWord && verb == "PRAGMA" &&
                            (k == first + 1 || (k == first + 3 && tokens[first + 2].text == "."));
        const bool literal = k + 1 < tokens.size() &&
                             (tokens[k + 1].kind == SqlToken::kText || tokens[k + 1].kind == SqlToken::kBlob);
        if (!attach && !pragma && !literal)
            continue;
        for (size_t v = k + 1; v < tokens.size() && tokens[v].kind != SqlToken::kEnd; ++v)
        {
            const SqlToken& t = tokens[v];
            if (t.kind == SqlToken::kOther || t.text.empty())
                continue;
            if (t.kind == SqlToken::kWord)
            {
                // Words were upper-cased; the message quotes them as written.
                secrets.push_back(sql.substr(t.start, t.text.size()));
                continue;
            }
            secrets.push_back(t.text);
            if (t.kind == SqlToken::kText)
            {
                // The engine may quote the literal as written, quotes doubled.
                const char quote = sql[t.start];
                std::string doubled;
                for (char ch : t.text)
                {
                    doubled += ch;
                    if (ch == quote)
                        doubled += ch;
                }
                secrets.push_back(doubled);
            }
        }
        return tokens[k].start;
    }
    return std::string::npos;
}

// Replaces every part of `text` that one of the secrets covers, in one pass
// over the text: an automaton of all the secrets (Aho and Corasick's) tells
// at each byte the longest secret that ends there, so the work grows with
// the lengths of the text and of the secrets, never with their product or
// with the masks written. Each run of covered bytes becomes one "******";
// the masks are not searched again, so a secret of '*'s cannot match them.
std::string MaskSecrets(const std::string& text, const std::vector<std::string>& secrets)
{
    struct Node
    {
        std::vector<std::pair<unsigned char, size_t>> children;
        size_t fail = 0;
        size_t longest = 0; // length of the longest secret ending here
    };
    std::vector<Node> nodes(1);
    std::unordered_map<size_t, size_t> edges; // node << 8 | byte -> node
    const auto step = [&edges](size_t node, unsigned char c, size_t& to) {
        const auto it = edges.find(node << 8 | c);
        if (it == edges.end())
            return false;
        to = it->second;
        return true;
    };
    for (const std::string& secret : secrets)
    {
        size_t at = 0;
        for (char ch : secret)
        {
            const auto c = static_cast<unsigned char>(ch);
            size_t to = 0;
            if (!step(at, c, to))
            {
                to = nodes.size();
                nodes.emplace_back();
                nodes[at].children.emplace_back(c, to);
                edges.emplace(at << 8 | c, to);
            }
            at = to;
        }
        nodes[at].longest = secret.size();
    }
    // Breadth first, so that a node's fall-back is done before its children.
    std::vector<size_t> order(1, 0);
    for (size_t k = 0; k < order.size(); ++k)
    {
        const size_t parent = order[k];
        for (const auto& [c, child] : nodes[parent].children)
        {
            size_t fail = nodes[parent].fail;
            size_t to = 0;
            while (fail != 0 && !step(fail, c, to))
                fail = nodes[fail].fail;
            nodes[child].fail = parent != 0 && step(fail, c, to) ? to : 0;
            nodes[child].longest = std::max(nodes[child].longest, nodes[nodes[child].fail].longest);
            order.push_back(child);
        }
    }

    // +1 where a covered stretch starts, -1 past its end.
    std::vector<int> cover(text.size() + 1, 0);
    size_t state = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t to = 0;
        while (state != 0 && !step(state, c, to))
            state = nodes[state].fail;
        state = step(state, c, to) ? to : 0;
        if (const size_t length = nodes[state].longest; length > 0)
        {
            ++cover[i + 1 - length];
            --cover[i + 1];
        }
    }
    std::string masked;
    masked.reserve(text.size());
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const bool was_covered = depth > 0;
        depth += cover[i];
        if (depth == 0)
            masked += text[i];
        else if (!was_covered)
            masked += "******";
    }
    return masked;
}
} // namespace

UDBEventNotify::UDBEventNotify() : m_nErrorCode(0), m_szErrorMsg{}, m_szFirstWords{} {}

UDBEventNotify::UDBEventNotify(const UDBEventNotify& other)
    : m_nErrorCode(other.m_nErrorCode), m_nFirstCode(other.m_nFirstCode), m_nFirstErrno(other.m_nFirstErrno),
      m_nPendingErrno(other.m_nPendingErrno)
{
    std::memcpy(m_szErrorMsg, other.m_szErrorMsg, sizeof(m_szErrorMsg));
    std::memcpy(m_szFirstWords, other.m_szFirstWords, sizeof(m_szFirstWords));
}

UDBEventNotify& UDBEventNotify::operator=(const UDBEventNotify& other)
{
    if (this != &other)
    {
        m_nErrorCode = other.m_nErrorCode;
        std::memcpy(m_szErrorMsg, other.m_szErrorMsg, sizeof(m_szErrorMsg));
        std::memcpy(m_szFirstWords, other.m_szFirstWords, sizeof(m_szFirstWords));
        m_nFirstCode = other.m_nFirstCode;
        m_nFirstErrno = other.m_nFirstErrno;
        m_nPendingErrno = other.m_nPendingErrno;
    }
    return *this;
}

UDBEventNotify::~UDBEventNotify() = default;

void UDBEventNotify::ThrowException(int32_t code, const UString& message, const UString& sql)
{
    ThrowException(code, message.CStr(), sql.CStr());
}

void UDBEventNotify::ThrowException(int32_t code, const char* message, const char* sql)
{
    m_nErrorCode = code;
    if (message == nullptr)
        message = "";
    std::string words = message;
    if (sql != nullptr)
    {
        // Attach and rekey statements carry a pass phrase: it must never
        // reach the message or the log. The text is cut from the key clause
        // (or from the first "KEY ", as it always was) to its end.
        std::string masked(sql);
        std::vector<std::string> secrets;
        size_t at = FindKeyClause(masked, secrets);
        if (masked.size() > 3)
            at = std::min(at, masked.find("KEY "));
        if (at != std::string::npos)
            masked.replace(at, std::string::npos, "******");
        words = MaskSecrets(message, secrets);
        std::snprintf(m_szErrorMsg, sizeof(m_szErrorMsg), "%s[%d]: %s, Sql:%s", ErrorCodeAsString(code), code,
                      words.c_str(), masked.c_str());
    }
    else
    {
        std::snprintf(m_szErrorMsg, sizeof(m_szErrorMsg), "%s[%d]: %s", ErrorCodeAsString(code), code, message);
    }
    if (m_szFirstWords[0] == '\0')
    {
        std::snprintf(m_szFirstWords, sizeof(m_szFirstWords), "%s", words.c_str());
        m_nFirstCode = code;
        m_nFirstErrno = m_nPendingErrno;
    }
    // The line names the system's words of the call behind the error too:
    // the engine's own ("database disk image is malformed" after a read the
    // disk refused) do not say what the machine did.
    std::string line = std::string("UDBEventNotify::ThrowException, DB Exception: ") + m_szErrorMsg;
    if (m_nPendingErrno != 0)
    {
        const char* system = ::strerrordesc_np(m_nPendingErrno);
        line += std::string(" (the system's call: ") +
                (system != nullptr ? system : "error " + std::to_string(m_nPendingErrno)) + ")";
    }
    m_nPendingErrno = 0;
    USysLog::Instance()->Error("zuvavir.database", UStdStrLogItem(line));
}

void UDBEventNotify::NotifyCommitTransaction() {}

int32_t UDBEventNotify::ErrorCode()
{
    const int32_t code = m_nErrorCode;
    m_nErrorCode = 0;
    return code;
}

const char* UDBEventNotify::ErrorMessage()
{
    // One text per thread: sessions on different threads read their own
    // messages without overwriting each other's.
    struct Message
    {
        char szText[256];
    };
    char* text = UPerThread::Get<Message>().szText;
    std::memcpy(text, m_szErrorMsg, sizeof(Message::szText));
    m_szErrorMsg[0] = '\0';
    return text;
}

const char* UDBEventNotify::ErrorCodeAsString(int32_t code)
{
    static const char* const kNames[] = {
        "DB_OK",       "DB_ERROR",    "DB_INTERNAL", "DB_PERM",     "DB_ABORT",    "DB_BUSY",   "DB_LOCKED",
        "DB_NOMEM",    "DB_READONLY", "DB_INTERRUPT", "DB_IOERR",   "DB_CORRUPT",  "DB_NOTFOUND", "DB_FULL",
        "DB_CANTOPEN", "DB_PROTOCOL", "DB_EMPTY",    "DB_SCHEMA",   "DB_TOOBIG",   "DB_CONSTRAINT", "DB_MISMATCH",
        "DB_MISUSE",   "DB_NOLFS",    "DB_AUTH",     "DB_FORMAT",   "DB_RANGE",    "DB_NOTADB"};
    if (code >= 0 && code <= 26)
        return kNames[code];
    switch (code)
    {
    case 100: return "DB_ROW";
    case 101: return "DB_DONE";
    case 1024: return "DB_ERROR";
    default: return "UNKNOWN_ERROR";
    }
}
