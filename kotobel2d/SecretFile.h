// A file that holds a secret (password hashes, a TLS key): read only when
// it is a regular file of its owner's alone, as sshd reads its keys.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

// Reads path into bytes when it is a regular file owned by owner that no
// one else may read or change, and at most maxBytes long; false with the
// reason in error (which names the owner when it is the wrong one).
bool ReadSecretFile(const std::string& path, std::string& bytes, std::string& error, uid_t owner,
                    std::size_t maxBytes);
