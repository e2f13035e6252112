#include "varpick/main_view.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include "varpick/list_drop_target.h"
#include "varpick/register_budget.h"
#include "varpick/variable_info.h"
#include "varpick/variable_list.h"
#include "wxcommon/app_icon.h"
#include "wxcommon/window_size.h"

namespace varpick {

namespace {

// Sizes in device-independent pixels. The gap around and between the controls.
constexpr int Border = 5;
// Room above the move buttons, so that they start level with the lists' first rows.
constexpr int MoveButtonsTop = 30;
// The two list columns share the width equally; within its column a list takes the height.
constexpr int ListShare = 2;
// The least room of a list: a few rows of a few words.
constexpr int ListMinWidth = 100;
constexpr int ListMinHeight = 100;
constexpr int InfoTextWidth = 560;
constexpr int InfoTextHeight = 30;
// Lines of each Information text shown without scrolling: what a description or a short list of
// choices takes.
constexpr int InfoTextLines = 2;
constexpr int StatusFieldWidth = 100;
// Room beside a status field's text: the field's inner margins and the size grip.
constexpr int StatusTextMargin = 30;

VariableList* NewVariableList(wxWindow* parent, wxWindowID id, VariableList::Order order)
{
    auto* list = new VariableList(parent, id, order);
    list->InsertColumn(0, _("Variables"), wxLIST_FORMAT_LEFT);
    // The toolkit's own guess, fifty characters wide, would ask for more than the window's width.
    list->SetMinSize(parent->FromDIP(wxSize(ListMinWidth, ListMinHeight)));
    return list;
}

wxButton* NewButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& toolTip)
{
    auto* button = new wxButton(parent, id, label);
    button->SetToolTip(toolTip);
    return button;
}

// One bold name and its value text of the Information box's value row.
wxStaticText* AddInfoValue(wxWindow* parent, wxSizer* row, const wxString& name)
{
    auto* nameText = new wxStaticText(parent, wxID_ANY, name, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE);
    row->Add(nameText, 0, wxALL, parent->FromDIP(Border));
    wxFont bold = nameText->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    nameText->SetFont(bold);
    auto* value = new wxStaticText(parent, wxID_ANY, _("n/a   "), wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE);
    // The box is laid out again when its texts need more lines: a shorter value keeps this first width.
    value->SetMinSize(value->GetBestSize());
    row->Add(value, 0, wxALL, parent->FromDIP(Border));
    return value;
}

wxStaticText* NewInfoText(wxWindow* parent)
{
    auto* info = new wxStaticText(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    info->SetMinSize(wxSize(-1, parent->FromDIP(InfoTextHeight)));
    return info;
}

// The room of the Information box's texts: as high as their usual lines, whatever they hold; longer
// texts scroll in it. It never takes the focus, so Tab goes from the lists to the buttons as before;
// the wheel and the scroll bar move it.
class InfoTextRoom : public wxScrolledWindow {
public:
    explicit InfoTextRoom(wxWindow* parent) : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL)
    {
    }
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
};

wxMenu* NewFileMenu(bool showHiddenMenu)
{
    auto* menu = new wxMenu;
    menu->Append(wxID_SAVE, _("Save configuration\tCTRL+S"), _("Save this configuration to disk"));
    menu->AppendSeparator();
    menu->Append(ID_APPLY_FILTER, _("Apply Filter\tCTRL+F"), _("Filter variables by name or id"));
    menu->Append(ID_CLEAR_FILTER, _("Clear Filter"), _("Clear the current filter and show all valid variables"));
    if (showHiddenMenu) {
        menu->AppendSeparator();
        menu->AppendCheckItem(ID_SHOW_HIDDEN, _("Show hidden variables"), _("Show both logable and setable variables"));
    }
    menu->AppendSeparator();
    menu->Append(ID_EXPORT, _("Export to file"), _("Export all variable information into a .csv file"));
    menu->AppendSeparator();
    menu->Append(wxID_EXIT, _("Exit\tCTRL+Q"), _("Exit this application"));
    return menu;
}

// The toolkit gives a stock item without help text a help text of its own; this one stays empty.
class ItemWithoutHelp : public wxMenuItem {
public:
    ItemWithoutHelp(wxMenu* menu, int id, const wxString& label) : wxMenuItem(menu, id, label, wxEmptyString)
    {
        m_help.clear();
    }
};

wxMenu* NewHelpMenu()
{
    auto* menu = new wxMenu;
    menu->Append(new ItemWithoutHelp(menu, wxID_ABOUT, _("About Varpick")));
    return menu;
}

}  // namespace

MainView::MainView(wxEvtHandler* notify, VarDatabase* database, bool showHiddenMenu, const wxString& title,
                   const wxPoint& pos, const wxSize& size)
{
    Create(nullptr, ID_MAIN_FRAME, title, pos, size, wxDEFAULT_FRAME_STYLE);
    db = database;

    // The controls are created in Tab order; each goes into its sizer before the next is made.
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* mainColumn = new wxBoxSizer(wxVERTICAL);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    listRow->Add(BuildAvailableColumn(panel), ListShare, wxEXPAND);
    listRow->Add(BuildMoveButtons(panel), 0, wxEXPAND);
    listRow->Add(BuildSelectedColumn(panel), ListShare, wxEXPAND);
    mainColumn->Add(listRow, 1, wxEXPAND);
    mainColumn->Add(BuildInfoBox(panel), 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(Border));
    ShowInfoText(descriptionText, wxGetTranslation(NothingHighlightedNotice));
    LayOutInfoTextsOnResize();
    // A horizontal row has no horizontal alignment of its items; the row itself sits at the right.
    mainColumn->Add(BuildButtonRow(panel), 0, wxALIGN_RIGHT);

    // Each list owns its drop target; a drop moves the other list's highlighted variables in.
    availableList->SetDropTarget(new ListDropTarget(availableList, selectedList, notify, -1, db));
    selectedList->SetDropTarget(new ListDropTarget(selectedList, availableList, notify, MaxSelectedVariables, db));

    wxMenuBar* menuBar = BuildMenuBar(showHiddenMenu);
    panel->SetSizer(mainColumn, true);
    SetMenuBar(menuBar);
    SetIcons(AppIconBundle());

    UpdateFreeLabel();
    BuildStatusBar();
    // The client area of a window of the given size, or more where the content needs it, is also the
    // smallest: set as a client area, it keeps its room when the window manager's decorations become
    // known after the window is shown.
    SetClientAreaFor(*this, FromDIP(size), panel->GetBestSize());
    SetSizeHints(GetSize(), wxDefaultSize);
    Layout();
}

wxSizer* MainView::BuildAvailableColumn(wxWindow* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    // The label later names the model on a second line (SetModelLabel). However long the name, the
    // label takes the column's width and each line ends in "..." where it does not fit, so that the
    // lists keep their room; its height is kept for both lines from the start.
    availableLabel = new wxStaticText(panel, wxID_ANY, _("Available Variables"), wxDefaultPosition, wxDefaultSize,
                                      wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    const wxSize oneLine = availableLabel->GetBestSize();
    availableLabel->SetMinSize(wxSize(oneLine.x, oneLine.y + availableLabel->GetCharHeight()));
    column->Add(availableLabel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(Border));
    availableList = NewVariableList(panel, ID_AVAILABLE_LIST, VariableList::Order::ByText);
    column->Add(availableList, ListShare, wxEXPAND | wxALL, FromDIP(Border));
    return column;
}

wxSizer* MainView::BuildMoveButtons(wxWindow* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    selectButton = NewButton(panel, ID_SELECT, _("->"),
                             _("Puts the focused variables into the list of Selected Variables (Selecting)"));
    column->Add(selectButton, 0, wxEXPAND | wxTOP, FromDIP(MoveButtonsTop));
    deselectButton = NewButton(panel, ID_DESELECT, _("<-"),
                               _("Puts the focused variables into the list of Available Variables (Deselecting)"));
    column->Add(deselectButton, 0, wxEXPAND | wxTOP, FromDIP(Border));
    clearFilterButton = NewButton(panel, ID_CLEAR_FILTER, _("Clear Filter"), _("Show all variables"));
    // Never shown, but its room stays: the move buttons are as wide as it would be.
    column->Add(clearFilterButton, 0, wxEXPAND | wxTOP | wxRESERVE_SPACE_EVEN_IF_HIDDEN, FromDIP(Border));
    clearFilterButton->Show(false);
    return column;
}

wxSizer* MainView::BuildSelectedColumn(wxWindow* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* headerRow = new wxBoxSizer(wxHORIZONTAL);
    // As high as the label over the available list, so that both lists start level.
    headerRow->SetMinSize(wxSize(-1, availableLabel->GetMinSize().y));
    selectedLabel = new wxStaticText(panel, wxID_ANY, _("Selected Variables"));
    headerRow->Add(selectedLabel, 0, wxRIGHT, FromDIP(Border));
    headerRow->AddStretchSpacer(1);
    freeLabel = new wxStaticText(panel, wxID_ANY, _("Free: 20/20"));
    headerRow->Add(freeLabel, 0, wxLEFT, FromDIP(Border));
    selectedList = NewVariableList(panel, ID_SELECTED_LIST, VariableList::Order::Arrival);
    column->Add(headerRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(Border));
    column->Add(selectedList, ListShare, wxEXPAND | wxALL, FromDIP(Border));
    return column;
}

wxSizer* MainView::BuildInfoBox(wxWindow* panel)
{
    auto* box = new wxStaticBox(panel, wxID_ANY, _("Information"));
    auto* column = new wxStaticBoxSizer(box, wxVERTICAL);
    auto* valueRow = new wxBoxSizer(wxHORIZONTAL);
    sizeValue = AddInfoValue(panel, valueRow, _("SIZE"));
    factorValue = AddInfoValue(panel, valueRow, _("FACTOR"));
    modeValue = AddInfoValue(panel, valueRow, _("MODE"));
    unitValue = AddInfoValue(panel, valueRow, _("UNIT"));
    column->Add(valueRow, 0, wxEXPAND);
    // The texts take the box's width and the lines they need, in a room of fixed height that scrolls
    // when they need more: however long they are, the lists and buttons keep their places.
    infoTextArea = new InfoTextRoom(panel);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    descriptionText = NewInfoText(infoTextArea);
    texts->Add(descriptionText, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(Border));
    choicesText = NewInfoText(infoTextArea);
    texts->Add(choicesText, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(Border));
    infoTextArea->SetSizer(texts);
    const int lineHeight = descriptionText->GetCharHeight();
    infoTextArea->SetScrollRate(0, lineHeight);
    const int textHeight = std::max(FromDIP(InfoTextHeight), InfoTextLines * lineHeight);
    infoTextArea->SetMinSize(wxSize(FromDIP(InfoTextWidth) + 2 * FromDIP(Border), 2 * textHeight + FromDIP(Border)));
    column->Add(infoTextArea, 0, wxEXPAND);
    return column;
}

void MainView::LayOutInfoTextsOnResize()
{
    infoTextArea->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        CallAfter([this] {
            if (infoTextArea->GetSize().x != infoTextAreaWidth)
                LayOutInfoTexts();
        });
    });
}

wxSizer* MainView::BuildButtonRow(wxWindow* panel)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    saveButton = NewButton(panel, wxID_SAVE, _("Save Configuration..."), _("Save this configuration to disk"));
    row->Add(saveButton, 0, wxALL, FromDIP(Border));
    exitButton = NewButton(panel, wxID_EXIT, _("Exit"), _("Exits the program without saving"));
    row->Add(exitButton, 0, wxALL, FromDIP(Border));
    return row;
}

wxMenuBar* MainView::BuildMenuBar(bool showHiddenMenu)
{
    auto* menuBar = new wxMenuBar;
    menuBar->Append(NewFileMenu(showHiddenMenu), _("File"));
    modelsMenu = new wxMenu;
    menuBar->Append(modelsMenu, _("Models"));
    menuBar->Append(NewHelpMenu(), _("Help"));
    return menuBar;
}

void MainView::BuildStatusBar()
{
    // A field too narrow for its text ends in "..." and shows the whole text as its tooltip.
    CreateStatusBar(1, wxSTB_SIZEGRIP | wxSTB_ELLIPSIZE_END | wxSTB_SHOW_TIPS | wxFULL_REPAINT_ON_RESIZE, 0,
                    "status_line");
    const int fieldWidths[] = {-1, FromDIP(StatusFieldWidth), FromDIP(StatusFieldWidth)};
    GetStatusBar()->SetFieldsCount(3, fieldWidths);
    GetStatusBar()->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        FitStatusFields();
    });
}

MainView::~MainView() = default;

// The "Clear Filter" button stays hidden whatever the filter.
void MainView::SetFilterActive(bool) {}

bool MainView::Quit()
{
    return Close(true);
}

void MainView::FitStatusFields()
{
    wxStatusBar* bar = GetStatusBar();
    if (!bar || bar->GetFieldsCount() <= StatusModelField)
        return;
    const int fieldWidth = FromDIP(StatusFieldWidth);
    int widths[] = {-1, fieldWidth, fieldWidth};
    if (menuHelpShown) {
        // Narrow, but never so narrow that a field's inside, its width less the borders on both
        // sides, is a rectangle of negative width: GTK's drawing rejects one as a fault.
        const int narrow = 2 * bar->GetBorderX() + 1;
        widths[StatusIdField] = narrow;
        widths[StatusModelField] = narrow;
    } else {
        const int wanted = bar->GetTextExtent(statusTexts[StatusModelField]).x + FromDIP(StatusTextMargin);
        // Field 0 keeps at least the width of field 1.
        const int room = bar->GetClientSize().x - 2 * fieldWidth;
        widths[StatusModelField] = std::max(fieldWidth, std::min(wanted, room));
    }
    for (int field = 0; field < 3; ++field) {
        if (bar->GetStatusWidth(field) != widths[field]) {
            bar->SetStatusWidths(3, widths);
            return;
        }
    }
}

void MainView::DoGiveHelp(const wxString& text, bool show)
{
    if (show != menuHelpShown) {
        menuHelpShown = show;
        // The identifier and the model name wait until the menu closes. Emptied too, as on Windows
        // a field keeps its margins, and the last one the size grip's room. They come back once
        // their fields have their width again.
        if (!show)
            FitStatusFields();
        for (int field : {StatusIdField, StatusModelField})
            wxFrame::SetStatusText(show ? wxString() : statusTexts[field], field);
        if (show)
            FitStatusFields();
    }
    wxFrame::DoGiveHelp(text, show);
}

void MainView::SetStatusText(const wxString& text, int field)
{
    if (field == StatusIdField || field == StatusModelField) {
        statusTexts[field] = text;
        if (menuHelpShown)
            return;
    }
    wxFrame::SetStatusText(text, field);
}

void MainView::ShowInfoText(wxStaticText* text, const wxString& label)
{
    (text == choicesText ? choicesLabel : descriptionLabel) = label;
    LayOutInfoTexts();
}

void MainView::LayOutInfoTexts()
{
    infoTextAreaWidth = infoTextArea->GetSize().x;
    const int border = FromDIP(Border);
    const int room = infoTextArea->GetMinSize().y;
    int width = std::max(infoTextAreaWidth, infoTextArea->GetMinSize().x) - 2 * border;
    const int height = WrapInfoText(descriptionText, width) + WrapInfoText(choicesText, width) + border;
    if (height > room) {
        // The scroll bar takes its width from the texts; narrower, they only get longer, so the bar stays.
        width -= wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
        WrapInfoText(descriptionText, width);
        WrapInfoText(choicesText, width);
    }
    infoTextArea->FitInside();
    infoTextArea->Layout();
    infoTextArea->Scroll(0, 0);  // a new text is read from its start
}

int MainView::WrapInfoText(wxStaticText* text, int width)
{
    text->SetLabel(text == choicesText ? choicesLabel : descriptionLabel);
    text->Wrap(width);
    // Measured from the lines themselves: the control's own best size holds on to its minimum size.
    wxClientDC dc(text);
    dc.SetFont(text->GetFont());
    const int height = std::max(FromDIP(InfoTextHeight), dc.GetMultiLineTextExtent(text->GetLabel()).y);
    text->SetMinSize(wxSize(width, height));
    return height;
}

void MainView::UpdateFreeLabel()
{
    const int free = FreeRegisterCount();
    // The colour first, and a repaint after: on Windows a new colour alone paints nothing, and a text
    // set before it would be painted in the old one.
    freeLabel->SetForegroundColour(free >= 1 ? *wxBLACK : *wxRED);
    freeLabel->SetLabel(wxString::Format(_("Free: %d/%d"), free, MaxRegisters));
    freeLabel->Refresh();
}

}  // namespace varpick
