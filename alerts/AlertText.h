// The pager text of an alert, from a template over its labels and
// annotations.
//
// In a template, "{name}" stands for the annotation of that name, or when
// there is none the label; "{a|b|c}" for the first of them that is not
// empty; "{{" and "}}" for the braces themselves. A name that the alert
// does not have stands for nothing.
#pragma once

#include "AlertNotification.h"

#include <string>

struct AlertTemplates {
    // A firing alert: the annotation "pager" that a rule writes for the
    // pager, else its summary, else the alert's name and instance.
    std::string firing = "{pager|summary|alertname}";
    // A resolved alert: the same text after "OK ".
    std::string resolved = "OK {pager|summary|alertname}";
    bool pageResolved = true;
};

// The text of alert after tmpl, blanks squeezed and trimmed.
std::string ExpandAlertTemplate(const Alert& alert, const std::string& tmpl);

// The text to page for alert: the firing or the resolved template.
std::string AlertText(const Alert& alert, const AlertTemplates& templates);
