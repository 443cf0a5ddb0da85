// Mails as mail systems deliver them, in each encoding a Japanese or an
// alerting system writes, and the page text taken from them.
#include "MailText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row pairs a raw message with a body line count and the UTF-8 text that must come out. One
// parameterised test passes the message through ParseMail and the result through MailPageText, so
// a slip in header parsing, decoding or body selection ends up as a wrong final string. Most rows
// start from the same two headers and add only what their case needs. A separate test covers input
// that ParseMail must refuse.
struct MailCase {
    const char* name;
    std::string message;
    // An upper limit: 0 leaves the body out, as in AsciiSubject. Blank lines do not use it up,
    // since QuotedPrintableUtf8Body asks for 2 and gets the text on both sides of an empty line.
    int bodyLines;
    std::string text; // UTF-8
};

// Stops before the blank line that ends the headers, so a row can go on with its own. It must stay
// above kCases, whose rows are built from it in order of definition at start-up.
const std::string kPlain = "From: nagios@example.org\r\nTo: pager@example.org\r\n";

class MailTextCases : public ::testing::TestWithParam<MailCase> {};

TEST_P(MailTextCases, GivesTheTextAPersonReads)
{
    const MailCase& c = GetParam();
    MailText mail;
    std::string error;
    ASSERT_TRUE(ParseMail(c.message, mail, error)) << error;
    EXPECT_EQ(MailPageText(mail, c.bodyLines), c.text);
}

// White space is reduced to single spaces: the line break, tab and double space of FoldedSubject
// give "web01 DOWN now". Half-width katakana stay half-width. Raw 8-bit text that names no charset
// is expected to be read as Shift_JIS.
const MailCase kCases[] = {
    {"AsciiSubject", kPlain + "Subject: web01 DOWN\r\n\r\nbody\r\n", 0, "web01 DOWN"},
    {"FoldedSubject", kPlain + "Subject: web01\r\n\tDOWN  now\r\n\r\n", 0, "web01 DOWN now"},
    {"Utf8EncodedWord", kPlain + "Subject: =?utf-8?b?44K144O844OQIOODgOOCpuODsw==?=\r\n\r\n", 0, "サーバ ダウン"},
    {"Iso2022JpEncodedWord", kPlain + "Subject: =?iso-2022-jp?b?GyRCJTUhPCVQGyhCIBskQiVAJSYlcxsoQg==?=\r\n\r\n", 0,
     "サーバ ダウン"},
    {"ShiftJisQuotedWord", kPlain + "Subject: =?Shift_JIS?Q?=C3=BD=C4?= 1\r\n\r\n", 0, "ﾃｽﾄ 1"},
    {"ShiftJisBase64Word", kPlain + "Subject: =?Shift_JIS?B?u7DK3iDA3rPd?=\r\n\r\n", 0, "ｻｰﾊﾞ ﾀﾞｳﾝ"},
    {"BareIso2022JpSubject", kPlain + "Subject: \x1b$B%5!<%P\x1b(B \x1b$B%@%&%s\x1b(B\r\n\r\n", 0, "サーバ ダウン"},
    {"Bare8BitShiftJisSubject", kPlain + "Subject: \xbb\xb0\xca\xde\r\n\r\n", 0, "ｻｰﾊﾞ"},
    {"QuotedPrintableUtf8Body",
     kPlain + "Subject: disk\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n"
              "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
              "=E3=83=87=E3=82=A3=E3=82=B9=E3=82=AF 95%\r\n\r\n=E3=81=AE=E3=81=93=E3=82=8A =E3=82=8F=E3=81=9A=E3=81=8B\r\n",
     2, "disk ディスク 95% のこり わずか"},
    {"Base64Iso2022JpBody",
     kPlain + "Subject: web01\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=ISO-2022-JP\r\n"
              "Content-Transfer-Encoding: base64\r\n\r\nd2ViMDEgGyRCJUAlJiVzGyhCDQobJEIkNyRGJCQkXiQ5GyhCDQo=\r\n",
     1, "web01 web01 ダウン"},
    {"EightBitShiftJisBody",
     kPlain + "Subject: x\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=Shift_JIS\r\n"
              "Content-Transfer-Encoding: 8bit\r\n\r\n\xc3\xde\xa8\xbd\xb8 \xcc\xd9\r\n",
     1, "x ﾃﾞｨｽｸ ﾌﾙ"},
    {"BodyWithoutCharsetInShiftJis", kPlain + "Subject: x\r\n\r\n\xc3\xde\xa8\xbd\xb8\r\n", 1, "x ﾃﾞｨｽｸ"},
    {"NoSubjectTakesTheBody", kPlain + "\r\nweb01 DOWN\r\n", 1, "web01 DOWN"},
    {"BodyLinesStopAtTheSignature", kPlain + "Subject: a\r\n\r\nb\r\n-- \r\nsignature\r\n", 5, "a b"},
    {"HtmlAlternativeGivesThePlainPart",
     kPlain + "Subject: a\r\nMIME-Version: 1.0\r\nContent-Type: multipart/alternative; boundary=XX\r\n\r\n"
              "--XX\r\nContent-Type: text/html\r\n\r\n<p>html</p>\r\n"
              "--XX\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\nplain\r\n--XX--\r\n",
     1, "a plain"},
    {"AttachedTextIsNotTheBody",
     kPlain + "Subject: a\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=XX\r\n\r\n"
              "--XX\r\nContent-Type: text/plain\r\nContent-Disposition: attachment; filename=log.txt\r\n\r\nlog\r\n"
              "--XX--\r\n",
     1, "a"},
    {"UnixLineEnds", "From: a@b\nSubject: web01 DOWN\n\nline one\nline two\n", 1, "web01 DOWN line one"},
};

// The row names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Mails, MailTextCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MailText, RefusesWhatIsNoMail)
{
    // The second input opens with the blank line that ends the headers, so it has a body but no
    // header at all.
    for (const char* input : {"", "\r\n\r\njust a body\r\n"}) {
        MailText mail;
        std::string error;
        EXPECT_FALSE(ParseMail(input, mail, error)) << input;
        EXPECT_NE(error.find("not a mail"), std::string::npos) << error;
    }
}

} // namespace
