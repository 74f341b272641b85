// Window and dialog messages as the engine's window procedures expect them.
// The numbers are Win32's, because engine code passes and compares the raw
// values; the pump of PlatWindow produces them from SDL events.
#pragma once

#include <cstdint>

typedef uintptr_t SLWPARAM;
typedef intptr_t SLLPARAM;
typedef intptr_t SLLRESULT;

enum : uint32_t {
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_SIZE = 0x0005,
  WM_ACTIVATE = 0x0006,
  WM_SETTEXT = 0x000C,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_ENDSESSION = 0x0016,  // wParam 1: the program is asked to end (SIGTERM, SIGINT)
  WM_SHOWWINDOW = 0x0018,  // wParam 1: about to be shown
  WM_NOTIFY = 0x004E,
  WM_NCCREATE = 0x0081,
  WM_NCHITTEST = 0x0084,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_INITDIALOG = 0x0110,
  WM_COMMAND = 0x0111,
  WM_SYSCOMMAND = 0x0112,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MOUSEWHEEL = 0x020A,

  BM_GETCHECK = 0x00F0,
  BM_SETCHECK = 0x00F1,
  CB_ADDSTRING = 0x0143,
  CB_GETCOUNT = 0x0146,
  CB_GETCURSEL = 0x0147,
  CB_RESETCONTENT = 0x014B,
  CB_SETCURSEL = 0x014E,
  LB_ADDSTRING = 0x0180,
  LB_RESETCONTENT = 0x0184,
  LB_SETCURSEL = 0x0186,
  LB_GETCURSEL = 0x0188,
  LB_GETTEXT = 0x0189,
  LB_GETCOUNT = 0x018B,
  TCM_INSERTITEM = 0x1307,  // lParam: the tab's text
  TCM_GETCURSEL = 0x130B,
  TCM_SETCURSEL = 0x130C,
};

// Notification codes: the high word of WM_COMMAND's wParam, or NMHDR::code.
enum { BN_CLICKED = 0, LBN_SELCHANGE = 1, CBN_SELCHANGE = 1 };
enum : uint32_t { TCN_SELCHANGE = 0xFFFFFDD9u };  // -551
enum { SC_CLOSE = 0xF060 };

// lParam of WM_NOTIFY.
struct NMHDR {
  void *hwndFrom;
  uintptr_t idFrom;
  uint32_t code;
};

// WM_ACTIVATE low word; WM_SIZE kinds; dialog command ids
enum { WA_INACTIVE = 0, WA_ACTIVE = 1 };
enum { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };
// WM_NCHITTEST answers: the pointer is over the client area, or not over the
// window. The pump sends it as the pointer enters (lParam 1) or leaves (0).
enum { HTNOWHERE = 0, HTCLIENT = 1 };
enum { IDOK = 1, IDCANCEL = 2 };

// Window styles the engine passes when it creates windows
enum : uint32_t {
  WS_POPUP = 0x80000000u,
  WS_VISIBLE = 0x10000000u,
  WS_OVERLAPPEDWINDOW = 0x00CF0000u,
};
enum : int { CW_USEDEFAULT = (int)0x80000000u };

// ShowWindow commands
enum { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5 };

// Virtual-key codes of WM_KEYDOWN and WM_KEYUP (letters and digits are their
// upper-case ASCII codes)
enum {
  VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
  VK_MENU = 0x12, VK_PAUSE = 0x13, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21,
  VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26,
  VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_F1 = 0x70,
};

inline uint16_t SlLoWord(uintptr_t v) { return (uint16_t)(v & 0xFFFF); }
inline uint16_t SlHiWord(uintptr_t v) { return (uint16_t)((v >> 16) & 0xFFFF); }
inline SLLPARAM SlMakeLong(int lo, int hi) {
  return (SLLPARAM)(uint32_t)(((uint32_t)(uint16_t)lo) | ((uint32_t)(uint16_t)hi << 16));
}

// lParam of WM_CREATE and WM_NCCREATE points at this record.
struct PLATCREATEINFO {
  void *createParam;
};
