/*
 * Checks and installs a candidate variable database. ReadDatabaseFile reads the candidate into
 * memory once. CheckDatabaseBytes probes those bytes and compares their version with the prefix of
 * the installed file. InstallDatabase refuses an invalid candidate and asks before installing an
 * older one. It then writes the same bytes over the installed file, reports the result and
 * refreshes the window's version label.
 */
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include "common/atomic_file.h"
#include "common/file_path.h"
#include "common/program_files.h"
#include "starter/controller.h"
#include "starter/main_view.h"
#include "starter/platform.h"
#include "vardb/db_file_header.h"
#include "wxcommon/program_folder.h"
#include "wxcommon/question_box.h"

namespace starter {

DatabaseVersion Controller::ReadDatabaseVersion(const std::string& path)
{
    return ReadVersionPrefix(path);
}

DatabaseFileCheck Controller::CheckDatabaseFile(const std::string& path)
{
    return CheckDatabaseBytes(ReadDatabaseFile(path));
}

DatabaseFileCheck Controller::CheckDatabaseBytes(const std::optional<DatabaseFileBytes>& candidate)
{
    DatabaseVersion version = -1;
    // A candidate that could not be read and one the probe rejects both give Invalid; version is
    // only meaningful after a successful probe.
    if (!candidate || !ProbeDatabaseBytes(*candidate, version))
        return DatabaseFileCheck::Invalid;
    const DatabaseVersion installed = ReadDatabaseVersion(ProgramFilePath(DatabaseFileName));
    // Equal versions are Acceptable. With nothing installed the prefix reads -1, so any probed
    // version of -1 or more is Acceptable. For example, installed 12 and candidate 11 gives Older.
    return installed > version ? DatabaseFileCheck::Older : DatabaseFileCheck::Acceptable;
}

void Controller::InstallDatabase(const std::string& path)
{
    InstallDatabase(path, ReadDatabaseFile(path));
}

void Controller::InstallDatabase(const std::string& path, const std::optional<DatabaseFileBytes>& candidate)
{
    const DatabaseFileCheck check = CheckDatabaseBytes(candidate);
    if (check == DatabaseFileCheck::Invalid) {
        wxMessageBox(_("The specified file doesn't appear to be a valid database file"), _("Install Database"),
                     wxOK | wxICON_ERROR);
        return;
    }
    // Only Yes goes on: any other answer keeps the newer file.
    if (check == DatabaseFileCheck::Older &&
        AskQuestion(_("It seems you are trying to install an outdated database file.\n\nDo you want to continue?"),
                    _("Install Database")) != wxYES)
        return;

    // Written beside "vars.zerladb" and renamed over it, so a write that fails half-way leaves the
    // installed database as it was.
    const std::string installed = ProgramFilePath(DatabaseFileName);
    // candidate holds a value here, because a missing one was already turned away as Invalid.
    if (WriteFileAtomically(installed, candidate->data.get(), candidate->size)) {
        wxMessageBox(_("The database file was installed successfully"), _("Install Database"),
                     wxOK | wxICON_INFORMATION);
    } else {
        wxLogError(_("Failed to copy the file \"%s\" to \"%s\"."), DisplayPath(path), ProgramFile(DatabaseFileName));
        wxMessageBox(_("An unknown error occured while installing the database file"), _("Install Database"),
                     wxOK | wxICON_ERROR);
    }
    // The version is read back from disk on both branches, so after a failed write the label still
    // shows what is installed.
    frame->SetDatabaseVersion(ReadDatabaseVersion(installed));
}

}  // namespace starter
