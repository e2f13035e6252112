#pragma once
#include <wx/listctrl.h>

// Placeholder until the virtual list lands.
class VariableList : public wxListCtrl {
public:
    using wxListCtrl::wxListCtrl;
};
