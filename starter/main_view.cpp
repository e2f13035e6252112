#include "starter/main_view.h"

#include <limits>

#include <wx/button.h>
#include <wx/font.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "starter/window_ids.h"
#include "wxcommon/app_icon.h"
#include "wxcommon/window_size.h"

namespace starter {

// Gaps in device-independent pixels: around the title row, around the other rows, and between the
// version label and the buttons.
constexpr int TitleBorder = 10;
constexpr int Border = 5;
constexpr int LabelGap = 10;

static wxFont BoldFont(int points)
{
    return wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, wxEmptyString,
                  wxFONTENCODING_DEFAULT);
}

wxString VersionText(DatabaseVersion version)
{
    return wxString::Format(_("Current Version: %i"), version);
}

MainView::MainView(const std::vector<ToolEntry>&, DatabaseVersion version, const wxString& title,
                   const wxPoint& position, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, position, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)
{
    auto* panel = new wxPanel(this, wxID_ANY);
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(mainSizer);

    // Centring inside a horizontal row is meaningless (the toolkit asserts on it), so the items of
    // the rows carry only the flags that act there.
    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(titleRow, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, FromDIP(TitleBorder));
    auto* picture = new wxStaticBitmap(panel, wxID_ANY, wxNullBitmap);
    picture->SetIcon(AppIcon());
    titleRow->Add(picture, 0, wxRIGHT, FromDIP(Border));
    auto* titleLabel = new wxStaticText(panel, wxID_ANY, wxGetTranslation(title));
    titleLabel->SetFont(BoldFont(20));
    titleRow->Add(titleLabel, 0, 0, 0);

    mainSizer->AddStretchSpacer(1);
    auto* databaseLabel = new wxStaticText(panel, wxID_ANY, _("Variable Database"));
    databaseLabel->SetFont(BoldFont(10));
    mainSizer->Add(databaseLabel, 0, wxALL, FromDIP(Border));

    auto* bottomRow = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(bottomRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(Border));
    versionLabel = new wxStaticText(panel, wxID_ANY, VersionText(version), wxDefaultPosition, wxDefaultSize,
                                    wxALIGN_CENTRE);
    bottomRow->Add(versionLabel, 0, wxALIGN_CENTER_VERTICAL, 0);
    bottomRow->AddStretchSpacer(1);
    auto* proxyButton = new wxButton(panel, ID_PROXY_SETTINGS, _("Proxy Settings"));
    proxyButton->SetToolTip(_("Set up your proxy settings"));
    bottomRow->Add(proxyButton, 0, wxLEFT, FromDIP(LabelGap));  // the longest version text stays clear of it
    auto* updateButton = new wxButton(panel, ID_UPDATE_DATABASE, _("Update Database"));
    updateButton->SetToolTip(_("Check for updates on the internet"));
    bottomRow->Add(updateButton, 0, 0, 0);

    FixSize(panel, FromDIP(size));
    SetIcons(AppIconBundle());
    SetFocus();
    Layout();
}

MainView::~MainView() = default;

// The window has the client area of a window of the given size, or more where this platform's fonts
// and buttons need it, and keeps it: neither the user nor the window manager's decorations, which may
// only become known once the window is shown, take from it. The room is measured with the widest
// version text, so that the label never reaches the buttons when SetDatabaseVersion lengthens it.
void MainView::FixSize(wxWindow* panel, const wxSize& size)
{
    const wxString text = versionLabel->GetLabel();
    versionLabel->SetLabel(VersionText(std::numeric_limits<DatabaseVersion>::min()));
    const wxSize content = panel->GetBestSize();
    versionLabel->SetLabel(text);
    SetClientAreaFor(*this, size, content);
    SetSizeHints(GetSize(), GetSize());
}

void MainView::SetDatabaseVersion(DatabaseVersion version)
{
    versionLabel->SetLabel(VersionText(version));
}

}  // namespace starter
