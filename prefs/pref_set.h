#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// Values of "pref.set" line 6, in the order of the proxy dialog's choice.
enum class ProxyLogonType : std::int32_t {
    Anonymous = 0,      // "Anonymous"
    AskPassword = 1,    // "Ask for password"
    StorePassword = 2,  // "Store password (plaintext)"
};

// The settings record of both programs and its file "pref.set": eight lines, CR LF, rewritten whole
// by every setter. Texts are 8-bit byte strings; the text setters drop CR and LF, so a value never
// spills into the next line. A missing or unreadable file (a folder, FIFO or device too) leaves the
// defaults.
//
// Varpick and starter may run at once, each with its own record of the same file. A save therefore
// writes from the record only the lines that this record's setters have set (Varpick the model,
// starter the proxy lines) and every other line as the file holds it just before the replace, so
// neither program writes back an old value of the other's settings.
class PrefSet {
public:
    explicit PrefSet(std::string path);

    // Of a longer line only the first MaxLineBytes bytes are read, and a text setter keeps no more of
    // its text: real values are a few hundred bytes at most, and a line of megabytes would stall
    // whatever shows it.
    static constexpr std::size_t MaxLineBytes = 1024;
    // No more of the file than eight full lines and their CR LF is ever read: what follows is
    // ignored (a line cut there ends the file), so a huge or endless file costs no more time.
    static constexpr std::size_t MaxFileBytes = 8 * (MaxLineBytes + 2);

    bool Load();
    bool Save();

    std::int32_t ModelId() const { return modelId; }
    bool SetModelId(std::int32_t value);
    bool FlagValue() const { return flagValue == 1; }
    bool SetFlagValue(bool value);
    bool CodeValueIsN() const { return codeValue == 78; }

    const std::string& ProxyServer() const { return proxyServer; }
    bool SetProxyServer(const char* text);
    std::int32_t ProxyPort() const { return proxyPort; }
    bool SetProxyPort(std::int32_t value);
    std::int32_t LogonType() const { return logonType; }
    bool SetLogonType(std::int32_t value);
    const std::string& ProxyUser() const { return proxyUser; }
    bool SetProxyUser(const char* text);
    const std::string& ProxyPassword() const { return proxyPassword; }
    bool SetProxyPassword(const char* text);

    const std::string& FilePath() const { return filePath; }

private:
    std::string ReadLine(std::FILE* file);
    int ReadByte(std::FILE* file);
    void UnreadByte(int byte, std::FILE* file);
    // The lines this record has not set take what the file holds now; a file that cannot be read
    // leaves them as they are.
    void TakeOtherLinesFromFile();
    void MarkSet(int line) { setLines |= 1u << (line - 1); }
    bool IsSet(int line) const { return (setLines & (1u << (line - 1))) != 0; }

    std::string filePath;
    std::int32_t modelId = 1;
    std::int32_t flagValue = 1;
    std::int32_t codeValue = 0;
    std::string proxyServer;
    std::int32_t proxyPort = 8080;
    std::int32_t logonType = static_cast<std::int32_t>(ProxyLogonType::Anonymous);
    std::string proxyUser;
    std::string proxyPassword;
    bool atEnd = false;
    std::size_t bytesLeft = 0;  // of the current load's MaxFileBytes
    unsigned setLines = 0;      // bit n - 1 for line n, set by the setters
};
