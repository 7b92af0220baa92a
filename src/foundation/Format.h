#pragma once
// printf-like filling of format texts, most of them translator texts from
// the language files. Values carry their type, so a format that does not
// match the program's values shows "?" instead of reading the wrong thing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

struct FormatArg {
  enum Kind : uint8_t { None, Int, Float32, Float64, Text };
  Kind kind = None;
  int64_t i = 0;
  double d = 0;
  std::string_view s;

  FormatArg() = default;
  FormatArg(std::nullptr_t) {}
  template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
  FormatArg(T v) : kind(Int), i(static_cast<int64_t>(v)) {}
  FormatArg(float v) : kind(Float32), d(v) {}
  FormatArg(double v) : kind(Float64), d(v) {}
  FormatArg(const char* v) : kind(v ? Text : None), s(v ? v : "") {}
  FormatArg(std::string_view v) : kind(Text), s(v) {}
  FormatArg(const std::string& v) : kind(Text), s(v) {}
};

inline constexpr size_t sprintf_MaxValues = 11;

// Conversions: a u8, b i8, u u16, w i16, l i32, q/i i64 (decimal); f float,
// d double (fixed point, precision places); s text; c character code;
// X/x hexadecimal with the digit count from precision or width.
// Flags: - left, + sign, 'C padding character C, width, .precision.
// Escapes: \\ \n \r \t \v \' (a double quote) \a \b \f \[ (ESC) \%.
std::string sprintf_FormatArgs(std::string_view format, const FormatArg* values, size_t count);

template <class... A>
std::string sprintf_Format(std::string_view format, const A&... values) {
  static_assert(sizeof...(A) <= sprintf_MaxValues, "at most eleven values");
  const FormatArg list[] = {FormatArg(values)..., FormatArg()};
  return sprintf_FormatArgs(format, list, sizeof...(A));
}
