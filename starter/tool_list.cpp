/*
 * Builds the fixed list of tools, drops those whose program file is missing, and maps a button id
 * back to an entry. PickTool indexes whatever list it is given, so after PruneToolList the id
 * ID_FIRST_TOOL + n means the nth tool left, not the nth one built.
 */
#include "starter/tool_list.h"

#include <algorithm>

#include <wx/filefn.h>
#include <wx/intl.h>

#include "starter/platform.h"
#include "starter/window_ids.h"
#include "wxcommon/program_folder.h"

namespace starter {

std::vector<ToolEntry> BuildToolList()
{
    return {
        {_("Trekka"), _("Set up your heat pump to start logging information"), _("Trekka.exe")},
        {_("Glimra"), _("View the log files from your heat pump"), _("Glimra.exe")},
        {_("Tunvik"), _("Create new and update existing heat pump settings"), _("Tunvik.exe")},
        {_("Varpick"), _("Set up your KVLINK"), _("Varpick.exe")},
    };
}

void PruneToolList(std::vector<ToolEntry>& tools)
{
    tools.erase(std::remove_if(tools.begin(), tools.end(),
                               [](const ToolEntry& tool) {
                                   // The Windows name is turned into this platform's name before
                                   // it is looked up in the program folder.
                                   return !wxFileExists(ProgramFile(ProgramFileName(tool.exeName)));
                               }),
                tools.end());
}

const ToolEntry* PickTool(const std::vector<ToolEntry>& tools, int id)
{
    if (tools.empty())
        return nullptr;
    // The subtraction is done in long long so it can't overflow. With two tools, id 1005 gives
    // step 3 and is clamped to 1, the last tool, while id 999 gives -3 and picks tool 0.
    const long long steps = static_cast<long long>(id) - ID_FIRST_TOOL;
    const long long last = static_cast<long long>(tools.size()) - 1;
    return &tools[static_cast<std::size_t>(std::clamp(steps, 0LL, last))];
}

}  // namespace starter
