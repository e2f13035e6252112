#include "varpick/controller.h"

#include "varpick/main_view.h"

Controller::Controller() = default;
Controller::~Controller() = default;
bool Controller::OnInit() { return false; }
int Controller::OnExit() { return 0; }
void Controller::OnQuit(wxCommandEvent&) {}
void Controller::OnAbout(wxCommandEvent&) {}
void Controller::OnRegistersChanged(wxCommandEvent&) {}

bool FileExists(const std::string&) { return false; }
