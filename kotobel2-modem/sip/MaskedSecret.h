// The SIP password as the stack keeps it for the life of the modem (every
// registration refresh and every call may be challenged): masked with a
// random pad, so that neither the text nor any plain copy of it sits in
// memory between challenges. Reveal() gives it in a buffer of libre's own
// allocator whose destructor clears it, which libre frees once it has
// answered the challenge.
#pragma once

#include <string>
#include <vector>

class MaskedSecret {
public:
    MaskedSecret() = default;
    // Takes secret and wipes the caller's copy.
    explicit MaskedSecret(std::string& secret);
    ~MaskedSecret();
    MaskedSecret(const MaskedSecret&) = delete;
    MaskedSecret& operator=(const MaskedSecret&) = delete;

    bool Empty() const { return m_masked.empty(); }
    // A new libre string (mem_deref frees and clears it), or null.
    char* Reveal() const;

private:
    std::vector<unsigned char> m_masked;
    std::vector<unsigned char> m_pad;
};
