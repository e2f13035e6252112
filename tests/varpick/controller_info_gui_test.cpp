// The Information box, status field 1 and the move commands that refresh them.
#include <functional>

#include <wx/stattext.h>

#include "tests/varpick/controller_gui_rows.h"
#include "tests/varpick/varpick_gui_fixture.h"
#include "varpick/variable_info.h"
#include "varpick/variable_list.h"

namespace {

// The six texts of the Information box.
struct InfoTexts {
    std::string size, factor, mode, unit, description, choices;
    bool operator==(const InfoTexts& o) const
    {
        return size == o.size && factor == o.factor && mode == o.mode && unit == o.unit &&
               description == o.description && choices == o.choices;
    }
};

std::ostream& operator<<(std::ostream& out, const InfoTexts& t)
{
    return out << "{" << t.size << "|" << t.factor << "|" << t.mode << "|" << t.unit << "|" << t.description << "|"
               << t.choices << "}";
}

InfoTexts Shown(const varpick::MainView& view)
{
    return {Utf8(view.SizeValue()->GetLabel()),       Utf8(view.FactorValue()->GetLabel()),
            Utf8(view.ModeValue()->GetLabel()),       Utf8(view.UnitValue()->GetLabel()),
            Utf8(view.DescriptionText()->GetLabel()), Utf8(view.ChoicesText()->GetLabel())};
}

const InfoTexts kNothing{"n/a", "n/a", "n/a", "n/a", "- No variable selected -", ""};
const InfoTexts kSeveral{"n/a", "n/a", "n/a", "n/a", "- More than one variable selected -", ""};

}  // namespace

TEST_F(VarpickApp, InformationBoxShowsTheOneHighlightedVariable)
{
    ASSERT_TRUE(Start(kControllerRows));
    const struct {
        VariableId id;
        InfoTexts shown;
    } cases[] = {
        {100, {"s16", "10", "R", "°C", "Outdoor temperature", ""}},
        {101, {"s32", "1", "R/W", "DM", "Degree minutes info", ""}},  // divisor stored as 0
        {102, {"u8", "1", "R/W", "n/a", "Operating mode", " 0=Aus 1=Kühlen 2=Heizen"}},  // empty unit, UTF-8 choices
        {103, {"s8", "1", "R", "K", "", ""}},                          // the empty part of the info text
        {105, {"u32", "1000", "R", "n/a", " ", ""}},                   // no info text, no unit
        {106, {"n/a", "n/a", "R", "x", "Odd", ""}},                    // size 3, no divisor
    };
    for (const auto& c : cases) {
        Highlight(View().AvailableList(), {c.id});
        EXPECT_EQ(c.shown, Shown(View())) << c.id;
        EXPECT_EQ("ID: " + std::to_string(c.id), StatusField(1));
    }
}

TEST_F(VarpickApp, InformationBoxShowsNoticesForNoneAndSeveral)
{
    ASSERT_TRUE(Start(kControllerRows));
    Highlight(View().AvailableList(), {100});
    ASSERT_EQ("ID: 100", StatusField(1));

    Highlight(View().AvailableList(), {100, 101});
    EXPECT_EQ(kSeveral, Shown(View()));
    EXPECT_EQ("", StatusField(1));

    // "->" with both highlighted moves them; afterwards nothing is highlighted.
    SendCommand(wxEVT_BUTTON, varpick::ID_SELECT);
    EXPECT_EQ((std::vector<VariableId>{100, 101}), SortedIds(View().SelectedList()));
    EXPECT_EQ(kNothing, Shown(View()));
    EXPECT_EQ("Free: 17/20", Utf8(View().FreeLabel()->GetLabel()));

    // "->" with nothing highlighted moves nothing and shows the same notice.
    Highlight(View().AvailableList(), {105});
    Highlight(View().AvailableList(), {});
    SendCommand(wxEVT_BUTTON, varpick::ID_SELECT);
    EXPECT_EQ(kNothing, Shown(View()));
    EXPECT_EQ("", StatusField(1));
    EXPECT_EQ(2, View().SelectedList()->RowCount());
}

TEST_F(VarpickApp, HighlightInOneListClearsTheOther)
{
    ASSERT_TRUE(Start(kControllerRows));
    Highlight(View().AvailableList(), {100, 101});
    SendCommand(wxEVT_BUTTON, varpick::ID_SELECT);

    Highlight(View().SelectedList(), {101});
    EXPECT_EQ("ID: 101", StatusField(1));
    Highlight(View().AvailableList(), {105});
    EXPECT_EQ(-1, View().SelectedList()->NextHighlighted(-1));
    EXPECT_EQ("ID: 105", StatusField(1));
    EXPECT_EQ("u32", Shown(View()).size);

    Highlight(View().SelectedList(), {100});
    EXPECT_EQ(-1, View().AvailableList()->NextHighlighted(-1));
    EXPECT_EQ("ID: 100", StatusField(1));
    EXPECT_EQ("Outdoor temperature", Shown(View()).description);
}

TEST_F(VarpickApp, ActivationAndButtonsMoveTheHighlightedVariables)
{
    ASSERT_TRUE(Start(kControllerRows));
    Highlight(View().AvailableList(), {102});
    Activate(View().AvailableList(), 102);
    EXPECT_EQ((std::vector<VariableId>{102}), Ids(View().SelectedList()));
    EXPECT_FALSE(View().AvailableList()->Contains(102));
    EXPECT_EQ(kNothing, Shown(View()));

    Highlight(View().AvailableList(), {100});
    SendCommand(wxEVT_BUTTON, varpick::ID_SELECT);
    EXPECT_EQ((std::vector<VariableId>{102, 100}), Ids(View().SelectedList()));

    Highlight(View().SelectedList(), {102});
    Activate(View().SelectedList(), 102);
    EXPECT_EQ((std::vector<VariableId>{100}), Ids(View().SelectedList()));
    EXPECT_TRUE(View().AvailableList()->Contains(102));

    Highlight(View().SelectedList(), {100});
    SendCommand(wxEVT_BUTTON, varpick::ID_DESELECT);
    EXPECT_EQ(0, View().SelectedList()->RowCount());
    EXPECT_EQ("Free: 20/20", Utf8(View().FreeLabel()->GetLabel()));
    EXPECT_EQ(kNothing, Shown(View()));
}

// The box shows the texts it is given: fixed texts through the catalog, an empty unit as "n/a", and
// each choice by its own encoding.
TEST_F(VarpickApp, ShowVariableInfoShowsItsTexts)
{
    ASSERT_TRUE(Start(kControllerRows));
    View().ShowVariableInfo({"ID: 7", "d", "", {" 0=a", " 1=K\xFChl", " 2=K\xC3\xBChl"}, "u16", "-5", "R/W"});
    EXPECT_EQ((InfoTexts{"u16", "-5", "R/W", "n/a", "d", " 0=a 1=K\xC3\xBChl 2=K\xC3\xBChl"}), Shown(View()));
    EXPECT_EQ("ID: 7", StatusField(1));
    View().ShowVariableInfo({"", "- No variable selected -", "K", {}, "n/a", "n/a", "n/a"});
    EXPECT_EQ((InfoTexts{"n/a", "n/a", "n/a", "K", "- No variable selected -", ""}), Shown(View()));
    EXPECT_EQ("", StatusField(1));
}

// The database layer's byte filter can leave a byte that Windows-1252 assigns no character, such as
// 0x81 from the UTF-8 "Á" (C3 81). The rest of the text still shows, and the variable still moves.
TEST_F(VarpickApp, TextWithAnUnassignedWindows1252ByteIsShownWhole)
{
    ASSERT_TRUE(Start("INSERT INTO models VALUES (1, 'M');"
                      "INSERT INTO vars VALUES (10, 'T', '\xC3\x81ramlás', 'Info \xC3\x90', '', "
                      "'\xC3\x8D', 1, 1, 0, 1, 0, 1, 0, 0, 1);"
                      "INSERT INTO linkTable VALUES (10, 1);"));
    const std::string title = "\xC2\x81" "raml\xC2\xA1s";  // U+0081 and the A1 left of "á"
    EXPECT_EQ(std::vector<std::string>{title}, Texts(View().AvailableList()));

    Highlight(View().AvailableList(), {10});
    EXPECT_EQ("Info \xC2\x90", Shown(View()).description);
    EXPECT_EQ("\xC2\x8D", Shown(View()).unit);

    SendCommand(wxEVT_BUTTON, varpick::ID_SELECT);
    EXPECT_EQ(std::vector<std::string>{title}, Texts(View().SelectedList()));
    EXPECT_EQ("Free: 19/20", Utf8(View().FreeLabel()->GetLabel()));
}

namespace {

using IdList = std::vector<VariableId>;

// A step of real input and the highlights it leaves in the two lists.
struct InputStep {
    const char* what;
    std::function<void()> input;
    IdList available;
    IdList selected;
};

}  // namespace

// The box and status field 1 follow every change of the highlight that the mouse and the keyboard
// make, ranges included, and a change in one list removes every highlight in the other.
TEST_F(VarpickApp, InformationBoxFollowsTheHighlightOfRealInput)
{
    ASSERT_TRUE(Start(kControllerRows));
    varpick::VariableList* available = View().AvailableList();
    varpick::VariableList* selected = View().SelectedList();
    Highlight(available, {102, 109});
    SendCommand(wxEVT_BUTTON, varpick::ID_SELECT);
    ASSERT_EQ((IdList{103, 101, 105, 106, 100, 108}), Ids(available));
    ASSERT_EQ((IdList{102, 109}), Ids(selected));
    ShowForInput();

    // Each step's click lands on another row than the one before, so that no two make a double click.
    const InputStep steps[] = {
        {"click", [&] { ClickRow(available, 101); }, {101}, {}},
        {"Shift+click", [&] { ClickRow(available, 106, wxMOD_SHIFT); }, {101, 105, 106}, {}},
        {"click inside the range", [&] { ClickRow(available, 105); }, {105}, {}},
        {"Shift+Down", [&] { PressKey(WXK_DOWN, wxMOD_SHIFT); }, {105, 106}, {}},
        {"Ctrl+click adds", [&] { ClickRow(available, 100, wxMOD_CONTROL); }, {105, 106, 100}, {}},
        {"Ctrl+click removes", [&] { ClickRow(available, 105, wxMOD_CONTROL); }, {106, 100}, {}},
        {"Ctrl+click leaves one", [&] { ClickRow(available, 106, wxMOD_CONTROL); }, {100}, {}},
        {"Ctrl+click leaves none", [&] { ClickRow(available, 100, wxMOD_CONTROL); }, {}, {}},
        {"click again", [&] { ClickRow(available, 106); }, {106}, {}},
        {"click in the other list", [&] { ClickRow(selected, 102); }, {}, {102}},
        {"Shift+click there", [&] { ClickRow(selected, 109, wxMOD_SHIFT); }, {}, {102, 109}},
        {"Shift+click back", [&] { ClickRow(available, 108, wxMOD_SHIFT); }, {106, 100, 108}, {}},
        {"Ctrl+click in the other list", [&] { ClickRow(selected, 109, wxMOD_CONTROL); }, {}, {109}},
    };
    for (const InputStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.input();
        const auto expectedInfo = [&] {
            const IdList both = step.available.empty() ? step.selected : step.available;
            if (both.size() == 1)
                return std::make_pair("ID: " + std::to_string(both[0]), Utf8(wxString::FromUTF8(
                                                                             App().Database()->Info(both[0]).value_or(" "))));
            return std::make_pair(std::string(), std::string(both.empty() ? "- No variable selected -"
                                                                          : "- More than one variable selected -"));
        }();
        const bool followed = WaitFor([&] {
            return available->HighlightedIds() == step.available && selected->HighlightedIds() == step.selected &&
                   StatusField(1) == expectedInfo.first && Shown(View()).description == expectedInfo.second;
        });
        EXPECT_TRUE(followed);
        EXPECT_EQ(step.available, available->HighlightedIds());
        EXPECT_EQ(step.selected, selected->HighlightedIds());
        EXPECT_EQ(expectedInfo.first, StatusField(1));
        EXPECT_EQ(expectedInfo.second, Shown(View()).description);
        if (!followed)
            break;
    }
}

// A row takes a click anywhere across the list, not only on its text.
TEST_F(VarpickApp, RowIsClickableAcrossTheListsWidth)
{
    ASSERT_TRUE(Start(kControllerRows));
    ShowForInput();
    varpick::VariableList* available = View().AvailableList();
    wxWindow* rows = available->GetMainWindowOfCompositeControl();
    const wxPoint text = RowPoint(available, 105);
    const wxPoint farRight(rows->GetScreenRect().GetRight() - 5, text.y);
    ASSERT_GT(farRight.x - text.x, available->GetTextExtent("Energy").x + 40);
    sim.MouseMove(farRight);
    sim.MouseClick();
    EXPECT_TRUE(WaitFor([&] { return StatusField(1) == "ID: 105"; }));
    EXPECT_EQ(IdList{105}, available->HighlightedIds());
}
