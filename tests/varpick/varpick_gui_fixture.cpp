/*
 * Helpers for Varpick's window tests. They write "vars.zerladb" and "pref.set" into the program
 * folder and start the real Controller. They drive the main window in two ways: by sending events
 * directly (SendCommand, Activate, PickModel, Highlight), or by real input through the shared
 * wxUIActionSimulator `sim` (ClickRow, PressKey, UseMenuItem). Results are read back from lists,
 * the status bar and the About dialog. View() needs a successful Init first, and real input needs
 * ShowForInput. menuReports is created by the first UseMenuItem and kept, so menu commands are
 * counted across later uses.
 */
#include "tests/varpick/varpick_gui_fixture.h"

#include <algorithm>
#include <string>

#include <wx/button.h>
#include <wx/collpane.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include "tests/support/screen_pixels.h"
#include "tests/varpick/menu_keys.h"
#include "varpick/register_budget.h"
#include "varpick/variable_list.h"

using namespace varpick;

static void NoteAboutWindows(const wxWindow* window, ShownAbout& shown)
{
    // The walk is depth first, each child before its own children, so texts and buttons keep
    // window order; a child is counted under the first kind it matches only.
    for (const wxWindow* child : window->GetChildren()) {
        if (auto* link = dynamic_cast<const wxHyperlinkCtrl*>(child))
            shown.texts.push_back(Utf8(link->GetLabel()));
        else if (auto* text = dynamic_cast<const wxStaticText*>(child))
            shown.texts.push_back(Utf8(text->GetLabelText()));
        else if (auto* button = dynamic_cast<const wxButton*>(child))
            shown.buttons.push_back(Utf8(button->GetLabelText()));
        else if (dynamic_cast<const wxStaticBitmap*>(child))
            ++shown.pictures;
        else if (dynamic_cast<const wxCollapsiblePane*>(child))
            ++shown.panes;
        NoteAboutWindows(child, shown);
    }
}

// The record is emptied first, so a second About dialog never adds to the first one's texts;
// count, set last, is what ChooseAbout waits on, and returning wxID_OK closes the modal dialog as
// an OK press would.
int ExpectAbout::OnInvoked(wxGenericAboutDialog* dialog) const
{
    *shown = ShownAbout();
    shown->title = Utf8(dialog->GetTitle());
    NoteAboutWindows(dialog, *shown);
    shown->count = 1;
    return wxID_OK;
}

void VarpickApp::SetUp()
{
    ResetRegisters();
    AppWindowTest::SetUp();
}

void VarpickApp::WriteDatabase(const std::string& rowsSql, DatabaseVersion version)
{
    WritePackedDatabase(File("vars.zerladb"), rowsSql, version);
}

void VarpickApp::WritePrefSet(const std::string& bytes)
{
    WriteBytes(File("pref.set"), bytes);
}

std::optional<std::string> VarpickApp::PrefSetBytes() const
{
    // nullopt tells a missing file apart from an empty one, which reads as "".
    if (!PathExists(File("pref.set")))
        return std::nullopt;
    return ReadBytes(File("pref.set"));
}

bool VarpickApp::Start(const std::string& rowsSql, DatabaseVersion version)
{
    // The database must exist before Init, because OnInit runs on the program folder; Init's
    // result is passed back unchanged.
    WriteDatabase(rowsSql, version);
    return Init();
}

Controller& VarpickApp::App() const
{
    // The test program's application object is a Controller (gui_main.cpp).
    return *static_cast<Controller*>(wxApp::GetInstance());
}

MainView& VarpickApp::View() const
{
    return *App().Frame();
}

void VarpickApp::SendCommand(wxEventType type, int id)
{
    wxCommandEvent event(type, id);
    // Before any main window exists, the event goes straight to the application object; otherwise
    // the window with the id gets it first, e.g. a button, and a menu id that names no window
    // falls back to the frame.
    if (App().Frame()) {
        wxWindow* source = App().Frame()->FindWindow(id);
        if (!source)
            source = App().Frame();
        event.SetEventObject(source);
        source->ProcessWindowEvent(event);
    } else {
        App().ProcessEvent(event);
    }
    // Lets the handlers and anything they post run before the test looks at the result.
    YieldUI(10);
}

void VarpickApp::Activate(VariableList* list, VariableId id)
{
    wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    event.SetEventObject(list);
    event.m_itemIndex = list->RowOf(id);
    list->ProcessWindowEvent(event);
    YieldUI(10);
}

void VarpickApp::PickModel(ModelNumber model)
{
    const std::optional<int> id = View().ModelMenuItemId(model);
    ASSERT_TRUE(id) << "no Models menu item for " << model;
    // The item is checked before its event, so a handler that reads the checked item sees the new
    // model.
    View().ModelsMenu()->Check(*id, true);
    SendCommand(wxEVT_MENU, *id);
}

ModelNumber VarpickApp::CheckedModel() const
{
    // The first checked item decides; -1 comes both when none is checked and when its id maps to
    // no model.
    for (const wxMenuItem* item : View().ModelsMenu()->GetMenuItems())
        if (item->IsChecked())
            return View().ModelOfMenuItem(item->GetId()).value_or(-1);
    return -1;
}

std::vector<std::string> VarpickApp::Texts(const VariableList* list)
{
    std::vector<std::string> texts;
    for (long row = 0; row < list->RowCount(); ++row)
        texts.push_back(Utf8(list->RowText(row)));
    return texts;
}

std::vector<VariableId> VarpickApp::Ids(const VariableList* list)
{
    std::vector<VariableId> ids;
    for (long row = 0; row < list->RowCount(); ++row)
        ids.push_back(list->RowId(row));
    return ids;
}

std::vector<VariableId> VarpickApp::SortedIds(const VariableList* list)
{
    std::vector<VariableId> ids = Ids(list);
    // A sorted copy lets tests compare contents regardless of display order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void VarpickApp::Highlight(VariableList* list, const std::vector<VariableId>& ids)
{
    // As a click does: the old highlights go first, then the new ones come.
    const auto wanted = [&](long row) { return std::find(ids.begin(), ids.end(), list->RowId(row)) != ids.end(); };
    // Old highlights are removed before any new one is added, so old and new rows are never
    // highlighted together; rows already in the wanted state are left alone and send no event.
    for (long row = 0; row < list->RowCount(); ++row)
        if (list->IsHighlighted(row) && !wanted(row))
            list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    for (long row = 0; row < list->RowCount(); ++row)
        if (!list->IsHighlighted(row) && wanted(row))
            list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    YieldUI(10);
}

std::string VarpickApp::StatusField(int i) const
{
    return Utf8(View().GetStatusBar()->GetStatusText(i));
}

void VarpickApp::ShowForInput()
{
    // Qualified to call the free function of that name rather than this member.
    ASSERT_TRUE(::ShowForInput(View()));
    // The lists take input once they are laid out.
    ASSERT_TRUE(WaitFor([this] { return View().AvailableList()->GetScreenRect().width > 0; }));
}

void VarpickApp::ExpectContentHasItsRoom() const
{
    MainView& view = View();
    // The check only holds at the least size: the window must not have grown.
    EXPECT_EQ(view.GetMinSize(), view.GetSize());
    wxWindow* panel = view.AvailableList()->GetParent();
    // The panel that holds the lists fills the whole client area.
    EXPECT_EQ(view.GetClientSize(), panel->GetSize());
    const wxRect client(panel->GetClientSize());
    for (wxWindow* child : panel->GetChildren()) {
        if (!child->IsShown())
            continue;
        SCOPED_TRACE(Utf8(child->GetLabel()));
        const wxRect rect = child->GetRect();
        // On failure the rectangle is printed as x,y widthxheight.
        EXPECT_TRUE(client.Contains(rect)) << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
        EXPECT_GE(rect.width, child->GetEffectiveMinSize().x);
        EXPECT_GE(rect.height, child->GetEffectiveMinSize().y);
    }
    for (const wxWindow* control : std::initializer_list<const wxWindow*>{
             view.SelectButton(), view.DeselectButton(), view.SaveButton(), view.ExitButton(), view.SelectedLabel(),
             view.FreeLabel(), view.SizeValue(), view.UnitValue()}) {
        SCOPED_TRACE(Utf8(control->GetLabel()));
        // Buttons and labels need their best size, not just their least size, so no text is cut.
        EXPECT_GE(control->GetSize().x, control->GetBestSize().x);
        EXPECT_GE(control->GetSize().y, control->GetBestSize().y);
    }
    // Each list shows the same number of rows at any scaling.
    for (const VariableList* list : {view.AvailableList(), view.SelectedList()})
        EXPECT_GE(list->GetCountPerPage(), 10);
}

wxPoint VarpickApp::RowPoint(const VariableList* list, VariableId id)
{
    wxRect rect;
    list->GetItemRect(list->RowOf(id), rect);
    // The point is 20 pixels in from the row's left edge and at its vertical middle, converted to
    // screen coordinates for the simulator; a row at client (0, 40) and 18 high gives client point
    // (20, 49).
    return list->ClientToScreen(wxPoint(rect.x + 20, rect.y + rect.height / 2));
}

// The modifier keys that wxUIActionSimulator presses and releases around a click.
static std::vector<int> ModifierKeys(int modifiers)
{
    std::vector<int> keys;
    if (modifiers & wxMOD_SHIFT)
        keys.push_back(WXK_SHIFT);
    if (modifiers & wxMOD_CONTROL)
        keys.push_back(WXK_CONTROL);
    return keys;
}

void VarpickApp::ClickRow(const VariableList* list, VariableId id, int modifiers)
{
    // A missing row stops here, before the pointer moves.
    ASSERT_NE(-1, list->RowOf(id)) << id;
    sim.MouseMove(RowPoint(list, id));
    // Keys go down before the click and come up after it, in the same order, Shift before Ctrl.
    for (int key : ModifierKeys(modifiers))
        sim.KeyDown(key);
    sim.MouseClick();
    for (int key : ModifierKeys(modifiers))
        sim.KeyUp(key);
}

void VarpickApp::PressKey(int key, int modifiers)
{
    sim.Char(key, modifiers);
}

void VarpickApp::PointAtMainWindow()
{
    // Ten pixels inside the available list's top-left corner, so the pointer rests over the main
    // window.
    sim.MouseMove(View().AvailableList()->GetScreenRect().GetPosition() + wxPoint(10, 10));
    YieldUI(10);
}

void VarpickApp::UseMenuItem(std::size_t menuIndex, int itemId, int finalKey,
                             const std::function<void()>& whileHighlighted)
{
    ShowForInput();
    // Made once and kept, so MenuCommands keeps counting across uses.
    if (!menuReports)
        menuReports = WatchMenus(View());
    wxMenuBar* bar = View().GetMenuBar();
    ASSERT_LT(menuIndex, bar->GetMenuCount());
    // The item must be in that menu before any key is sent, or the key walk could never finish.
    ASSERT_NE(nullptr, bar->GetMenu(menuIndex)->FindChildItem(itemId)) << itemId;
    PointAtMainWindow();

    // Nothing of an earlier use counts.
    menuReports->lastOpened = nullptr;
    // Without this reset, a report left from an earlier menu could satisfy the first step's wait.
    menuReports->highlighted = wxID_NONE;
    MenuKeys keys(*menuReports, bar, menuIndex, itemId, finalKey, whileHighlighted);
    keys.Start(20);
    ASSERT_TRUE(WaitFor([&] { return keys.Done(); }));
    // An empty failure text means every step got the toolkit's report it waited for.
    ASSERT_EQ("", keys.Failure());
}

int VarpickApp::MenuCommands() const
{
    // Zero before the first UseMenuItem.
    return menuReports ? menuReports->commands : 0;
}

ShownAbout VarpickApp::ChooseAbout()
{
    ShownAbout shown;
    // ExpectAbout answers the dialog the block opens; the wait covers a command that arrives after
    // the menu has closed.
    wxTEST_DIALOG(
        {
            UseMenuItem(2, wxID_ABOUT, WXK_RETURN);
            EXPECT_TRUE(WaitFor([&] { return shown.count > 0; })) << "no About dialog";
        },
        ExpectAbout(&shown));
    return shown;
}

// The description of variables 11 and 12: 300 characters.
static std::string LongDescription()
{
    std::string text;
    // The sentence repeats until there are at least 300 characters; cutting to 299 and adding a
    // period gives exactly 300, ending in a full stop.
    while (text.size() < 300)
        text += "Operating mode of the compressor and the auxiliary heater, as the controller reports it. ";
    return text.substr(0, 299) + ".";
}

static std::string LongChoice(int value)
{
    // For example, 7 gives "Operating mode number 7 with a long name".
    return "Operating mode number " + std::to_string(value) + " with a long name";
}

std::string VarpickApp::LongInformationRows()
{
    std::string sql = "INSERT INTO models VALUES (1, 'Delta 6 kW');"
                      "INSERT INTO vars VALUES (10, 'BT1', 'Outdoor temp.', 'Outdoor temperature', '', 'C', 1, 10, -400, "
                      "400, 0, 2, 0, 0, 1);";
    const struct {
        VariableId id;
        int choices;
    } longOnes[] = {{11, 20}, {12, 60}};
    for (const auto& variable : longOnes) {
        const std::string id = std::to_string(variable.id);
        // Variable 11 becomes name 'MODE11' and title 'Operating mode 11', with the long
        // description; its choices take values 0 to 19, and variable 12's take 0 to 59.
        sql += "INSERT INTO vars VALUES (" + id + ", 'MODE" + id + "', 'Operating mode " + id + "', '" +
               LongDescription() + "', '', '', 1, 1, 0, 100, 0, 1, 0, 1, 1);";
        for (int value = 0; value < variable.choices; ++value)
            sql += "INSERT INTO choices VALUES (" + id + ", " + std::to_string(value) + ", '" + LongChoice(value) + "');";
    }
    // All three variables belong to model 1, so they show in its available list.
    for (const char* id : {"10", "11", "12"})
        sql += std::string("INSERT INTO linkTable VALUES (") + id + ", 1);";
    return sql;
}

// The places of what must not move, on the screen.
static std::vector<wxRect> PlacesOfTheControls(const MainView& view)
{
    // Screen rectangles, so a shift of the window or of any one control makes the lists differ.
    std::vector<wxRect> places;
    for (const wxWindow* control : std::initializer_list<const wxWindow*>{
             view.AvailableLabel(), view.AvailableList(), view.SelectButton(), view.DeselectButton(),
             view.SelectedLabel(), view.FreeLabel(), view.SelectedList(), view.InfoTextArea(), view.SaveButton(),
             view.ExitButton()})
        places.push_back(control->GetScreenRect());
    return places;
}

void VarpickApp::ExpectLongInformationTextsKeepTheLayout(const std::string& shots)
{
    ShowForInput();
    MainView& view = View();
    VariableList* list = view.AvailableList();
    wxScrolledWindow* room = view.InfoTextArea();
    // A failed ASSERT here leaves only the lambda, which is why each call is followed by a
    // HasFatalFailure check. Status field 1 showing "ID: n" is the sign that the box shows that
    // variable.
    const auto highlight = [&](VariableId id) {
        ClickRow(list, id);
        const std::string status = "ID: " + std::to_string(id);
        ASSERT_TRUE(WaitFor([&] { return StatusField(1) == status; })) << status;
        YieldUI(50);  // the texts are laid out again once the box has its size
    };
    const auto unwrapped = [](const wxStaticText* text) {
        // Wrapping turns spaces into line breaks; putting spaces back lets the whole text be
        // compared with its source.
        wxString label = text->GetLabel();
        label.Replace("\n", " ");
        return Utf8(label);
    };
    // The larger size fits on the test's screen at 150 % too.
    const wxSize sizes[] = {view.GetSize(), view.GetSize() + wxSize(300, 200)};
    std::vector<wxRect> places;
    // A click follows a click on another row, never one on the same row, which would be a double click.
    for (const wxSize& size : sizes) {
        SCOPED_TRACE(testing::Message() << "window " << size.x << "x" << size.y);
        if (view.GetSize() != size) {
            view.SetSize(size);
            ASSERT_TRUE(WaitFor([&] { return view.GetSize() == size; }));
        }
        highlight(10);
        if (HasFatalFailure())
            return;
        // The places are taken with the short texts of variable 10, at each size, and are the
        // reference for 11 and 12.
        places = PlacesOfTheControls(view);
        EXPECT_LE(room->GetVirtualSize().y, room->GetClientSize().y);  // short texts do not scroll

        for (const VariableId id : {11, 12}) {
            SCOPED_TRACE(id);
            highlight(id);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(places, PlacesOfTheControls(view));
            // The clicked row stays in view.
            wxRect row;
            ASSERT_TRUE(list->GetItemRect(list->RowOf(id), row));
            EXPECT_TRUE(wxRect(list->GetClientSize()).Contains(row));
            // The texts are whole; their room scrolls down to the last line.
            EXPECT_EQ(Utf8(wxGetTranslation(wxString::FromUTF8(LongDescription()))), unwrapped(view.DescriptionText()));
            std::string choices;
            for (int value = 0; value < (id == 11 ? 20 : 60); ++value)
                choices += " " + std::to_string(value) + "=" + LongChoice(value);
            EXPECT_EQ(choices, unwrapped(view.ChoicesText()));
            EXPECT_GT(room->GetVirtualSize().y, room->GetClientSize().y);
            // GetBottom is the last pixel row inside the text, so adding 1 gives the height the
            // scrolled area must reach to show its last line.
            EXPECT_GE(room->GetVirtualSize().y, view.ChoicesText()->GetRect().GetBottom() + 1);
            // Shots are taken only at the first, least size.
            if (!shots.empty() && size == sizes[0])
                SaveShot(ScreenPixels(*list->GetParent()), shots + (id == 11 ? "-20-values" : "-60-values"));
        }
    }
    // After the loop, the window keeps the larger size, and the places are those recorded at that
    // size; the short texts must bring back the same layout, with no scrolling.
    highlight(10);
    EXPECT_EQ(places, PlacesOfTheControls(view));
    EXPECT_LE(room->GetVirtualSize().y, room->GetClientSize().y);
}
