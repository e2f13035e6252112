#include "varpick/main_view.h"

void MainView::ShowVariableInfo(const wxString&, const wxString&, const wxString&, SizeCode, std::int32_t, int) {}
