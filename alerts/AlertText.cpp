/*
 * Expands a template in one pass from left to right, resolving each braced group through
 * FirstGiven and Lookup. Inserted values are not scanned again, so braces inside a label come out
 * as they stand.
 */
#include "AlertText.h"

#include "Blanks.h"

namespace {

// The annotation called name, else the label, else nothing.
std::string Lookup(const Alert& alert, const std::string& name)
{
    // An empty annotation does not hide a label of the same name.
    if (auto it = alert.annotations.find(name); it != alert.annotations.end() && !it->second.empty())
        return it->second;
    if (auto it = alert.labels.find(name); it != alert.labels.end())
        return it->second;
    return {};
}

// The first of the names between the bars that gives a text.
std::string FirstGiven(const Alert& alert, const std::string& names)
{
    std::size_t start = 0;
    // For "a|b" start goes 0, 2, 4; 4 exceeds the size 3 and ends the loop.
    while (start <= names.size()) {
        std::size_t bar = names.find('|', start);
        if (bar == std::string::npos)
            bar = names.size();
        std::string value = Lookup(alert, names.substr(start, bar - start));
        if (!value.empty())
            return value;
        start = bar + 1;
    }
    return {};
}


} // namespace

std::string ExpandAlertTemplate(const Alert& alert, const std::string& tmpl)
{
    std::string out;
    for (std::size_t i = 0; i < tmpl.size(); ++i) {
        const char c = tmpl[i];
        // Doubled braces are tested before groups, so "{{a}}" gives "{a}" and no lookup.
        if ((c == '{' || c == '}') && i + 1 < tmpl.size() && tmpl[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = tmpl.find('}', i + 1);
            // Without a closing brace the opening one is copied as plain text.
            if (close != std::string::npos) {
                out += FirstGiven(alert, tmpl.substr(i + 1, close - i - 1));
                // The loop's own increment then steps past the closing brace.
                i = close;
                continue;
            }
        }
        out += c;
    }
    return SqueezeBlanks(out);
}

std::string AlertText(const Alert& alert, const AlertTemplates& templates)
{
    return ExpandAlertTemplate(alert, alert.resolved ? templates.resolved : templates.firing);
}
