// The text of a page from a mail on standard input (--mail): the Subject,
// and with --body-lines N the first N lines of the body after it, decoded
// by the mail library (MailText.h).
#pragma once

#include <cstdio>
#include <string>

// The part of a mail that is kept: the headers and the first lines of a
// body come long before it. The rest is still read, so that the mail
// system that writes into the pipe never gets EPIPE.
inline constexpr std::size_t MAIL_INPUT_KEPT = 1024 * 1024;

// Reads stream to its end and gives the page's text (UTF-8). False when a
// read fails, the input is not a mail, or it gives no text; error says why.
bool ReadMailText(std::FILE* stream, int nBodyLines, std::string& text, std::string& error);
