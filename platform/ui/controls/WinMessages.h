// Message parameters, control messages, show commands and colour values of
// the dialog host, in the form the window code is written against.
#pragma once

#include "templates/WinStyles.h"
#include "WinTypes.h"

#include <cstdint>

// Message parameters. LPARAM is wide enough to carry a pointer, since the
// string messages (CB_ADDSTRING, EM_REPLACESEL, ...) pass the text that way.
using WPARAM = UINT;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

inline constexpr WORD LOWORD(LPARAM l) { return static_cast<WORD>(l & 0xFFFF); }
inline constexpr WORD HIWORD(LPARAM l) { return static_cast<WORD>((l >> 16) & 0xFFFF); }
inline constexpr LPARAM MAKELONG(int low, int high)
{
    return static_cast<LPARAM>((static_cast<std::uint32_t>(high & 0xFFFF) << 16)
                               | static_cast<std::uint32_t>(low & 0xFFFF));
}

// Colours: 0x00BBGGRR.
using COLORREF = std::uint32_t;
inline constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
inline constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
inline constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
inline constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

// Button states of CheckDlgButton and IsDlgButtonChecked.
inline constexpr UINT BST_UNCHECKED = 0;
inline constexpr UINT BST_CHECKED = 1;

// Button messages.
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;

// Edit messages. EM_SETSEL takes the start in wParam and the end in lParam;
// an end of -1 means the end of the text, a start of -1 removes the
// selection. EM_REPLACESEL takes the text (Shift-JIS) in lParam.
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_REPLACESEL = 0x00C2;

// Combo box messages. Indexes travel in wParam, texts (Shift-JIS) in lParam.
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_FINDSTRING = 0x014C;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr LRESULT CB_ERR = -1;

// List box messages.
inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_FINDSTRING = 0x018F;
inline constexpr LRESULT LB_ERR = -1;

// Show commands of ShowWindow.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

// Flags of SetWindowPos. Only moving is supported: the size and the place
// in the z-order never change.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
