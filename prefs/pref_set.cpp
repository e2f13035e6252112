#include "prefs/pref_set.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "common/atomic_file.h"
#include "common/regular_file.h"
#include "common/line_end.h"

namespace {

// Ctrl-Z, the old end-of-file mark of text files.
constexpr int EndOfFileMark = 0x1A;

// The atoi conversion: leading blanks, an optional sign and the digits that follow; 0 without
// digits. Values beyond 32 bits are clamped rather than left undefined.
std::int32_t ToInteger(const std::string& line)
{
    const long value = std::strtol(line.c_str(), nullptr, 10);
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The texts are zero-terminated strings: a NUL byte read from the file ends the text.
std::string ToText(const std::string& line)
{
    return std::string(line.c_str());
}

// A null text changes nothing and writes nothing. CR and LF are dropped: each value is one line of
// the file, and a pasted line break would otherwise shift the later values into other settings.
bool StoreText(std::string& field, const char* text)
{
    if (!text)
        return false;
    field.clear();
    for (const char* byte = text; *byte && field.size() < PrefSet::MaxLineBytes; ++byte) {
        if (*byte != '\r' && *byte != '\n')
            field += *byte;
    }
    return true;
}

void AppendLine(std::string& out, const std::string& text)
{
    out += text;
    out += LineEnd;
}

void AppendLine(std::string& out, std::int32_t value)
{
    AppendLine(out, std::to_string(value));
}

// Adds byte to a line that is still shorter than the bound; the rest of a longer line is dropped.
void Keep(std::string& line, char byte)
{
    if (line.size() < PrefSet::MaxLineBytes)
        line += byte;
}

}  // namespace

PrefSet::PrefSet(std::string path) : filePath(std::move(path))
{
    Load();
}

bool PrefSet::Load()
{
    // Binary mode: the line rules below are the file's own on every platform.
    const FileHandle file(OpenRegularFile(filePath));
    if (!file) {
        atEnd = true;
        return false;
    }
    atEnd = false;
    bytesLeft = MaxFileBytes;
    modelId = ToInteger(ReadLine(file.get()));
    flagValue = ToInteger(ReadLine(file.get()));
    codeValue = ToInteger(ReadLine(file.get()));
    proxyServer = ToText(ReadLine(file.get()));
    proxyPort = ToInteger(ReadLine(file.get()));
    logonType = ToInteger(ReadLine(file.get()));
    proxyUser = ToText(ReadLine(file.get()));
    proxyPassword = ToText(ReadLine(file.get()));
    return true;
}

// The next byte of the file, or EOF at its end and once MaxFileBytes have been read.
int PrefSet::ReadByte(std::FILE* file)
{
    if (bytesLeft == 0)
        return EOF;
    --bytesLeft;
    return std::getc(file);
}

void PrefSet::UnreadByte(int byte, std::FILE* file)
{
    std::ungetc(byte, file);
    ++bytesLeft;
}

// One line: CR LF or a lone LF ends it, a CR before anything else stays in it; the end of the file
// (or of the bytes a load reads) or Ctrl-Z ends the line and every later one, which then read empty.
// Every other byte, 0xFF included, is part of the line; bytes past the first MaxLineBytes are read
// but dropped.
std::string PrefSet::ReadLine(std::FILE* file)
{
    std::string line;
    while (!atEnd) {
        const int byte = ReadByte(file);
        if (byte == EOF || byte == EndOfFileMark) {
            atEnd = true;
        } else if (byte == '\n') {
            break;
        } else if (byte == '\r') {
            const int next = ReadByte(file);
            if (next == '\n')
                break;
            if (next != EOF)
                UnreadByte(next, file);
            Keep(line, '\r');
        } else {
            Keep(line, static_cast<char>(byte));
        }
    }
    return line;
}

// The file as it is now is read just before it is replaced: another program's record may have
// changed its own lines since this one loaded them.
void PrefSet::TakeOtherLinesFromFile()
{
    PrefSet now(*this);
    if (!now.Load())
        return;
    if (!IsSet(1))
        modelId = now.modelId;
    if (!IsSet(2))
        flagValue = now.flagValue;
    codeValue = now.codeValue;  // no setter: always the file's
    if (!IsSet(4))
        proxyServer = now.proxyServer;
    if (!IsSet(5))
        proxyPort = now.proxyPort;
    if (!IsSet(6))
        logonType = now.logonType;
    if (!IsSet(7))
        proxyUser = now.proxyUser;
    if (!IsSet(8))
        proxyPassword = now.proxyPassword;
}

// The whole file is built in memory and replaces the old one at once, so a failed write never
// leaves it short or empty. It may hold a password, so only its owner may read it.
bool PrefSet::Save()
{
    TakeOtherLinesFromFile();
    std::string bytes;
    AppendLine(bytes, modelId);
    AppendLine(bytes, flagValue);
    AppendLine(bytes, codeValue);
    AppendLine(bytes, proxyServer);
    AppendLine(bytes, proxyPort);
    AppendLine(bytes, logonType);
    AppendLine(bytes, proxyUser);
    AppendLine(bytes, proxyPassword);
    return WriteFileAtomically(filePath, bytes, FileAccess::OwnerOnly);
}

bool PrefSet::SetModelId(std::int32_t value)
{
    modelId = value;
    MarkSet(1);
    return Save();
}

bool PrefSet::SetFlagValue(bool value)
{
    flagValue = value ? 1 : 0;
    MarkSet(2);
    return Save();
}

bool PrefSet::SetProxyServer(const char* text)
{
    if (!StoreText(proxyServer, text))
        return false;
    MarkSet(4);
    return Save();
}

bool PrefSet::SetProxyPort(std::int32_t value)
{
    proxyPort = value;
    MarkSet(5);
    return Save();
}

bool PrefSet::SetLogonType(std::int32_t value)
{
    logonType = value;
    MarkSet(6);
    return Save();
}

bool PrefSet::SetProxyUser(const char* text)
{
    if (!StoreText(proxyUser, text))
        return false;
    MarkSet(7);
    return Save();
}

bool PrefSet::SetProxyPassword(const char* text)
{
    if (!StoreText(proxyPassword, text))
        return false;
    MarkSet(8);
    return Save();
}

