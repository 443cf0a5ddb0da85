// The check behind ValidateDialogTemplate, telling also which control is at
// fault, so that the parser can name the line of that control.
#pragma once

#include "templates/DialogTemplate.h"

#include <string>

struct TemplateProblem {
    std::string text;      // empty when the template is sound
    int controlIndex = -1; // index in template order, -1 for the dialog itself
};

TemplateProblem CheckDialogTemplate(const DialogTemplate& tmpl);
