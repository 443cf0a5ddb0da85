// Bytes shown unambiguously on one line of text: printable ASCII stands as
// it is, the backslash and the double quote are escaped, and every other
// byte is \r, \n, \t or \xHH.
#pragma once

#include <string>

std::string EscapeBytes(const std::string& bytes);
