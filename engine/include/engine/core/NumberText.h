// Numbers to text and back the same way on every platform, whatever the process locale: the
// standard library's <charconv> where it has floating point, and printf / strtod checked for a
// round trip where it has not (the browser build's library).
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

// Without <charconv>'s floating point. Always compiled, so the tests can hold it to the standard one.
namespace portable {

inline std::string ShortestText(float value) {
  char buffer[48];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  return buffer;
}

inline std::string GeneralText(float value, int digits) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
  return buffer;
}

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  if (digits.empty() || digits.front() == '+' || digits.front() == ' ' || digits.front() == '\t' ||
      digits.front() == '\n' || digits.front() == '\r' || digits.front() == '\f' || digits.front() == '\v')
    return false;
  if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return false;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  T parsed;
  if constexpr (std::is_same_v<T, float>)
    parsed = std::strtof(copy.c_str(), &end);
  else
    parsed = static_cast<T>(std::strtod(copy.c_str(), &end));
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  value = parsed;
  return true;
}

}  // namespace portable

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define SIGIL_FLOAT_CHARCONV 1
#endif

// The shortest text that reads back as exactly `value` ("0.1", not "0.100000001").
inline std::string ShortestText(float value) {
#ifdef SIGIL_FLOAT_CHARCONV
  char buffer[48];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, error == std::errc{} ? end : buffer);
#else
  return portable::ShortestText(value);
#endif
}

// Like printf's "%.<digits>g": at most `digits` significant digits, trailing zeros dropped.
inline std::string GeneralText(float value, int digits) {
#ifdef SIGIL_FLOAT_CHARCONV
  char buffer[48];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  return std::string(buffer, error == std::errc{} ? end : buffer);
#else
  return portable::GeneralText(value, digits);
#endif
}

// The whole of `text` as a number, as std::from_chars reads one: no leading spaces or '+', no
// hexadecimal; "inf" and "nan" are numbers. False, `value` untouched, when it is not one.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
#ifdef SIGIL_FLOAT_CHARCONV
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
#else
  return portable::ParseNumber(text, value);
#endif
}

}  // namespace engine
