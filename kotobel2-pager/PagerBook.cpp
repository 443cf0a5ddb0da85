/*
 * Fills a PagerBook from one of two kinds of settings file and finds pagers in it by the number
 * dialled. Both loaders first check that the file can be read, then reduce the numbers to dial
 * characters and pass the pagers through Add, which keeps the numbers non-empty and unique. The
 * lookups rely on that rule and compare the characters exactly.
 */
#include "PagerBook.h"

#include "Carrier.h"
#include "MessageBox.h"
#include "Profile.h"
#include "Settings.h"
#include "Sjis.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

constexpr char kPagersSection[] = "Pagers";
constexpr char kCountKey[] = "Count";
constexpr char kNameKey[] = "Name";
constexpr char kNumberKey[] = "Number";
constexpr char kCarrierKey[] = "Carrier";
constexpr char kEndCodeKey[] = "EndCode";

// Collects the messages that the settings loader shows while it reads, so
// that the reason of a failed load is told once, as this program's error.
class MessageCollector : public IMessageBoxService {
public:
    // Installs itself as the message service for as long as it lives and puts the previous one
    // back at the end. Collectors must therefore end in the reverse order of their creation.
    MessageCollector() : m_previous(SetMessageBoxService(this)) {}
    ~MessageCollector() override { SetMessageBoxService(m_previous); }
    // A copy would put the previous service back when it is destroyed, while the first collector
    // is still in use.
    MessageCollector(const MessageCollector&) = delete;
    MessageCollector& operator=(const MessageCollector&) = delete;

    int Show(HWND, LPCSTR lpszText, LPCSTR, UINT) override
    {
        // Several messages become one reason, as in "first; second".
        if (!m_text.empty())
            m_text += "; ";
        m_text += SjisToUtf8(lpszText);
        return 1; // IDOK
    }
    const std::string& Text() const { return m_text; }

private:
    IMessageBoxService* m_previous;
    std::string m_text;
};

// A profile read reads a file that cannot be read as absent; the pager
// says which instead.
bool CheckReadable(const std::string& path, std::string& error)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    // stat follows symbolic links, so a link to a regular file passes, while a directory or a pipe
    // is refused.
    if (!S_ISREG(info.st_mode)) {
        error = path + ": not a regular file";
        return false;
    }
    // A file of exactly kMaxProfileBytes still passes.
    if (static_cast<std::size_t>(info.st_size) > kMaxProfileBytes) {
        error = path + ": larger than a settings file may be";
        return false;
    }
    return true;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter for bytes above 0x7F, as in Shift-JIS text: where char is signed they
        // are negative, and tolower is undefined for such values.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

bool PagerBook::Add(Pager pager, std::string& error)
{
    if (pager.number.empty()) {
        error = "a pager without a number";
        return false;
    }
    // A duplicate is refused because Find returns the first match, so a second pager with that
    // number could not be reached.
    if (Find(pager.number)) {
        error = "two pagers answer the number " + pager.number;
        return false;
    }
    m_pagers.push_back(std::move(pager));
    return true;
}

// The pointer leads into m_pagers, and a later Add may move the vector's elements; keep such
// pointers only once the book is filled.
const Pager* PagerBook::Find(std::string_view number) const
{
    for (const Pager& pager : m_pagers) {
        if (pager.number == number)
            return &pager;
    }
    return nullptr;
}

const Pager* PagerBook::FindPrefixOf(std::string_view dial) const
{
    const Pager* best = nullptr;
    for (const Pager& pager : m_pagers) {
        // substr stops at the end of dial, so a dial shorter than the number does not match. With
        // pagers 03 and 0312345678, the dial 031234567811 matches both and the longer number wins.
        // An empty number would match any dial, which is why Add refuses it.
        if (dial.substr(0, pager.number.size()) == pager.number
            && (!best || pager.number.size() > best->number.size()))
            best = &pager;
    }
    return best;
}

std::string DialCharacters(std::string_view number)
{
    std::string dial;
    for (char ch : number) {
        // Letters are kept in upper case and other characters dropped: "(03)1234-567b" becomes
        // "031234567B".
        char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if ((ch >= '0' && ch <= '9') || ch == '*' || ch == '#' || (upper >= 'A' && upper <= 'D'))
            dial += upper;
    }
    return dial;
}

// The whole value must match one of the names; coding is left as it was when none does.
bool ParseCarrier(std::string_view value, PagerCoding& coding)
{
    for (std::string_view name : {"NTT DOCOMO", "DOCOMO"}) {
        if (EqualNoCase(value, name)) {
            coding = PagerCoding::Docomo;
            return true;
        }
    }
    for (std::string_view name : {"TOKYO TELE-MESSAGE", "TOKYO"}) {
        if (EqualNoCase(value, name)) {
            coding = PagerCoding::Tokyo;
            return true;
        }
    }
    return false;
}

const char* CarrierName(PagerCoding coding)
{
    return coding == PagerCoding::Tokyo ? "TOKYO TELE-MESSAGE" : "NTT DOCOMO";
}

bool LoadPagerFile(const std::string& path, PagerBook& book, std::string& error)
{
    if (!CheckReadable(path, error))
        return false;
    ProfileBatch batch(path.c_str());
    const char* file = path.c_str();
    // The default of -1 tells a missing Count from Count=0, which is valid and gives no pagers.
    int count = GetPrivateProfileInt(kPagersSection, kCountKey, -1, file);
    if (count < 0 || static_cast<std::size_t>(count) > kMaxPagers) {
        error = path + ": [" + kPagersSection + "] needs " + kCountKey + ", from 0 to " + std::to_string(kMaxPagers);
        return false;
    }
    // The file's pagers are gathered apart first, so that a bad section leaves the caller's book
    // as it was.
    PagerBook read;
    for (int n = 1; n <= count; ++n) {
        std::string section = "Pager " + std::to_string(n);
        auto where = [&] { return path + ": [" + section + "]"; };
        std::optional<std::string> number = GetPrivateProfileValue(section.c_str(), kNumberKey, file);
        std::optional<std::string> carrier = GetPrivateProfileValue(section.c_str(), kCarrierKey, file);
        // A Number that is present but holds no dial characters passes here and is refused by Add.
        if (!number || !carrier) {
            error = where() + " needs " + kNumberKey + " and " + kCarrierKey;
            return false;
        }
        Pager pager;
        // The carrier is settled first, since the default end code below depends on it.
        if (!ParseCarrier(*carrier, pager.coding)) {
            error = where() + ": " + kCarrierKey + " is neither NTT DOCOMO nor TOKYO TELE-MESSAGE";
            return false;
        }
        // The number must be set before the name, which falls back to it.
        pager.number = DialCharacters(*number);
        pager.name = GetPrivateProfileValue(section.c_str(), kNameKey, file).value_or(pager.number);
        pager.endCode = GetPrivateProfileValue(section.c_str(), kEndCodeKey, file)
                            .value_or(std::string(DefaultEndCode(pager.coding)));
        std::string why;
        if (!read.Add(std::move(pager), why)) {
            error = where() + ": " + why;
            return false;
        }
    }
    // A number may still clash with a pager that the book held before; the pagers copied ahead of
    // the clash stay in it.
    for (const Pager& pager : read.Pagers()) {
        std::string why;
        if (!book.Add(pager, why)) {
            error = path + ": " + why;
            return false;
        }
    }
    return true;
}

bool LoadPhoneBook(const std::string& path, PagerBook& book, std::string& error)
{
    if (!CheckReadable(path, error))
        return false;
    auto settings = std::make_unique<CSettings>();
    // The buffer must hold the terminating zero too, so a path as long as the buffer is refused;
    // the copy below takes size() + 1 bytes.
    if (path.size() >= sizeof settings->m_szIniPath) {
        error = path + ": the path is too long";
        return false;
    }
    std::memcpy(settings->m_szIniPath, path.c_str(), path.size() + 1);
    // Must be in place before Load, so that the loader's messages end up in the error text.
    MessageCollector messages;
    if (!settings->Load()) {
        error = path + ": " + (messages.Text().empty() ? "cannot be read" : messages.Text());
        return false;
    }
    const SENDINFO& send = *settings->GetSendInfo();
    // Entries have no end code of their own here: it comes from the send information, by carrier.
    // Entries added before a failure stay in the book.
    for (PHONEENTRY* entry = settings->GetFirstEntry(); entry; entry = entry->lpNext) {
        Pager pager;
        // An entry of a carrier other than TOKYO is taken as DOCOMO.
        bool tokyo = EntryCarrier(*entry) == CARRIER_TOKYO;
        pager.coding = tokyo ? PagerCoding::Tokyo : PagerCoding::Docomo;
        pager.name = entry->szName;
        pager.number = DialCharacters(entry->szNumber);
        pager.endCode = tokyo ? send.szTokyoEndCode : send.szDocomoEndCode;
        std::string why;
        if (!book.Add(std::move(pager), why)) {
            error = path + ": " + why;
            return false;
        }
    }
    return true;
}
