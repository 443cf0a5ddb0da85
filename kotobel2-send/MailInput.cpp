/*
 * Reads a mail in blocks, keeps no more than its first MAIL_INPUT_KEPT bytes, and passes those
 * through ParseMail and MailPageText to get the page's text.
 */
#include "MailInput.h"

#include "MailText.h"

#include <cerrno>
#include <cstring>

bool ReadMailText(std::FILE* stream, int nBodyLines, std::string& text, std::string& error)
{
    std::string message;
    char buffer[16384];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, stream);
        if (message.size() < MAIL_INPUT_KEPT)
            message.append(buffer, std::min(n, MAIL_INPUT_KEPT - message.size()));
        // A short fread means the end or an error, and only ferror tells them apart; a failed read
        // must not page half a mail.
        if (n < sizeof buffer) {
            if (std::ferror(stream)) {
                error = std::string("cannot read the mail on standard input: ") + std::strerror(errno);
                return false;
            }
            break;
        }
    }
    MailText mail;
    if (!ParseMail(message, mail, error))
        return false;
    text = MailPageText(mail, nBodyLines);
    if (text.empty()) {
        error = nBodyLines > 0 ? "the mail has neither a subject nor a line of body" : "the mail has no subject";
        return false;
    }
    return true;
}
