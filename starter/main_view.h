#pragma once
#include <vector>

#include <wx/frame.h>

#include "starter/tool_list.h"
#include "vardb/types.h"

class wxStaticText;

namespace starter {

// starter's only window: a fixed-size frame with the picture and title, the installed database
// version and the two buttons. Their clicks go up to the Controller; the window handles no event.
class MainView : public wxFrame {
public:
    // The tool list is accepted and not read: the window offers no control for it. The size is in
    // device-independent pixels.
    MainView(const std::vector<ToolEntry>& tools, DatabaseVersion version, const wxString& title,
             const wxPoint& position, const wxSize& size);
    ~MainView() override;

    void SetDatabaseVersion(DatabaseVersion version);

    // The version label, for the window tests.
    wxStaticText* VersionLabel() const { return versionLabel; }

private:
    void FixSize(wxWindow* panel, const wxSize& size);

    wxStaticText* versionLabel = nullptr;  // a child of the window's panel
};

// "Current Version: %i" from the catalog, with version.
wxString VersionText(DatabaseVersion version);

}  // namespace starter
