// The few KERNEL32 calls and structures the Windows side uses, declared here
// because the side is built without any C or Windows library headers. Every
// call is in KERNEL32 since Windows NT 4. Internal to platform/windows/.
#pragma once
#include <cstdint>

namespace platform {
namespace win32 {

using Bool = int;
using Dword = uint32_t;
using Word = uint16_t;
using OsHandle = void*;  // a kernel object
using WideChar = char16_t;

// CreateFileA, CreateFileW and FindFirstFileA report failure with this value, not with null, so a
// null test would let a failed open through.
inline const OsHandle kInvalidHandle = reinterpret_cast<OsHandle>(static_cast<intptr_t>(-1));

inline constexpr Dword kGenericRead = 0x80000000;
inline constexpr Dword kGenericWrite = 0x40000000;
inline constexpr Dword kShareRead = 1, kShareWrite = 2, kShareDelete = 4;
inline constexpr Dword kCreateAlways = 2, kOpenExisting = 3, kOpenAlways = 4;
inline constexpr Dword kAttributeNormal = 0x80;
inline constexpr Dword kAttributeDirectory = 0x10;
inline constexpr Dword kAttributeDevice = 0x40;
// Every bit is set here, the directory bit too, so compare with this value before testing single
// attributes.
inline constexpr Dword kInvalidAttributes = 0xFFFFFFFF;
inline constexpr Dword kFileTypeDisk = 1;
inline constexpr Dword kFileBegin = 0, kFileCurrent = 1, kFileEnd = 2;
// Also the true low half of some positions, such as 4 GiB - 1, so it means failure only when
// GetLastError is nonzero after being cleared first.
inline constexpr Dword kInvalidSetFilePointer = 0xFFFFFFFF;
inline constexpr Dword kMoveFileReplaceExisting = 1;
inline constexpr Dword kErrorAlreadyExists = 183;
inline constexpr Dword kInfinite = 0xFFFFFFFF;
inline constexpr Dword kWaitObject0 = 0;
inline constexpr Dword kSemFailCriticalErrors = 1;

inline constexpr Dword kKeyEvent = 1;
inline constexpr Dword kCtrlCEvent = 0, kCtrlBreakEvent = 1;
// Key event control states.
inline constexpr Dword kRightAltPressed = 0x01, kLeftAltPressed = 0x02;
// AltGr usually arrives as left Ctrl with right Alt, 0x08 | 0x01 = 0x09.
inline constexpr Dword kRightCtrlPressed = 0x04, kLeftCtrlPressed = 0x08;
inline constexpr Dword kEnhancedKey = 0x100;
// Console input modes: processed input is what turns Ctrl-C into a signal.
inline constexpr Dword kEnableProcessedInput = 0x01;
// Set alone, as takeInput does, it also clears line input and echo, and lets the quick edit mode
// be switched off; without this flag that mode would keep its setting.
inline constexpr Dword kEnableExtendedFlags = 0x80;

struct Coord {
  int16_t x, y;
};
// All four edges are inclusive: 80 columns from left 0 end at right 79, so a width is right - left
// + 1.
struct SmallRect {
  int16_t left, top, right, bottom;
};
struct CharInfo {
  WideChar character;
  Word attributes;
};
// The window is given in cells of the whole buffer, so its top is above 0 once the console has
// scrolled; drawing has to add left and top.
struct ScreenBufferInfo {
  Coord size;
  Coord cursorPosition;
  Word attributes;
  SmallRect window;
  Coord maximumWindowSize;
};
struct CursorInfo {
  Dword size;
  Bool visible;
};
// One record can stand for several presses: a repeatCount of 3 yields the key once and leaves two
// repeats to hand out.
struct KeyEventRecord {
  Bool keyDown;
  Word repeatCount;
  Word virtualKeyCode;
  Word virtualScanCode;
  WideChar character;
  Dword controlKeyState;
};
struct InputRecord {
  Word eventType;
  union {
    KeyEventRecord key;
    uint8_t size[16];
  } event;
};
// Two bytes of type, two of padding and the 16-byte union make 20; ReadConsoleInputW fills whole
// records, so a shorter structure would be written past its end.
static_assert(sizeof(InputRecord) == 20, "an input record is laid out as the console writes it");

// The times are three 64-bit values held as pairs of Dword, which keeps the alignment at four
// bytes and the later fields at the offsets Windows fills.
struct FindData {
  Dword attributes;
  Dword times[6];
  Dword sizeHigh, sizeLow;
  Dword reserved[2];
  char name[260];
  char alternateName[14];
};

struct ExceptionPointers;
using ExceptionFilter = long(__attribute__((stdcall)) *)(ExceptionPointers*);
using ControlHandler = Bool(__attribute__((stdcall)) *)(Dword);

// With stdcall on 32-bit x86 the called function removes its arguments from the stack, so a wrong
// parameter list here would unbalance it.
#define LST_WIN32_API extern "C" __attribute__((dllimport, stdcall))

LST_WIN32_API OsHandle CreateFileA(const char* name, Dword access, Dword share, void* security, Dword disposition,
                                  Dword flags, OsHandle templateFile);
LST_WIN32_API OsHandle CreateFileW(const WideChar* name, Dword access, Dword share, void* security, Dword disposition,
                                  Dword flags, OsHandle templateFile);
LST_WIN32_API Bool CloseHandle(OsHandle handle);
LST_WIN32_API Bool ReadFile(OsHandle file, void* into, Dword count, Dword* got, void* overlapped);
LST_WIN32_API Bool WriteFile(OsHandle file, const void* bytes, Dword count, Dword* written, void* overlapped);
// `high` goes in as the upper half of the distance and comes back as that of the new position:
// offset 0x100000005 is passed as high 1, low 5.
LST_WIN32_API Dword SetFilePointer(OsHandle file, int32_t low, int32_t* high, Dword method);
LST_WIN32_API Dword GetFileSize(OsHandle file, Dword* high);
LST_WIN32_API Dword GetFileType(OsHandle file);
LST_WIN32_API Dword GetFileAttributesA(const char* name);
LST_WIN32_API Bool DeleteFileA(const char* name);
LST_WIN32_API Bool MoveFileExA(const char* from, const char* to, Dword flags);
// The first match is already in `found` on return, so it is handled before FindNextFileA is
// called; the handle is closed with FindClose, not CloseHandle.
LST_WIN32_API OsHandle FindFirstFileA(const char* pattern, FindData* found);
LST_WIN32_API Bool FindNextFileA(OsHandle find, FindData* found);
LST_WIN32_API Bool FindClose(OsHandle find);
LST_WIN32_API Dword GetLastError();
LST_WIN32_API void SetLastError(Dword error);
// A path that does not fit is cut and the result equals `room`, so only a smaller nonzero result
// is a whole name.
LST_WIN32_API Dword GetModuleFileNameW(void* module, WideChar* name, Dword room);
LST_WIN32_API Dword SetErrorMode(Dword mode);

// Unsigned subtraction of two readings stays right across one wrap: from 0xFFFFFFF0 to 0x10 is 32
// milliseconds.
LST_WIN32_API Dword GetTickCount();
LST_WIN32_API Dword WaitForSingleObject(OsHandle handle, Dword milliseconds);
LST_WIN32_API __attribute__((noreturn)) void ExitProcess(unsigned status);
LST_WIN32_API ExceptionFilter SetUnhandledExceptionFilter(ExceptionFilter filter);
LST_WIN32_API Bool SetConsoleCtrlHandler(ControlHandler handler, Bool add);

LST_WIN32_API Bool GetConsoleMode(OsHandle console, Dword* mode);
LST_WIN32_API Bool SetConsoleMode(OsHandle console, Dword mode);
LST_WIN32_API Bool GetNumberOfConsoleInputEvents(OsHandle console, Dword* count);
// Waits while the queue is empty, which is why nextEvent asks for the number of events first.
LST_WIN32_API Bool ReadConsoleInputW(OsHandle console, InputRecord* records, Dword room, Dword* got);
LST_WIN32_API Bool GetConsoleScreenBufferInfo(OsHandle console, ScreenBufferInfo* info);
LST_WIN32_API Bool SetConsoleScreenBufferSize(OsHandle console, Coord size);
LST_WIN32_API Bool SetConsoleWindowInfo(OsHandle console, Bool absolute, const SmallRect* window);
LST_WIN32_API Bool GetConsoleCursorInfo(OsHandle console, CursorInfo* info);
LST_WIN32_API Bool SetConsoleCursorInfo(OsHandle console, const CursorInfo* info);
LST_WIN32_API Bool SetConsoleCursorPosition(OsHandle console, Coord position);
LST_WIN32_API Bool SetConsoleTextAttribute(OsHandle console, Word attributes);
// `size` and `from` describe the caller's array, `region` the target cells in the buffer; `region`
// is overwritten with the part really drawn.
LST_WIN32_API Bool WriteConsoleOutputW(OsHandle console, const CharInfo* cells, Coord size, Coord from,
                                        SmallRect* region);
LST_WIN32_API Bool FillConsoleOutputCharacterW(OsHandle console, WideChar character, Dword count, Coord at,
                                                Dword* written);
LST_WIN32_API Bool FillConsoleOutputAttribute(OsHandle console, Word attribute, Dword count, Coord at,
                                               Dword* written);
// The hooked test build reads the cells back and puts keys in.
LST_WIN32_API Bool ReadConsoleOutputW(OsHandle console, CharInfo* cells, Coord size, Coord from, SmallRect* region);
LST_WIN32_API Bool WriteConsoleInputW(OsHandle console, const InputRecord* records, Dword count, Dword* written);
LST_WIN32_API Bool FlushConsoleInputBuffer(OsHandle console);
LST_WIN32_API Bool WriteConsoleW(OsHandle console, const WideChar* text, Dword count, Dword* written, void* reserved);

#undef LST_WIN32_API

}  // namespace win32
}  // namespace platform
