#pragma once
#include <vector>

#include <wx/string.h>

namespace starter {

// One of the maker's tools that starter knows about. The program file name is the Windows name;
// ProgramFileName (platform.h) gives this platform's.
struct ToolEntry {
    wxString displayName;
    wxString description;
    wxString exeName;
};

// Trekka, Glimra, Tunvik and Varpick, in that order, every text looked up in the catalog.
std::vector<ToolEntry> BuildToolList();

// Drops the tools whose program file is not in the program folder; the rest keep their order.
void PruneToolList(std::vector<ToolEntry>& tools);

// The tool that window id selects: id ID_FIRST_TOOL + n picks tool n, an id at or below
// ID_FIRST_TOOL the first, an id past the end the last. Null for an empty list.
const ToolEntry* PickTool(const std::vector<ToolEntry>& tools, int id);

}  // namespace starter
