/*
 * Turns raw header lines into a list of name and value pairs and searches it in arrival order.
 * Repeated names stay separate entries, so a lookup finds the earliest one. A folded line extends
 * the entry before it, so lines must be added in the order received.
 */
#include "engine/net/ResponseHeaders.h"

#include <algorithm>

namespace engine {
namespace {

// Maps ASCII letters only, so matching doesn't depend on the process locale.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

void ResponseHeaders::addLine(std::string_view line) {
  if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
    // An obsolete folded continuation of the previous field's value.
    if (!fields_.empty()) {
      std::string_view more = trim(line);
      if (!more.empty()) {
        fields_.back().second += ' ';
        fields_.back().second += more;
      }
    }
    return;
  }
  const auto colon = line.find(':');
  if (colon == std::string_view::npos) return;
  std::string_view name = trim(line.substr(0, colon));
  if (name.empty()) return;
  add(std::string(name), std::string(trim(line.substr(colon + 1))));
}

void ResponseHeaders::add(std::string name, std::string value) {
  fields_.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> ResponseHeaders::get(std::string_view name) const {
  for (const Field& f : fields_) {
    if (equalsIgnoringCase(f.first, name)) return f.second;
  }
  return std::nullopt;
}

}  // namespace engine
