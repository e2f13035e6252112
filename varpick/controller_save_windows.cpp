// The Windows side of the folder that the save proposes (varpick/controller.h): without a medium or
// an earlier choice, the folder dialog keeps its own default.
#include "varpick/controller.h"

namespace varpick {

wxString FolderToPropose(const wxString& saveFolder)
{
    return saveFolder;
}

}  // namespace varpick
