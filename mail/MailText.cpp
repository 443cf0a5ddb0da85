#include "MailText.h"

#include "Blanks.h"

#include <gmime/gmime.h>

#include <memory>
#include <mutex>

namespace {

// Headers in raw 8 bits (no encoded words) are read in the first of these
// that takes them: Japanese mail systems write Shift-JIS or EUC-JP there.
const char* const kFallbackCharsets[] = {"utf-8", "cp932", "euc-jp", "iso-8859-1", nullptr};

void InitGMime()
{
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

struct GFree {
    void operator()(char* p) const { g_free(p); }
};
using GString_ = std::unique_ptr<char, GFree>;

template <typename T>
struct GUnref {
    void operator()(T* p) const
    {
        if (p != nullptr)
            g_object_unref(p);
    }
};

bool IsUtf8(std::string_view text)
{
    return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr) == TRUE;
}

// text converted from charset to UTF-8; empty when iconv cannot.
std::string ToUtf8(std::string_view text, const char* charset)
{
    gsize written = 0;
    GString_ converted(
        g_convert(text.data(), static_cast<gssize>(text.size()), "UTF-8", charset, nullptr, &written, nullptr));
    return converted ? std::string(converted.get(), written) : std::string();
}

// A header or a body in ISO-2022-JP that no encoded word or charset
// parameter announced is still 7-bit text with escape sequences: old
// Japanese mail programs send it so.
std::string DecodeBareIso2022Jp(std::string text)
{
    if (text.find("\x1b$B") == std::string::npos && text.find("\x1b$@") == std::string::npos)
        return text;
    std::string converted = ToUtf8(text, "ISO-2022-JP");
    return converted.empty() ? text : converted;
}


// The raw bytes of a part's content after its transfer encoding.
std::string DecodedContent(GMimePart* part)
{
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (content == nullptr)
        return {};
    std::unique_ptr<GMimeStream, GUnref<GMimeStream>> sink(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(content, sink.get());
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(sink.get()));
    return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

// The text of a text part in UTF-8. GMime converts from the charset the
// part names; a part that names none, or names a wrong one, is tried as
// UTF-8, ISO-2022-JP, CP932 and EUC-JP before it is read as Latin-1.
std::string PartText(GMimeTextPart* part)
{
    const std::string raw = DecodedContent(GMIME_PART(part));
    const char* charset = g_mime_text_part_get_charset(part);
    if (charset != nullptr) {
        std::string converted = ToUtf8(raw, charset);
        if (!converted.empty() || raw.empty())
            return DecodeBareIso2022Jp(converted);
    }
    if (IsUtf8(raw))
        return DecodeBareIso2022Jp(raw);
    for (const char* guess : {"cp932", "euc-jp", "iso-8859-1"}) {
        std::string converted = ToUtf8(raw, guess);
        if (!converted.empty())
            return converted;
    }
    return {};
}

// The first text/plain part, depth first, as mail readers show it.
GMimeTextPart* FindPlainText(GMimeObject* object)
{
    if (object == nullptr)
        return nullptr;
    if (GMIME_IS_MESSAGE_PART(object))
        return FindPlainText(g_mime_message_get_mime_part(g_mime_message_part_get_message(GMIME_MESSAGE_PART(object))));
    if (GMIME_IS_MULTIPART(object)) {
        GMimeMultipart* multipart = GMIME_MULTIPART(object);
        const int count = g_mime_multipart_get_count(multipart);
        for (int i = 0; i < count; ++i) {
            if (GMimeTextPart* found = FindPlainText(g_mime_multipart_get_part(multipart, i)))
                return found;
        }
        return nullptr;
    }
    if (!GMIME_IS_TEXT_PART(object))
        return nullptr;
    GMimeContentType* type = g_mime_object_get_content_type(object);
    if (type != nullptr && !g_mime_content_type_is_type(type, "text", "plain"))
        return nullptr;
    if (g_mime_part_is_attachment(GMIME_PART(object)))
        return nullptr;
    return GMIME_TEXT_PART(object);
}

std::string WithLfEnds(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace

bool ParseMail(std::string_view message, MailText& mail, std::string& error)
{
    InitGMime();
    mail = MailText{};
    std::unique_ptr<GMimeStream, GUnref<GMimeStream>> stream(
        g_mime_stream_mem_new_with_buffer(message.data(), message.size()));
    std::unique_ptr<GMimeParser, GUnref<GMimeParser>> parser(g_mime_parser_new_with_stream(stream.get()));
    std::unique_ptr<GMimeParserOptions, decltype(&g_mime_parser_options_free)> options(g_mime_parser_options_new(),
                                                                                        &g_mime_parser_options_free);
    g_mime_parser_options_set_fallback_charsets(options.get(), const_cast<const char**>(kFallbackCharsets));
    std::unique_ptr<GMimeMessage, GUnref<GMimeMessage>> parsed(
        g_mime_parser_construct_message(parser.get(), options.get()));
    if (!parsed) {
        error = "the input is not a mail message";
        return false;
    }
    GMimeHeaderList* headers = g_mime_object_get_header_list(GMIME_OBJECT(parsed.get()));
    if (headers == nullptr || g_mime_header_list_get_count(headers) == 0) {
        error = "the input is not a mail message: it has no headers";
        return false;
    }
    if (const char* subject = g_mime_message_get_subject(parsed.get()))
        mail.subject = SqueezeBlanks(DecodeBareIso2022Jp(subject));
    if (GMimeTextPart* text = FindPlainText(g_mime_message_get_mime_part(parsed.get())))
        mail.body = WithLfEnds(PartText(text));
    return true;
}

std::string MailPageText(const MailText& mail, int bodyLines)
{
    std::string text = mail.subject;
    std::size_t start = 0;
    for (int taken = 0; taken < bodyLines && start < mail.body.size();) {
        std::size_t end = mail.body.find('\n', start);
        if (end == std::string::npos)
            end = mail.body.size();
        const std::string_view line(mail.body.data() + start, end - start);
        start = end + 1;
        // The signature starts at its delimiter line; nothing after it is
        // the message.
        if (line == "-- ")
            break;
        const std::string squeezed = SqueezeBlanks(line);
        if (squeezed.empty())
            continue;
        if (!text.empty())
            text += ' ';
        text += squeezed;
        ++taken;
    }
    return text;
}
