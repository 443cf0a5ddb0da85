// The program's own dialog templates, compiled in from resources/templates/.
#pragma once

#include "templates/DialogTemplate.h"

#include <string>
#include <vector>

// Loads one of the program's templates (109, 110, 111, 112, 113, 115) and
// checks it. Returns false, with the reason in *error, when there is no such
// template or it fails the check.
bool LoadDialogTemplate(int id, DialogTemplate& out, std::string* error = nullptr);

// The ids of the program's templates, in ascending order.
const std::vector<int>& DialogTemplateIds();
