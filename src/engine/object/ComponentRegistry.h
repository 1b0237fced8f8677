#pragma once
// The component types a world can build from scene files: a factory, the fields a file
// may set and the methods that can be called by name (sendMessage, invoke, animation
// events). Each module registers its own types explicitly at start-up:
//
//   registry.add<Bowl_Controller>()
//       .field("tossForce", &Bowl_Controller::tossForce)
//       .method("Toss", &Bowl_Controller::Toss);
//
// A class may instead describe itself with `static void describe(ComponentTypeBuilder<T>&)`,
// which add<T>() calls.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/object/FieldCodec.h"
#include "engine/object/FieldKind.h"
#include "engine/object/SceneObject.h"

namespace engine {

struct ComponentType {
  struct Field {
    std::string name;
    std::function<bool(Component&, const nlohmann::json&, FieldContext&, std::string&)> read;
    std::string kind;  // what a file writes for it ("number", "object", "one of A, B")
    // The field's value as a file would write it; empty for fields with their own syntax.
    std::function<nlohmann::json(const Component&)> value;
  };
  std::string name;
  std::function<Component&(SceneObject&)> addTo;
  std::vector<Field> fields;
  std::unordered_map<std::string, std::function<void(Component&)>> methods;

  const Field* field(std::string_view fieldName) const;
};

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

  template <class V>
  ComponentTypeBuilder& field(std::string name, V T::*member) {
    type_.fields.push_back(
        {std::move(name),
         [member](Component& c, const nlohmann::json& j, FieldContext& ctx, std::string& error) {
           return FieldCodec<V>::read(j, static_cast<T&>(c).*member, ctx, error);
         },
         FieldKind<V>::name(),
         [member](const Component& c) { return FieldKind<V>::value(static_cast<const T&>(c).*member); }});
    return *this;
  }

  // An enum written by name in files ("Force", "Impulse"); numbers are accepted too.
  template <class E>
  ComponentTypeBuilder& enumField(std::string name, E T::*member,
                                  std::vector<std::pair<std::string, E>> names) {
    std::string kind = "one of";
    for (std::size_t i = 0; i < names.size(); ++i) kind += (i ? ", " : " ") + names[i].first;
    auto valueOf = [member, names](const Component& c) -> nlohmann::json {
      const E v = static_cast<const T&>(c).*member;
      for (const auto& [text, value] : names)
        if (value == v) return text;
      return static_cast<long long>(v);
    };
    type_.fields.push_back({std::move(name),
                            [member, names = std::move(names)](Component& c, const nlohmann::json& j,
                                                               FieldContext&, std::string& error) {
                              if (j.is_number_integer()) {
                                static_cast<T&>(c).*member = static_cast<E>(j.get<int>());
                                return true;
                              }
                              if (j.is_string())
                                for (const auto& [text, value] : names)
                                  if (text == j.get<std::string>()) {
                                    static_cast<T&>(c).*member = value;
                                    return true;
                                  }
                              error = "unknown value " + j.dump();
                              return false;
                            },
                            std::move(kind), std::move(valueOf)});
    return *this;
  }

  // A field read by a custom function (for values with their own syntax); `kind` says what a
  // file writes for it.
  ComponentTypeBuilder& custom(
      std::string name, std::function<bool(T&, const nlohmann::json&, FieldContext&, std::string&)> read,
      std::string kind = "its own syntax") {
    type_.fields.push_back(
        {std::move(name),
         [read = std::move(read)](Component& c, const nlohmann::json& j, FieldContext& ctx,
                                  std::string& error) { return read(static_cast<T&>(c), j, ctx, error); },
         std::move(kind),
         {}});
    return *this;
  }

  ComponentTypeBuilder& method(std::string name, void (T::*fn)()) {
    type_.methods[std::move(name)] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
    return *this;
  }

 private:
  ComponentType& type_;
};

namespace detail {
template <class T, class = void>
struct HasDescribe : std::false_type {};
template <class T>
struct HasDescribe<T, std::void_t<decltype(T::describe(std::declval<ComponentTypeBuilder<T>&>()))>>
    : std::true_type {};
}  // namespace detail

class ComponentRegistry {
 public:
  template <class T>
  ComponentTypeBuilder<T> add() {
    auto type = std::make_unique<ComponentType>();
    type->name = std::string(T::kTypeName);
    type->addTo = [](SceneObject& o) -> Component& { return o.addComponent<T>(); };
    ComponentType& ref = *type;
    types_[ref.name] = std::move(type);
    ComponentTypeBuilder<T> builder(ref);
    if constexpr (detail::HasDescribe<T>::value) T::describe(builder);
    return builder;
  }

  const ComponentType* find(std::string_view name) const;
  // Adds a component by type name; nullptr (logged) for an unknown type.
  Component* addTo(SceneObject& object, std::string_view typeName) const;
  bool callMethod(Component& component, std::string_view method) const;
  std::vector<std::string> typeNames() const;

 private:
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
};

}  // namespace engine
