/*
 * Keeps a password as two equally long buffers, the masked bytes and the random pad, and joins
 * them by XOR only when Reveal is called.
 */
#include "sip/MaskedSecret.h"

#include "sip/SipAccount.h"

#include <re.h>

#include <cstring>
#include <sys/random.h>

namespace {

// libre passes a destructor no length, so this measures the text by the terminator that Reveal
// writes last.
void ClearOnFree(void* data)
{
    char* text = static_cast<char*>(data);
    explicit_bzero(text, std::strlen(text));
}

} // namespace

MaskedSecret::MaskedSecret(std::string& secret) : m_masked(secret.size()), m_pad(secret.size())
{
    std::size_t filled = 0;
    while (filled < m_pad.size()) {
        ssize_t got = getrandom(m_pad.data() + filled, m_pad.size() - filled, 0);
        if (got <= 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    for (std::size_t i = 0; i < secret.size(); ++i)
        m_masked[i] = static_cast<unsigned char>(secret[i]) ^ m_pad[i];
    // Wiping comes after the loop, which still reads secret, and leaves the caller's string empty.
    WipeSecret(secret);
}

MaskedSecret::~MaskedSecret()
{
    explicit_bzero(m_masked.data(), m_masked.size());
    explicit_bzero(m_pad.data(), m_pad.size());
}

char* MaskedSecret::Reveal() const
{
    auto* text = static_cast<char*>(mem_alloc(m_masked.size() + 1, &ClearOnFree));
    if (!text)
        return nullptr;
    for (std::size_t i = 0; i < m_masked.size(); ++i)
        text[i] = static_cast<char>(m_masked[i] ^ m_pad[i]);
    text[m_masked.size()] = '\0';
    return text;
}
