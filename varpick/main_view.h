#pragma once
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/frame.h>

#include "vardb/types.h"
#include "varpick/model_menu_ids.h"

class VarDatabase;
class wxButton;
class wxMenu;
class wxMenuBar;
class wxScrolledWindow;
class wxSizer;
class wxStaticText;

namespace varpick {

class VariableList;
struct VariableInfo;

// Window identifiers of Varpick's main window.
enum {
    ID_AVAILABLE_LIST = 1000,
    ID_SELECT = 1001,
    ID_DESELECT = 1002,
    ID_SELECTED_LIST = 1003,
    ID_MAIN_FRAME = 1004,
    ID_SHOW_HIDDEN = 1005,
    ID_APPLY_FILTER = 1006,
    ID_CLEAR_FILTER = 1007,
    ID_EXPORT = 1008,
    ID_MODEL_BASE = ModelMenuIds::ModelMenuIdBase,  // + model number: a Models menu item (see ModelMenuIds)
};

constexpr int MaxSelectedVariables = 128;

// Status bar fields: 0 is the toolkit's menu help.
constexpr int StatusIdField = 1;     // "ID: %i" of the one highlighted variable
constexpr int StatusModelField = 2;  // the current model's name

// Varpick's only window. It binds no handler: every command goes to the application object.
class MainView : public wxFrame {
public:
    // The size is in device-independent pixels.
    MainView(wxEvtHandler* notify, VarDatabase* db, bool showHiddenMenu, const wxString& title,
             const wxPoint& pos, const wxSize& size);
    ~MainView() override;

    void SetFilterActive(bool active);
    bool Quit();
    void UpdateFreeLabel();

    // The two lists.
    void SetModelLabel(const wxString& name);
    // Appends the model's item and returns its identifier; wxID_NONE, and no item, when none is left.
    int AddModelMenuItem(const wxString& name, ModelNumber model, ModelNumber currentModel);
    // The model of a Models menu item's identifier; nullopt for any other identifier.
    std::optional<ModelNumber> ModelOfMenuItem(int id) const { return modelMenuIds.ModelOf(id); }
    std::optional<int> ModelMenuItemId(ModelNumber model) const { return modelMenuIds.IdOf(model); }
    // Puts the Models menu's check mark on the model's item, when it has one.
    void CheckModelMenuItem(ModelNumber model);
    void ClearLists();
    void ClearAvailable();
    void AddAvailable(const wxString& text, VariableId id);
    void AddSelected(const wxString& text, VariableId id);
    void RemoveVariable(VariableId id);
    void UnhighlightAvailable();
    void UnhighlightSelected();
    bool IsSelected(VariableId id) const;
    std::vector<VariableId> GetSelectedIds() const;  // in list order
    int CountHighlighted() const;
    long FirstHighlighted(const VariableList* list) const;
    wxString HighlightedText() const;
    wxArrayString HighlightedTexts() const;
    VariableId HighlightedId() const;
    void SetDescription(const wxString& text);
    void MoveHighlighted(VariableList* from, VariableList* to);
    void SelectHighlighted();
    void DeselectHighlighted();

    // The Information box and status field 1.
    void ShowVariableInfo(const VariableInfo& info);

    // The widths of the status fields: field 2 as wide as the model name it shows, as far as the
    // status bar leaves room; while a menu's help text shows, field 0 has the whole bar.
    void FitStatusFields();
    // The toolkit's menu help in status field 0, given the room to be read.
    void DoGiveHelp(const wxString& text, bool show) override;
    // Fields 1 and 2 keep their texts while a menu's help hides them, and show them again after.
    void SetStatusText(const wxString& text, int field = 0) override;

    // Whether "LOG.SET" asks for the "d;" marker in its header: never by this tool.
    bool WantsDMarker() const { return false; }

    // The controls, for the application object and the tests; the toolkit owns them.
    wxStaticText* AvailableLabel() const { return availableLabel; }
    wxStaticText* SizeValue() const { return sizeValue; }
    wxStaticText* FactorValue() const { return factorValue; }
    wxStaticText* ModeValue() const { return modeValue; }
    wxStaticText* UnitValue() const { return unitValue; }
    wxStaticText* ChoicesText() const { return choicesText; }
    wxButton* SelectButton() const { return selectButton; }
    wxButton* DeselectButton() const { return deselectButton; }
    wxButton* ClearFilterButton() const { return clearFilterButton; }
    wxStaticText* SelectedLabel() const { return selectedLabel; }
    wxStaticText* DescriptionText() const { return descriptionText; }
    // The room of the description and the choices, which scrolls when they need more height.
    wxScrolledWindow* InfoTextArea() const { return infoTextArea; }
    wxButton* SaveButton() const { return saveButton; }
    wxButton* ExitButton() const { return exitButton; }
    wxMenu* ModelsMenu() const { return modelsMenu; }
    wxStaticText* FreeLabel() const { return freeLabel; }
    VariableList* AvailableList() const { return availableList; }
    VariableList* SelectedList() const { return selectedList; }

private:
    // The parts of the window, each with the controls it makes, in Tab order.
    wxSizer* BuildAvailableColumn(wxWindow* panel);
    wxSizer* BuildMoveButtons(wxWindow* panel);
    wxSizer* BuildSelectedColumn(wxWindow* panel);
    wxSizer* BuildInfoBox(wxWindow* panel);
    void LayOutInfoTextsOnResize();
    wxSizer* BuildButtonRow(wxWindow* panel);
    wxMenuBar* BuildMenuBar(bool showHiddenMenu);
    void BuildStatusBar();

    // Sets a text of the Information box, wrapped at the width it has, with the height of its lines.
    void ShowInfoText(wxStaticText* text, const wxString& label);
    // Wraps both texts to the width of their room and lets the room scroll where they need more height
    // than it has: its own height never changes.
    void LayOutInfoTexts();
    // Wraps a text at width and gives it the height of its lines (at least its least height); its height.
    int WrapInfoText(wxStaticText* text, int width);

    wxStaticText* availableLabel = nullptr;
    wxStaticText* sizeValue = nullptr;
    wxStaticText* factorValue = nullptr;
    wxStaticText* modeValue = nullptr;
    wxStaticText* unitValue = nullptr;
    wxStaticText* choicesText = nullptr;
    wxButton* selectButton = nullptr;
    wxButton* deselectButton = nullptr;
    wxButton* clearFilterButton = nullptr;
    wxStaticText* selectedLabel = nullptr;
    wxStaticText* descriptionText = nullptr;
    wxScrolledWindow* infoTextArea = nullptr;
    wxButton* saveButton = nullptr;
    wxButton* exitButton = nullptr;
    wxMenu* modelsMenu = nullptr;
    VarDatabase* db = nullptr;
    wxStaticText* freeLabel = nullptr;
    VariableList* availableList = nullptr;
    VariableList* selectedList = nullptr;
    ModelMenuIds modelMenuIds;

    bool menuHelpShown = false;  // a menu is open and field 0 shows its help
    wxString statusTexts[3];     // what fields 1 and 2 show when no menu help does

    // The texts of descriptionText and choicesText before wrapping.
    wxString descriptionLabel;
    wxString choicesLabel;
    int infoTextAreaWidth = 0;  // the width the texts were last wrapped for
};

}  // namespace varpick
