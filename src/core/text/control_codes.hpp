// The control characters the program reads and writes, as single bytes: the
// same codes in ASCII, code page 852 and every encoding the program carries,
// and as wide characters on the Windows console.
#pragma once

namespace ragozo::code {

inline constexpr unsigned char kCtrlD = 0x04;
inline constexpr unsigned char kBackspace = 0x08;
inline constexpr unsigned char kTab = 0x09;
inline constexpr unsigned char kLf = 0x0A;
inline constexpr unsigned char kCr = 0x0D;
inline constexpr unsigned char kCtrlZ = 0x1A;
inline constexpr unsigned char kEsc = 0x1B;
inline constexpr unsigned char kDel = 0x7F;

}  // namespace ragozo::code
