// The text form of a dialog template: one record a line, fields separated by
// blanks, texts quoted (see ParseDialogTemplate in DialogTemplate.h).

#include "templates/DialogTemplateCheck.h"
#include "Sjis.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// Pairs a name as written in a template with the bits it adds. Some values are zero, such as
// BS_PUSHBUTTON, ES_LEFT and SS_LEFT: naming them leaves the style unchanged but lets the text
// state the type.
struct StyleName {
    std::string_view name;
    DWORD value;
};

// Every style name that a template may use. WS_GROUP and WS_MINIMIZEBOX (and
// WS_TABSTOP and WS_MAXIMIZEBOX) share a bit; the name says which is meant.
constexpr std::array kStyleNames = {
    StyleName{"WS_POPUP", WS_POPUP},
    StyleName{"WS_CHILD", WS_CHILD},
    StyleName{"WS_VISIBLE", WS_VISIBLE},
    StyleName{"WS_DISABLED", WS_DISABLED},
    StyleName{"WS_CAPTION", WS_CAPTION},
    StyleName{"WS_BORDER", WS_BORDER},
    StyleName{"WS_VSCROLL", WS_VSCROLL},
    StyleName{"WS_HSCROLL", WS_HSCROLL},
    StyleName{"WS_SYSMENU", WS_SYSMENU},
    StyleName{"WS_GROUP", WS_GROUP},
    StyleName{"WS_TABSTOP", WS_TABSTOP},
    StyleName{"WS_MINIMIZEBOX", WS_MINIMIZEBOX},
    StyleName{"WS_MAXIMIZEBOX", WS_MAXIMIZEBOX},
    StyleName{"DS_MODALFRAME", DS_MODALFRAME},
    StyleName{"DS_SETFONT", DS_SETFONT},
    StyleName{"BS_PUSHBUTTON", BS_PUSHBUTTON},
    StyleName{"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
    StyleName{"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
    StyleName{"BS_GROUPBOX", BS_GROUPBOX},
    StyleName{"ES_LEFT", ES_LEFT},
    StyleName{"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
    StyleName{"ES_READONLY", ES_READONLY},
    StyleName{"SS_LEFT", SS_LEFT},
    StyleName{"SS_ICON", SS_ICON},
    StyleName{"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
    StyleName{"CBS_SORT", CBS_SORT},
    StyleName{"LBS_NOTIFY", LBS_NOTIFY},
    StyleName{"LBS_SORT", LBS_SORT},
    StyleName{"LBS_NOINTEGRALHEIGHT", LBS_NOINTEGRALHEIGHT},
    StyleName{"LBS_DISABLENOSCROLL", LBS_DISABLENOSCROLL},
    StyleName{"SBS_VERT", SBS_VERT},
};

struct KindName {
    std::string_view name;
    ControlKind kind;
};

// The parser accepts a kind only if it has an entry here, so a new ControlKind value needs one
// too. Names are compared exactly, case included.
constexpr std::array kKindNames = {
    KindName{"PushButton", ControlKind::PushButton},
    KindName{"AutoRadioButton", ControlKind::AutoRadioButton},
    KindName{"GroupBox", ControlKind::GroupBox},
    KindName{"StaticText", ControlKind::StaticText},
    KindName{"Icon", ControlKind::Icon},
    KindName{"Edit", ControlKind::Edit},
    KindName{"ComboBox", ControlKind::ComboBox},
    KindName{"ListBox", ControlKind::ListBox},
    KindName{"ScrollBar", ControlKind::ScrollBar},
};

// One field of a line. A quoted field keeps its unescaped text, so that an
// empty text "" can be told from a missing field.
struct Field {
    std::string text;
    bool quoted;
};

// A carriage return is not a blank. ParseDialogTemplate strips one from the end of a line;
// anywhere else it would become part of a field.
bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

// Splits a line into fields. Fails on an unterminated quote, an unknown
// escape, or a quote that is not followed by a blank.
bool SplitFields(std::string_view line, std::vector<Field>& fields, std::string& problem)
{
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        // The only successful exit. It is reached between fields, so trailing blanks are harmless
        // and a blank line yields no fields.
        if (i == line.size())
            return true;
        // The first character alone decides how the field is read, and the flag stays with it so
        // that readers can tell the text "12" from the number 12.
        Field field{std::string(), line[i] == '"'};
        if (!field.quoted) {
            while (i < line.size() && !IsBlank(line[i])) {
                if (line[i] == '"') {
                    problem = "quote inside an unquoted field";
                    return false;
                }
                field.text += line[i++];
            }
            fields.push_back(std::move(field));
            continue;
        }
        ++i;
        bool closed = false;
        while (i < line.size()) {
            const char ch = line[i++];
            if (ch == '"') {
                closed = true;
                break;
            }
            if (ch == '\\') {
                // The end of the line is tested first, because a backslash may be its last
                // character and line[i] would then be out of range. With a valid escape the next
                // character is taken literally: "a\"b" gives a"b, and its inner quote does not
                // close the text.
                if (i == line.size() || (line[i] != '"' && line[i] != '\\')) {
                    problem = "unknown escape in a quoted text (only \\\" and \\\\)";
                    return false;
                }
                field.text += line[i++];
                continue;
            }
            field.text += ch;
        }
        if (!closed) {
            problem = "text without its closing quote";
            return false;
        }
        // Without this test "a""b" would pass as two fields, hiding a forgotten blank or an
        // unescaped quote inside a text.
        if (i < line.size() && !IsBlank(line[i])) {
            problem = "closing quote not followed by a blank";
            return false;
        }
        fields.push_back(std::move(field));
    }
}

// Reads the fields of one line in order, remembering the first problem.
class FieldReader {
public:
    // Keeps a reference to the fields, and Next hands out pointers into them, so the vector must
    // outlive the reader and stay unchanged while it is in use.
    explicit FieldReader(const std::vector<Field>& fields) : m_fields(fields) {}

    bool Number(const char* what, int& value)
    {
        const Field* field = Next(what);
        if (field == nullptr)
            return false;
        const std::string& s = field->text;
        // The parse must consume the whole field: "12x" stops early and fails, as does "+5", since
        // from_chars takes a minus sign but no plus. A number that fits an int but fails the range
        // test has already been stored in value, so callers must not use value after a false
        // return.
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        // Dialog units and ids are 16-bit in a template; larger numbers are
        // typos.
        if (field->quoted || s.empty() || ec != std::errc() || end != s.data() + s.size() ||
            value < -32768 || value > 65535)
            return Fail(std::string(what) + " is not a number: \"" + s + "\"");
        return true;
    }

    bool Text(const char* what, std::string& sjis)
    {
        const Field* field = Next(what);
        if (field == nullptr)
            return false;
        if (!field->quoted)
            return Fail(std::string(what) + " must be quoted");
        // The conversion happens while reading, so the template holds Shift-JIS only. The error
        // quotes the UTF-8 field as it was written, and sjis is left alone on failure.
        std::optional<std::string> converted = Utf8ToSjis(field->text);
        if (!converted)
            return Fail(std::string(what) + " cannot be written in Shift-JIS: \"" + field->text + "\"");
        sjis = std::move(*converted);
        return true;
    }

    bool Kind(ControlKind& kind)
    {
        const Field* field = Next("kind");
        if (field == nullptr)
            return false;
        for (const KindName& entry : kKindNames) {
            // A quoted kind matches no entry and so ends in the same error as an unknown name.
            if (!field->quoted && entry.name == field->text) {
                kind = entry.kind;
                return true;
            }
        }
        return Fail("unknown control kind \"" + field->text + "\"");
    }

    bool Style(DWORD& style)
    {
        const Field* field = Next("style");
        if (field == nullptr)
            return false;
        if (field->quoted)
            return Fail("style must not be quoted");
        // Names are combined with OR from zero: WS_CHILD|WS_VISIBLE gives 0x40000000 + 0x10000000
        // = 0x50000000. The last name has no bar after it, so substr takes the rest. A doubled or
        // trailing bar produces an empty name, which AddStyle rejects. After a failure style may
        // hold the names read so far.
        style = 0;
        std::string_view rest = field->text;
        while (true) {
            const std::size_t bar = rest.find('|');
            const std::string_view name = rest.substr(0, bar);
            if (!AddStyle(name, style))
                return false;
            if (bar == std::string_view::npos)
                return true;
            rest.remove_prefix(bar + 1);
        }
    }

    // True when every field has been read; otherwise names the surplus.
    bool AtEnd()
    {
        if (m_next == m_fields.size())
            return true;
        return Fail("unexpected field \"" + m_fields[m_next].text + "\" at the end of the line");
    }

    const std::string& Problem() const { return m_problem; }

private:
    // Hands out the fields strictly in order, one per call. At the end it records what was missing
    // and returns null, so callers return false without reporting again.
    const Field* Next(const char* what)
    {
        if (m_next == m_fields.size()) {
            Fail(std::string("missing ") + what);
            return nullptr;
        }
        return &m_fields[m_next++];
    }

    bool AddStyle(std::string_view name, DWORD& style)
    {
        // Nothing here checks that a name suits the dialog or the control. Names that share a bit
        // give the same result: WS_GROUP and WS_MINIMIZEBOX both set 0x00020000.
        for (const StyleName& entry : kStyleNames) {
            if (entry.name == name) {
                style |= entry.value;
                return true;
            }
        }
        return Fail("unknown style name \"" + std::string(name) + "\"");
    }

    // Returns false in every case, so a failing method can report and return in one statement.
    // Keeping the first problem means a later one cannot replace the cause.
    bool Fail(std::string problem)
    {
        if (m_problem.empty())
            m_problem = std::move(problem);
        return false;
    }

    const std::vector<Field>& m_fields;
    std::size_t m_next = 1; // field 0 is the record's keyword
    std::string m_problem;
};

bool ReadDialogLine(FieldReader& reader, DialogTemplate& tmpl)
{
    // The order of these calls is the order of the fields on the line, because each call advances
    // the reader. The && chain stops at the first failure, and AtEnd comes last so that surplus
    // fields are refused.
    return reader.Number("dialog id", tmpl.id) && reader.Text("caption", tmpl.caption) &&
           reader.Number("x", tmpl.x) && reader.Number("y", tmpl.y) && reader.Number("width", tmpl.cx) &&
           reader.Number("height", tmpl.cy) && reader.Style(tmpl.style) && reader.AtEnd();
}

bool ReadFontLine(FieldReader& reader, DialogTemplate& tmpl)
{
    return reader.Number("point size", tmpl.pointSize) && reader.Text("font name", tmpl.fontName) &&
           reader.AtEnd();
}

bool ReadControlLine(FieldReader& reader, ControlTemplate& control)
{
    // A line that stops early leaves the remaining members at the zeros the caller gave them.
    return reader.Number("control id", control.id) && reader.Kind(control.kind) &&
           reader.Text("text", control.text) && reader.Number("x", control.x) && reader.Number("y", control.y) &&
           reader.Number("width", control.cx) && reader.Number("height", control.cy) &&
           reader.Style(control.style) && reader.AtEnd();
}

// Reads one record line into tmpl; the order rules of the records are kept
// by the flags.
bool ReadRecord(const std::vector<Field>& fields, DialogTemplate& tmpl, bool& haveDialog, bool& haveFont,
                std::string& problem)
{
    // The line must have at least one field. ParseDialogTemplate ensures this by skipping lines
    // that are empty or hold only blanks.
    const Field& keyword = fields.front();
    FieldReader reader(fields);
    bool ok = false;
    if (keyword.quoted) {
        problem = "a line must begin with dialog, font or control";
        return false;
    }
    if (keyword.text == "dialog") {
        if (haveDialog) {
            problem = "second dialog line";
            return false;
        }
        // Set before the line is read; this is harmless because a failed line ends the whole
        // parse.
        haveDialog = true;
        ok = ReadDialogLine(reader, tmpl);
    } else if (keyword.text == "font" || keyword.text == "control") {
        if (!haveDialog) {
            problem = keyword.text + " line before the dialog line";
            return false;
        }
        if (keyword.text == "font") {
            if (haveFont) {
                problem = "second font line";
                return false;
            }
            haveFont = true;
            ok = ReadFontLine(reader, tmpl);
        } else {
            ControlTemplate control{};
            ok = ReadControlLine(reader, control);
            // Appended even when the line failed. The caller then drops the whole template, so the
            // half-read control goes no further.
            tmpl.controls.push_back(std::move(control));
        }
    } else {
        problem = "unknown record \"" + keyword.text + "\" (dialog, font or control)";
        return false;
    }
    if (!ok)
        problem = reader.Problem();
    return ok;
}

void SetError(std::string* error, std::string text)
{
    if (error != nullptr)
        *error = std::move(text);
}

} // namespace

bool ParseDialogTemplate(const std::string& text, DialogTemplate& out, std::string* error)
{
    // Everything is gathered in a local template and moved to out only after the last check, which
    // is what keeps out untouched on failure.
    DialogTemplate tmpl{};
    bool haveDialog = false;
    bool haveFont = false;
    int dialogLine = 0;
    // Runs parallel to tmpl.controls: entry i belongs to control i, so the index from the check
    // can be used here directly.
    std::vector<int> controlLines; // the line of each control, for the check's report
    std::string_view rest = text;
    int lineNumber = 0;
    while (!rest.empty()) {
        const std::size_t newline = rest.find('\n');
        std::string_view line = rest.substr(0, newline);
        // A last line without a newline takes all that is left, which ends the loop.
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        // Counted before comments and empty lines are skipped, so that reports match the text as
        // an editor shows it.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::size_t first = line.find_first_not_of(" \t");
        // Only a leading '#' makes a comment; later in a line it is ordinary field text.
        if (first == std::string_view::npos || line[first] == '#')
            continue;

        std::vector<Field> fields;
        std::string problem;
        if (!SplitFields(line, fields, problem) ||
            !ReadRecord(fields, tmpl, haveDialog, haveFont, problem)) {
            SetError(error, "line " + std::to_string(lineNumber) + ": " + problem);
            return false;
        }
        // The first record to get this far must be the dialog line, because ReadRecord refuses
        // font and control lines before it.
        if (dialogLine == 0)
            dialogLine = lineNumber;
        // A record adds at most one control, so one push keeps both vectors the same length. With
        // a comment, the dialog line, an empty line and a control, dialogLine is 2 and
        // controlLines holds 4.
        if (tmpl.controls.size() > controlLines.size())
            controlLines.push_back(lineNumber);
    }
    if (!haveDialog) {
        SetError(error, "no dialog line");
        return false;
    }
    // Has to wait until all lines are read: whether DS_SETFONT has its font, for example, is not
    // known at the dialog line.
    const TemplateProblem problem = CheckDialogTemplate(tmpl);
    if (!problem.text.empty()) {
        // A negative index means the dialog itself and must not reach the vector.
        const int line = problem.controlIndex < 0 ? dialogLine : controlLines[problem.controlIndex];
        SetError(error, "line " + std::to_string(line) + ": template " + std::to_string(tmpl.id) + ": " +
                            problem.text);
        return false;
    }
    out = std::move(tmpl);
    return true;
}
