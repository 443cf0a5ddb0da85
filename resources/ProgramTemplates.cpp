// The program's own templates: the embedded texts of resources/templates/,
// parsed and checked each time one is loaded.

#include "ProgramTemplates.h"
#include "EmbeddedTemplates.h"

const std::vector<int>& DialogTemplateIds()
{
    static const std::vector<int> ids = [] {
        std::vector<int> list;
        for (const EmbeddedTemplate& entry : EmbeddedTemplates())
            list.push_back(entry.id);
        return list;
    }();
    return ids;
}

bool LoadDialogTemplate(int id, DialogTemplate& out, std::string* error)
{
    for (const EmbeddedTemplate& entry : EmbeddedTemplates()) {
        if (entry.id != id)
            continue;
        DialogTemplate tmpl;
        if (!ParseDialogTemplate(std::string(entry.text), tmpl, error))
            return false;
        // The file name gives the id under which the template is found; the
        // dialog line must agree, or a copied file would answer for another.
        if (tmpl.id != id) {
            if (error != nullptr)
                *error = "template file " + std::to_string(id) + " holds template " + std::to_string(tmpl.id);
            return false;
        }
        out = std::move(tmpl);
        return true;
    }
    if (error != nullptr)
        *error = "no dialog template " + std::to_string(id);
    return false;
}
