#include "varpick/main_view.h"

#include "varpick/variable_list.h"

MainView::MainView(wxEvtHandler*, VarDatabase* database, bool, const wxString& title, const wxPoint& pos,
                   const wxSize& size)
    : wxFrame(nullptr, ID_MAIN_FRAME, title, pos, size), db(database)
{
}

MainView::~MainView() = default;
void MainView::SetFilterActive(bool) {}
bool MainView::Quit() { return Close(true); }
void MainView::UpdateFreeLabel() {}
