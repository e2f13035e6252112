#pragma once

namespace starter {

// Window ids that Controller::OnButton dispatches on.
enum {
    ID_UPDATE_DATABASE = 1000,  // "Update Database" button of the main window
    ID_PROXY_SETTINGS = 1001,   // "Proxy Settings" button of the main window
    ID_FIRST_TOOL = 1002,       // 1002 + n starts tool n of the tool list
    ID_LOGON_TYPE = 1010,       // the proxy dialog's logon type choice
};

}  // namespace starter
