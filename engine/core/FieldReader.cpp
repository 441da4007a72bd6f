/*
 * Reads one field of a component as text through the component's own field declarations.
 * ReadFieldText hands a FieldTextReader to DescribeFields, which visits the declared fields; each
 * Visit overload gives Take a formatter, and Take runs it only for the wanted name. The helpers
 * for tuples, lists, actions and object paths combine, so a list of vectors is a list of tuples.
 */
#include "engine/core/FieldReader.h"

#include <array>
#include <charconv>
#include <initializer_list>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberText.h"

namespace engine {
namespace {

// "(x, y, ...)", built by appending: GCC 12 misreads chains of string + string as overlapping
// copies.
std::string FormatTuple(std::initializer_list<float> values) {
  std::string text = "(";
  for (const float value : values) {
    // The text starts as "(", so a length above 1 means a value is already there: 1 and 2.5 grow
    // it to "(1" and then "(1, 2.5".
    if (text.size() > 1) text += ", ";
    text += FormatFloat(value);
  }
  text += ')';
  return text;
}

std::string PathOrNull(const GameObject* object) { return object ? object->Path() : "null"; }

std::string FormatAction(const Action& action) {
  std::string text = PathOrNull(action.target) + ":" + action.component + "." + action.operation;
  // Without an argument there are no parentheses: operation Open on component Door reads
  // "Root:Door.Open", or "null:Door.Open" when the target is null.
  if (!std::holds_alternative<std::monostate>(action.argument)) {
    text += '(';
    text += ToString(action.argument);
    text += ')';
  }
  return text;
}

// Items are fetched by index through a callback, so vectors and type-erased reference lists share
// this code; a count of zero gives "[]".
template <class Item, class Format>
std::string FormatList(std::size_t count, Item item, Format format) {
  std::string text = "[";
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) text += ", ";
    text += format(item(i));
  }
  return text + "]";
}

// Captures the text of the one field it is looking for and ignores the rest.
class FieldTextReader : public FieldVisitor {
 public:
  explicit FieldTextReader(std::string_view field) : field_(field) {}

  const std::optional<std::string>& result() const { return result_; }

  // Enum fields arrive here too: the base visitor passes an int copy and casts it back, so an
  // enumerator of value 2 reads "2".
  void Visit(std::string_view name, int& value) override {
    Take(name, [&] { return std::to_string(value); });
  }
  void Visit(std::string_view name, float& value) override {
    Take(name, [&] { return FormatFloat(value); });
  }
  void Visit(std::string_view name, bool& value) override {
    Take(name, [&] { return std::string(value ? "true" : "false"); });
  }
  void Visit(std::string_view name, std::string& value) override {
    Take(name, [&] { return value; });
  }
  void Visit(std::string_view name, Vec2& value) override {
    Take(name, [&] { return FormatTuple({value.x, value.y}); });
  }
  void Visit(std::string_view name, Vec3& value) override {
    Take(name, [&] { return FormatVec3(value); });
  }
  void Visit(std::string_view name, Color& value) override {
    Take(name, [&] { return FormatTuple({value.x, value.y, value.z, value.w}); });
  }
  void Visit(std::string_view name, std::vector<std::string>& value) override {
    Take(name, [&] {
      return FormatList(
          value.size(), [&](std::size_t i) { return value[i]; },
          [](const std::string& item) { return item; });
    });
  }
  void Visit(std::string_view name, std::vector<Vec3>& value) override {
    Take(name, [&] {
      return FormatList(
          value.size(), [&](std::size_t i) { return value[i]; }, FormatVec3);
    });
  }
  void Visit(std::string_view name, ActionList& value) override {
    Take(name, [&] {
      return FormatList(
          value.actions.size(), [&](std::size_t i) { return value.actions[i]; }, FormatAction);
    });
  }
  void Visit(std::string_view name, Prefab& value) override {
    Take(name, [&] { return value.path; });
  }
  // The slot yields the owning object, so a reference to a component reads as that object's path.
  void VisitReference(std::string_view name, ReferenceSlot slot) override {
    Take(name, [&] { return PathOrNull(slot.get()); });
  }
  void VisitReferenceList(std::string_view name, ReferenceListSlot slot) override {
    Take(name, [&] { return FormatList(slot.size(), slot.get, PathOrNull); });
  }

 private:
  template <class Format>
  void Take(std::string_view name, Format format) {
    // The first field of that name wins, and other fields cost no formatting. A matching but empty
    // text still sets result_, which keeps it distinct from an undeclared field.
    if (!result_ && name == field_) result_ = format();
  }

  std::string_view field_;
  std::optional<std::string> result_;
};

}  // namespace

std::string FormatFloat(float value) { return ShortestText(value); }

std::string FormatVec3(Vec3 value) { return FormatTuple({value.x, value.y, value.z}); }

std::optional<std::string> ReadFieldText(Component& component, std::string_view field) {
  FieldTextReader reader(field);
  // DescribeFields hands out mutable references, hence the non-const component, but this visitor
  // leaves the values as they are.
  component.DescribeFields(reader);
  return reader.result();
}

}  // namespace engine
