#pragma once
#include <wx/string.h>

class VarDatabase;
class VariableList;

// Moves the highlighted variables of from to the end of to (the available list puts them in their
// sorted place), in list order, under the register budget. Into the available list every variable
// gives its registers back; into the selected list each must fit: one whose type Modbus cannot
// carry is refused at once with a message, one that does not fit is counted. Refused variables
// keep their highlight; moved ones arrive without. skipEmptyText leaves rows without text where
// they are. Returns the number of variables that did not fit.
int MoveHighlightedVariables(VariableList& from, VariableList& to, bool intoAvailable, bool skipEmptyText,
                             const VarDatabase& db);

// The one message after a move in which some variables did not fit.
void ShowNotEnoughRoomMessage();
