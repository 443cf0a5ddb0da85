// The end code at the start of a fuzz input, shared by the encoder's and
// the decoder's fuzz targets: the low four bits of the first byte give its
// length (0 to 15, cut to what the input holds), the next bytes are the end
// code.
#pragma once

#include "Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Stores the end code at the start of data (size > 0) in both carriers'
// fields of settings and moves data and size past it. Gives the end code as
// the encoder reads it: up to the first zero byte.
inline std::string_view TakeEndCode(const std::uint8_t*& data, std::size_t& size, CSettings& settings)
{
    std::size_t nEnd = data[0] & 0x0F;
    ++data;
    --size;
    if (nEnd > size)
        nEnd = size;
    SENDINFO* info = settings.GetSendInfo();
    std::memcpy(info->szDocomoEndCode, data, nEnd);
    std::memcpy(info->szTokyoEndCode, data, nEnd);
    data += nEnd;
    size -= nEnd;
    return std::string_view(info->szDocomoEndCode, strnlen(info->szDocomoEndCode, nEnd));
}
