#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include "common/atomic_file.h"
#include "common/file_path.h"
#include "common/program_files.h"
#include "starter/controller.h"
#include "starter/main_view.h"
#include "vardb/scramble.h"
#include "wxcommon/path_bytes.h"
#include "wxcommon/program_folder.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The SQLite header text that the unscrambled image starts with, and how many of its bytes are checked.
constexpr char SqliteHeader[] = "SQLite format 3";
constexpr std::size_t ProbeLength = 15;

bool ReadVersionPrefix(std::FILE* file, DatabaseVersion& version)
{
    unsigned char bytes[4];
    if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes)
        return false;
    const std::uint32_t value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t(bytes[3]) << 24);
    version = static_cast<DatabaseVersion>(value);
    return true;
}

}  // namespace

DatabaseVersion Controller::ReadDatabaseVersion(const std::string& path)
{
    const FileHandle file(OpenFile(path, "rb"));
    DatabaseVersion version = -1;
    if (!file || !ReadVersionPrefix(file.get(), version))
        return -1;
    return version;
}

int Controller::CheckDatabaseFile(const std::string& path)
{
    DatabaseVersion candidate = -1;
    unsigned char probe[ProbeLength + 1] = {};
    {
        const FileHandle file(OpenFile(path, "rb"));
        if (!file || !ReadVersionPrefix(file.get(), candidate) ||
            std::fread(probe, 1, ProbeLength, file.get()) != ProbeLength)
            return 0;
    }
    ScrambleBuffer(probe, ProbeLength, ScrambleKey, ScrambleKeyLength);
    probe[ProbeLength] = 0;
    if (std::memcmp(probe, SqliteHeader, sizeof SqliteHeader) != 0)
        return 0;
    const DatabaseVersion installed = ReadDatabaseVersion(ProgramFilePath(DatabaseFileName));
    return installed > candidate ? -1 : 1;
}

void Controller::InstallDatabase(const wxString& path)
{
    const std::string candidate = ToPathBytes(path);
    const int check = CheckDatabaseFile(candidate);
    if (check == 0) {
        wxMessageBox(_("The specified file doesn't appear to be a valid database file"), _("Install Database"),
                     wxOK | wxICON_ERROR);
        return;
    }
    if (check == -1 &&
        wxMessageBox(_("It seems you are trying to install an outdated database file.\n\nDo you want to continue?"),
                     _("Install Database"), wxYES_NO | wxICON_QUESTION) == wxNO)
        return;

    // Copied beside "vars.zerladb" and renamed over it, so a copy that fails half-way leaves the
    // installed database as it was.
    const std::string installed = ProgramFilePath(DatabaseFileName);
    if (CopyFileAtomically(candidate, installed)) {
        wxMessageBox(_("The database file was installed successfully"), _("Install Database"),
                     wxOK | wxICON_INFORMATION);
    } else {
        wxLogError(_("Failed to copy the file \"%s\" to \"%s\"."), path, ProgramFile(DatabaseFileName));
        wxMessageBox(_("An unknown error occured while installing the database file"), _("Install Database"),
                     wxOK | wxICON_ERROR);
    }
    frame->SetDatabaseVersion(ReadDatabaseVersion(installed));
}
