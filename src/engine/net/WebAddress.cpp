/*
 * Takes addresses apart by plain text search, without checking that they are well formed. One path
 * trims an address for logging, and a pair of functions converts between local paths and file
 * addresses by percent-encoding and decoding bytes. The functions share no state.
 */
#include "engine/net/WebAddress.h"

#include <cctype>

#include <fmt/format.h>

namespace engine::web_address {
namespace {

// The slash counts as unreserved so that a path keeps its separators when encoded. Taking an
// unsigned char matters: isalnum is undefined for negative values.
bool unreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view withoutQuery(std::string_view url) {
  const auto cut = url.find_first_of("?#");
  return cut == std::string_view::npos ? url : url.substr(0, cut);
}

}  // namespace

std::string forLog(std::string_view url) {
  std::string_view rest = withoutQuery(url);
  std::string out;
  const auto sep = rest.find("://");
  if (sep != std::string_view::npos) {
    out.append(rest.substr(0, sep + 3));
    rest.remove_prefix(sep + 3);
    const auto slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    const auto at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    out.append(authority);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
  }
  out.append(rest);
  std::string safe;
  safe.reserve(out.size());
  for (char ch : out) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::iscntrl(c)) {
      safe += fmt::format("%{:02X}", c);
    } else {
      safe += ch;
    }
  }
  return safe;
}

std::string scheme(std::string_view url) {
  const auto sep = url.find("://");
  if (sep == std::string_view::npos) return "";
  std::string s(url.substr(0, sep));
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string fromFilePath(std::string_view absolutePath) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out = "file://";
  for (char ch : absolutePath) {
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string filePath(std::string_view url) {
  // The query is cut before decoding, so an encoded "%3F" still comes out as a '?' in the path.
  std::string_view rest = withoutQuery(url);
  const auto sep = rest.find("://");
  if (sep != std::string_view::npos) {
    rest.remove_prefix(sep + 3);
    const auto slash = rest.find('/');
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
  }
  std::string out;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // Needs two characters after the '%'. A cut-off or non-hex sequence such as "%2" at the end or
    // "%zz" is copied unchanged.
    if (rest[i] == '%' && i + 2 < rest.size()) {
      const int hi = hexValue(rest[i + 1]);
      const int lo = hexValue(rest[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += rest[i];
  }
  return out;
}

}  // namespace engine::web_address
