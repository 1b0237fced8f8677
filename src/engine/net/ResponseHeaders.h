#pragma once
// The header fields of the final response (those of redirects and interim responses are
// dropped as the next status line arrives). Names are matched in any letter case.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ResponseHeaders {
 public:
  using Field = std::pair<std::string, std::string>;

  void clear() { fields_.clear(); }
  // Takes one raw header line as it came off the wire ("Name: value\r\n"); status lines
  // and the blank end line are not fields and are ignored here.
  void addLine(std::string_view line);
  void add(std::string name, std::string value);

  // The first value of `name`; nothing when the response had no such field.
  std::optional<std::string> get(std::string_view name) const;
  bool has(std::string_view name) const { return get(name).has_value(); }

  const std::vector<Field>& all() const { return fields_; }
  bool empty() const { return fields_.empty(); }
  std::size_t size() const { return fields_.size(); }

 private:
  std::vector<Field> fields_;
};

}  // namespace engine
