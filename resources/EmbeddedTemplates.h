// The texts of the program's dialog templates, compiled into the library
// from resources/templates/ by EmbedTemplates.cmake.
#pragma once

#include <span>
#include <string_view>

struct EmbeddedTemplate {
    int id;                // from the leading number of the file name
    std::string_view text; // the file's UTF-8 text
};

// Every embedded template, in ascending order of id.
std::span<const EmbeddedTemplate> EmbeddedTemplates();
