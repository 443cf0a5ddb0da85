// The text of a page from a mail: its Subject and, when asked, the first
// lines of its body, decoded from MIME encoded words, quoted-printable and
// base64, in UTF-8, ISO-2022-JP, Shift-JIS or any charset iconv knows, and
// given back in UTF-8 for the conversion that every other text takes.
#pragma once

#include <string>
#include <string_view>

struct MailText {
    std::string subject; // UTF-8, folded lines joined, blanks squeezed
    std::string body;    // UTF-8, the message's text body, line ends as LF
};

// Parses message, a whole RFC 5322 message with its headers. False when it
// holds no header at all (it is then not a mail), error saying why.
bool ParseMail(std::string_view message, MailText& mail, std::string& error);

// The text of the page: the subject, and after it the first bodyLines
// non-empty lines of the body, each joined by one blank. A mail without a
// subject gives its body's lines alone.
std::string MailPageText(const MailText& mail, int bodyLines);
