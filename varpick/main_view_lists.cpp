#include "varpick/main_view.h"

#include "varpick/variable_list.h"

void MainView::SetModelLabel(const wxString&) {}
void MainView::AddModelMenuItem(const wxString&, ModelNumber, ModelNumber) {}
void MainView::ClearLists() {}
void MainView::ClearAvailable() {}
void MainView::AddAvailable(const wxString&, VariableId) {}
void MainView::AddSelected(const wxString&, VariableId) {}
void MainView::RemoveVariable(VariableId) {}
void MainView::UnhighlightAvailable() {}
void MainView::UnhighlightSelected() {}
bool MainView::IsSelected(VariableId) const { return false; }
std::vector<VariableId> MainView::GetSelectedIds() const { return {}; }
int MainView::CountHighlighted() const { return 0; }
long MainView::FirstHighlighted(const VariableList*) const { return -1; }
wxString MainView::HighlightedText() const { return {}; }
wxArrayString MainView::HighlightedTexts() const { return {}; }
VariableId MainView::HighlightedId() const { return -1; }
void MainView::SetDescription(const wxString&) {}
void MainView::MoveHighlighted(VariableList*, VariableList*) {}
void MainView::SelectHighlighted() {}
void MainView::DeselectHighlighted() {}
