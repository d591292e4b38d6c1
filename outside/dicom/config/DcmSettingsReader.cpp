/*
 * Turns the text of an ini file into a DcmSettings and loads that text from disk with POSIX calls.
 * ReadFile fetches the bytes and hands them to Parse, which remembers the current section and
 * passes each key and value to TakeEntry; the small checks before it decide whether a value is
 * usable. Unusable lines and values are skipped without an error, so the bHas flags are the sign
 * of what was accepted. No state is kept between calls.
 */
#include "DcmSettingsReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    // Parse splits at '\n' alone, so the '\r' of a CR LF line end is still here and has to go with
    // the blanks.
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool SameName(std::string_view a, const char* b)
{
    const std::string_view other(b);
    if (a.size() != other.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        // Folds ASCII letters only, so the result does not depend on the process locale.
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(other[i]))
            return false;
    }
    return true;
}

// A decimal number of at most nine digits, an optional "+" before it;
// nothing else.
bool ReadNumber(std::string_view text, int low, int high, int& value)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // Nine digits give at most 999999999, which fits an int, so the sum below cannot overflow.
    // Leading zeros count towards the nine.
    if (text.empty() || text.size() > 9)
        return false;
    int number = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
    }
    if (number < low || number > high)
        return false;
    // Written only on success; a refused number leaves the caller's field as it was.
    value = number;
    return true;
}

bool IsAETitle(std::string_view text)
{
    if (text.empty() || text.size() > 16)
        return false;
    bool printed = false;
    for (char c : text)
    {
        // Bytes above 0x7F fail on either kind of char: they are negative where char is signed and
        // above 0x7E where it is not.
        if (c < 0x20 || c > 0x7E || c == '\\')
            return false;
        printed = printed || c != ' ';
    }
    return printed;
}

bool IsFolder(std::string_view text)
{
    // A zero byte inside would end the path early once it is used as a C string.
    return !text.empty() && text.front() == '/' && text.find('\0') == std::string_view::npos;
}

enum class Section
{
    None,
    Local,
    Log
};

// One "key=value" entry of a section; keys already given keep their value.
void TakeEntry(Section section, std::string_view key, std::string_view value, DcmSettings& s)
{
    // The value was trimmed before, so blanks inside the quotes survive. The size test keeps a
    // lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (section == Section::Local)
    {
        // A flag is set only by a usable value, so an unusable entry does not block a later one:
        // Port=0, Port=105, Port=106 gives 105.
        if (SameName(key, "AETitle") && !s.bHasAETitle && IsAETitle(value))
        {
            s.strAETitle.assign(value);
            s.bHasAETitle = true;
        }
        else if (SameName(key, "Port") && !s.bHasPort)
            s.bHasPort = ReadNumber(value, 1, 65535, s.nPort);
        else if (SameName(key, "MaxPDU") && !s.bHasMaxPDU)
            s.bHasMaxPDU = ReadNumber(value, DcmSettingsReader::kMinPDU, DcmSettingsReader::kMaxPDU, s.nMaxPDU);
        else if (SameName(key, "Timeout") && !s.bHasTimeout)
            s.bHasTimeout = ReadNumber(value, 1, DcmSettingsReader::kMaxTimeout, s.nTimeout);
        else if (SameName(key, "MaxAssociations") && !s.bHasMaxAssociations)
            s.bHasMaxAssociations =
                ReadNumber(value, 1, DcmSettingsReader::kMaxAssociationsLimit, s.nMaxAssociations);
    }
    else if (section == Section::Log)
    {
        if (SameName(key, "Folder") && !s.bHasLogFolder && IsFolder(value))
        {
            s.strLogFolder.assign(value);
            s.bHasLogFolder = true;
        }
    }
}
} // namespace

DcmSettings DcmSettingsReader::Parse(const char* text, size_t size)
{
    DcmSettings settings;
    if (text == nullptr)
        return settings;
    std::string_view rest(text, size);
    if (rest.size() >= 3 && rest.substr(0, 3) == "\xEF\xBB\xBF")
        rest.remove_prefix(3);
    Section section = Section::None;
    while (!rest.empty())
    {
        const size_t end = rest.find('\n');
        std::string_view line = Trim(rest.substr(0, end));
        // A last line without '\n' makes `end` npos: the whole rest was taken as the line, and the
        // empty view ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[')
        {
            const size_t close = line.find(']');
            const std::string_view name = close == std::string_view::npos ? std::string_view() : Trim(line.substr(1, close - 1));
            // An unknown or unclosed header selects None, so the entries under it are dropped
            // instead of falling into the section before.
            section = SameName(name, "Local") ? Section::Local : SameName(name, "Log") ? Section::Log : Section::None;
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        // Split at the first '=', so a value may hold more of them.
        TakeEntry(section, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), settings);
    }
    return settings;
}

bool DcmSettingsReader::ReadFile(const char* path, DcmSettings& settings)
{
    // Cleared before anything can fail, so that no values of an earlier call remain on a false
    // return.
    settings = DcmSettings();
    if (path == nullptr || path[0] == '\0')
        return false;
    int fd = -1;
    do
        fd = ::open(path, O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat st;
    // Checked on the open descriptor, so the size belongs to the very file that is read, and
    // before the buffer is allocated.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > kMaxFileBytes)
    {
        ::close(fd);
        return false;
    }
    std::string text(static_cast<size_t>(st.st_size), '\0');
    size_t done = 0;
    while (done < text.size())
    {
        // One read may return fewer bytes than asked for, hence the loop from `done`.
        const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    // Drops the unfilled zero bytes when the file turned out shorter than fstat said.
    text.resize(done);
    settings = Parse(text.data(), text.size());
    return true;
}
