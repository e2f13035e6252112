// The Linux side of the folder that the save proposes (varpick/controller.h).
#include "varpick/controller.h"

#include <wx/utils.h>

namespace varpick {

// GTK's folder chooser given no folder opens on "Recent", where a folder can be neither opened nor
// typed in: without a medium or an earlier choice it gets the home folder. That one is not kept in
// saveFolder, so that a medium mounted later is still proposed.
wxString FolderToPropose(const wxString& saveFolder)
{
    if (saveFolder.empty())
        return wxGetHomeDir();
    return saveFolder;
}

}  // namespace varpick
