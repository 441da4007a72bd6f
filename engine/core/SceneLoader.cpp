/*
 * Builds live objects from JSON scene and prefab documents. LoadScene and Instantiate each set up
 * a Builder, which resolves a definition through its prefab instances, creates the object, then
 * its components, then its children. Component fields are read by a visitor that checks each value
 * and records references instead of following them. Once every object exists the references are
 * resolved, and only then is the lifecycle told to activate the tree. Values are passed as
 * pointers into the parsed documents together with their file and JSON pointer, so the documents
 * must stay alive during a build and errors can name the exact place.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/AssetFile.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

using nlohmann::json;

// Limits that keep a damaged or hostile file from exhausting the stack or memory. The shipped
// scenes stay far below them.
constexpr int kMaxJsonDepth = 64;
// Needed besides the JSON limit because prefabs let objects nest across files, each of them
// shallow. Top-level objects have depth 0, so depth 24 is still accepted and depth 25 fails.
constexpr int kMaxObjectDepth = 24;
// Counted per Builder, that is per scene load or per instantiation. Prefabs that hold several
// instances of other prefabs can multiply into a huge tree from small files.
constexpr int kMaxObjects = 20000;
constexpr std::size_t kSketchLength = 60;

// Counted with a stack of its own: the document may be deep enough to overflow the call stack.
bool NestedDeeperThan(const json& root, int limit) {
  // The root counts as level 1, and only arrays and objects count. With a limit of 1, [1] passes
  // because the number is skipped, while [[]] fails on its inner array at level 2.
  std::vector<std::pair<const json*, int>> open{{&root, 1}};
  while (!open.empty()) {
    // Copied, not referenced: the pop and the later emplace_back calls would leave a reference
    // into the vector dangling.
    const auto [value, depth] = open.back();
    open.pop_back();
    if (!value->is_structured()) continue;
    if (depth > limit) return true;
    for (const json& item : *value) open.emplace_back(&item, depth + 1);
  }
  return false;
}

void CheckDepth(const json& document, const std::string& origin) {
  if (NestedDeeperThan(document, kMaxJsonDepth)) {
    // Runs before any recursive walk of the document. BuildScene calls this as well as
    // ReadDocument, since a document can also reach it without having been read from a file here.
    throw SceneError(origin + ": values nested deeper than " + std::to_string(kMaxJsonDepth) +
                     " levels");
  }
}

// Reads and parses an asset file; every fault of it is a SceneError naming the file.
json ReadDocument(const std::filesystem::path& file) {
  try {
    json document = ReadJsonFile(file);
    CheckDepth(document, file.string());
    return document;
  } catch (const AssetError& e) {
    // Turned into a SceneError so that the one catch in LoadScene covers unreadable files, bad
    // JSON and bad content alike.
    throw SceneError(e.what());
  }
}

// Appends a bounded sketch of the value: the first few items at the first few levels only.
void Sketch(const json& value, std::string& out, int depth) {
  // Checked on entry because the recursion shares one output text: once an earlier sibling has
  // filled it, the rest is skipped.
  if (out.size() > kSketchLength) return;
  if (!value.is_structured()) {
    // A long text is cut before it is dumped, so a huge string costs no more than a short one. The
    // cut may split a UTF-8 character, which dump would throw on by default; the replace handler
    // substitutes it instead.
    const json shown =
        value.is_string() && value.get_ref<const std::string&>().size() > kSketchLength
            ? json(value.get_ref<const std::string&>().substr(0, kSketchLength))
            : value;
    out += shown.dump(-1, ' ', false, json::error_handler_t::replace);
    return;
  }
  const bool array = value.is_array();
  out += array ? '[' : '{';
  // Containers at depth 3 show only dots: [[[[1]]]] is sketched as [[[[...]]]]. An empty one still
  // shows as a bare pair of brackets.
  if (depth >= 3 && !value.empty()) out += "...";
  for (auto it = value.begin(); depth < 3 && it != value.end() && out.size() <= kSketchLength;
       ++it) {
    if (it != value.begin()) out += ',';
    // Only object iterators have a key; asking an array iterator for one throws.
    if (!array) out += json(it.key()).dump(-1, ' ', false, json::error_handler_t::replace) + ':';
    Sketch(*it, out, depth + 1);
  }
  out += array ? ']' : '}';
}

std::string Describe(const json& value) {
  std::string text;
  Sketch(value, text, 0);
  // Closing brackets and the last item can push the sketch past the limit, so it is cut here to 57
  // characters plus three dots, 60 in all.
  return text.size() > kSketchLength ? text.substr(0, kSketchLength - 3) + "..." : text;
}

// One step of a JSON pointer: "~" and "/" escaped.
std::string PointerStep(std::string_view key) {
  // The key "a/b~c" becomes "/a~1b~0c". Without the escapes a slash inside a key would read as two
  // steps.
  std::string step = "/";
  for (const char c : key) {
    if (c == '~') {
      step += "~0";
    } else if (c == '/') {
      step += "~1";
    } else {
      step += c;
    }
  }
  return step;
}

// Where a value sits: its file and its JSON pointer there.
struct Place {
  std::string file;
  std::string pointer;

  // Returns a new place and leaves this one alone, so a parent's place can be extended once for
  // each child.
  Place At(std::string_view key) const { return {file, pointer + PointerStep(key)}; }
  Place At(std::size_t index) const { return {file, pointer + "/" + std::to_string(index)}; }
  std::string Text() const { return pointer.empty() ? file : file + " at " + pointer; }
};

// A value and where it sits.
struct Sourced {
  // Not owned: it points into the scene document, a cached prefab or the empty fields object, and
  // must not outlive it.
  const json* value;
  Place place;
};

// Where a value comes from, for error texts.
struct Context {
  Place place;
  std::string objectPath;
  std::string component;

  [[noreturn]] void Fail(std::string_view field, const std::string& problem) const {
    // Builds "file at pointer: object path: Type.field: problem". Without a component the field
    // joins the object path directly, as in "Root/Door.position", and without a field that part is
    // left out.
    std::string where = place.Text() + ": " + objectPath;
    if (!component.empty()) where += ": " + component;
    if (!field.empty()) where += "." + std::string(field);
    throw SceneError(where + ": " + problem);
  }
};

// A change that a prefab instance makes below itself: the object at path (child names from the
// instance, empty for the instance itself) takes value for member ("Type.field" or an object key).
struct Override {
  // An override written "Body/Arm:Light.range" has path "Body/Arm" and member "Light.range". The
  // path loses its first name at each level as BuildChildren hands the change down, and the change
  // applies where the path is empty.
  std::string path;
  std::string member;
  Sourced value;
  std::string key;  // as written, for error texts
};

// A reference noted while reading fields and followed by ResolveReferences. It carries its own
// copy of the context because the reader is gone by then. The expected type is only a view, so the
// text behind it has to last until the references are resolved.
struct PendingReference {
  Context context;
  std::string field;
  std::string path;
  GameObject* origin;
  std::function<bool(GameObject*)> assign;
  std::string_view expectedType;
};

// Paths starting with "./" or "../" are relative to the object that holds the reference; others
// start at the scene root. From Root/A/B, "../../X" first moves to A with "../X" left, then looks
// for X under Root. A null result means nothing was found, and the caller reports it.
GameObject* ResolvePath(Scene& scene, GameObject* origin, std::string_view path) {
  if (path.starts_with("./")) return origin->FindChild(path.substr(2));
  if (path == ".") return origin;
  if (path.starts_with("../")) {
    GameObject* parent = origin->parent();
    const std::string_view rest = path.substr(3);
    // Each further "../" climbs one more level; above a scene root lie the other roots.
    if (rest.starts_with("../") || rest == "..") {
      // An object at the top has no parent to climb to, so from there "../../X" finds nothing,
      // while "../X" looks among the scene's roots.
      return parent == nullptr ? nullptr : ResolvePath(scene, parent, rest);
    }
    return parent == nullptr ? scene.Find(rest) : parent->FindChild(rest);
  }
  if (path == "..") return origin->parent();
  return scene.Find(path);
}

// A number that fits a float; a larger one would be undefined behaviour to convert.
bool IsFloat(const json& v) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  return d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max();
}

bool IsInt(const json& v) {
  // Unsigned values go first because the library also counts them as integers: read as a signed
  // 64-bit number, 18446744073709551615 would turn into -1 and pass the range check below.
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  // A number written with a fraction is a float to the library, so 3.0 is refused where an integer
  // is wanted.
  if (!v.is_number_integer()) return false;
  const std::int64_t i = v.get<std::int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

// True for an empty array, so callers check the size as well.
bool AllNumbers(const json& array) { return std::all_of(array.begin(), array.end(), IsFloat); }

// Reads a component's declared fields from its JSON "fields" object.
class JsonFieldReader : public FieldVisitor {
 public:
  // Overrides: field name and value, a later one over an earlier one and over the fields.
  JsonFieldReader(Sourced fields, std::vector<std::pair<std::string, Sourced>> overrides,
                  Context context, GameObject& origin, std::vector<PendingReference>& pending)
      : fields_(std::move(fields)),
        overrides_(std::move(overrides)),
        context_(std::move(context)),
        origin_(origin),
        pending_(pending) {}

  // Must run after DescribeFields: a key counts as known only once a Visit call has looked it up
  // through Find. Run earlier, it would refuse the first key it met.
  void RejectUnknownFields() {
    for (const auto& [key, value] : fields_.value->items()) {
      // Moves the error place to the offending key, since the context still points at whatever was
      // looked up last.
      context_.place = fields_.place.At(key);
      if (used_.count(key) == 0) context_.Fail(key, "unknown field");
    }
    for (const auto& [key, value] : overrides_) {
      context_.place = value.place;
      if (used_.count(key) == 0) context_.Fail(key, "unknown field");
    }
  }

  // All Visit overloads share one pattern: the type the component declares picks the overload, an
  // absent field keeps the value the component already has, and a value of the wrong kind throws
  // before it is stored.
  void Visit(std::string_view name, int& value) override {
    if (const json* v = Find(name)) {
      if (!IsInt(*v)) Expected(name, "an integer", *v);
      value = v->get<int>();
    }
  }
  void Visit(std::string_view name, float& value) override {
    if (const json* v = Find(name)) {
      // Whole numbers are accepted here too: a float field may be written as 3.
      if (!IsFloat(*v)) Expected(name, "a number", *v);
      value = v->get<float>();
    }
  }
  void Visit(std::string_view name, bool& value) override {
    if (const json* v = Find(name)) {
      if (!v->is_boolean()) Expected(name, "true or false", *v);
      value = v->get<bool>();
    }
  }
  void Visit(std::string_view name, std::string& value) override {
    if (const json* v = Find(name)) {
      if (!v->is_string()) Expected(name, "a text", *v);
      value = v->get<std::string>();
    }
  }
  void Visit(std::string_view name, Vec2& value) override {
    if (const json* v = Find(name)) {
      if (!v->is_array() || v->size() != 2 || !AllNumbers(*v)) Expected(name, "[x, y]", *v);
      value = Vec2((*v)[0].get<float>(), (*v)[1].get<float>());
    }
  }
  void Visit(std::string_view name, Vec3& value) override {
    if (const json* v = Find(name)) value = ReadVec3(name, *v);
  }
  void Visit(std::string_view name, Color& value) override {
    if (const json* v = Find(name)) {
      if (!v->is_array() || (v->size() != 3 && v->size() != 4) || !AllNumbers(*v)) {
        Expected(name, "a colour [r, g, b] or [r, g, b, a]", *v);
      }
      // Three numbers give an opaque colour, as alpha falls back to 1.
      value = Color((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                    v->size() == 4 ? (*v)[3].get<float>() : 1.0F);
    }
  }
  void Visit(std::string_view name, std::vector<std::string>& value) override {
    if (const json* v = Find(name)) {
      if (!v->is_array()) Expected(name, "a list of texts", *v);
      // A list in the file replaces the component's default entries instead of adding to them. An
      // empty list therefore clears them, while an absent field keeps them.
      value.clear();
      for (const json& item : *v) {
        if (!item.is_string()) Expected(name, "a list of texts", *v);
        value.push_back(item.get<std::string>());
      }
    }
  }
  void Visit(std::string_view name, std::vector<Vec3>& value) override {
    if (const json* v = Find(name)) {
      if (!v->is_array()) Expected(name, "a list of [x, y, z]", *v);
      value.clear();
      for (const json& item : *v) value.push_back(ReadVec3(name, item));
    }
  }
  void Visit(std::string_view name, ActionList& value) override {
    const json* v = Find(name);
    if (v == nullptr) return;
    if (!v->is_array()) Expected(name, "a list of actions", *v);
    // The list gets its final size before any action is read, because ReadAction hands out a
    // reference to its action that is written to when references are resolved. Growing the vector
    // entry by entry would move the actions and leave those references dangling.
    value.actions.assign(v->size(), Action{});
    for (std::size_t i = 0; i < v->size(); ++i) ReadAction(name, (*v)[i], value.actions[i]);
  }
  void Visit(std::string_view name, Prefab& value) override {
    if (const json* v = Find(name)) {
      if (v->is_null()) {
        // An explicit null clears a default prefab; leaving the field out keeps it.
        value.path.clear();
      } else if (v->is_string()) {
        value.path = v->get<std::string>();
      } else {
        Expected(name, "a prefab file name", *v);
      }
    }
  }
  void VisitReference(std::string_view name, ReferenceSlot slot) override {
    const json* v = Find(name);
    // A required reference fails both when it is missing and when it is null. An optional one that
    // is missing is left untouched, but a null is passed on and assigned.
    if (slot.required && (v == nullptr || v->is_null())) {
      context_.Fail(name, "a reference is required, found " + (v ? Describe(*v) : "none"));
    }
    if (v != nullptr) AddReference(name, *v, std::move(slot.assign), slot.expectedType);
  }
  void VisitReferenceList(std::string_view name, ReferenceListSlot slot) override {
    const json* v = Find(name);
    // A wrong kind of value is reported here as too few references when a minimum is set;
    // otherwise the list check further down reports it.
    if (slot.minimum > 0 && (v == nullptr || !v->is_array() || v->size() < slot.minimum)) {
      const std::string count =
          slot.minimum == 1 ? "1 reference" : std::to_string(slot.minimum) + " references";
      context_.Fail(name, "needs at least " + count + ", found " + (v ? Describe(*v) : "none"));
    }
    if (v == nullptr) return;
    if (!v->is_array()) Expected(name, "a list of references", *v);
    // Every slot must exist before the assignments, which address it by index and mostly run
    // later, when references are resolved.
    slot.resize(v->size());
    for (std::size_t i = 0; i < v->size(); ++i) {
      // Any minimum above zero forbids null in the whole list: with a minimum of 1, two good
      // entries and one null still fail.
      if (slot.minimum > 0 && (*v)[i].is_null()) {
        context_.Fail(name, "entry " + std::to_string(i) + " is null; every entry is required");
      }
      // Copies the slot's function and the index, because the slot is a parameter of this call and
      // the closure may run after it has returned.
      auto assign = [assignAt = slot.assign, i](GameObject* object) { return assignAt(i, object); };
      AddReference(name, (*v)[i], std::move(assign), slot.expectedType);
    }
  }

 private:
  // The field's value, its place kept for error texts.
  const json* Find(std::string_view name) {
    // Searched from the back so that the last override of a name wins. The plain field is then
    // neither read nor checked, but marking the name as used covers both places.
    for (auto it = overrides_.rbegin(); it != overrides_.rend(); ++it) {
      if (it->first != name) continue;
      used_.insert(std::string(name));
      context_.place = it->second.place;
      return it->second.value;
    }
    auto it = fields_.value->find(name);
    if (it == fields_.value->end()) {
      // Without a value to point at, the place falls back to the fields object, so that a missing
      // required reference still names a location.
      context_.place = fields_.place;
      return nullptr;
    }
    used_.insert(std::string(name));
    context_.place = fields_.place.At(name);
    return &*it;
  }

  [[noreturn]] void Expected(std::string_view name, const char* what, const json& found) const {
    // Relies on the preceding Find having set the context's place to the field that is being read.
    context_.Fail(name, std::string("expected ") + what + ", found " + Describe(found));
  }

  Vec3 ReadVec3(std::string_view name, const json& v) const {
    if (!v.is_array() || v.size() != 3 || !AllNumbers(v)) Expected(name, "[x, y, z]", v);
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }

  void ReadAction(std::string_view name, const json& item, Action& action) {
    if (!item.is_object() || !item.contains("target") || !item.contains("operation")) {
      Expected(name, "an action {target, component, operation, argument}", item);
    }
    for (const auto& [key, value] : item.items()) {
      // Actions are checked key by key here because RejectUnknownFields sees only the names of
      // whole fields.
      if (key != "target" && key != "component" && key != "operation" && key != "argument") {
        context_.Fail(name, "unknown action key " + key);
      }
    }
    if (item.contains("component") && !item["component"].is_string()) {
      Expected(name, "a component name", item["component"]);
    }
    // An action without a component is addressed to "GameObject".
    action.component = item.value("component", std::string("GameObject"));
    if (!item["operation"].is_string()) Expected(name, "an operation name", item["operation"]);
    action.operation = item["operation"].get<std::string>();
    if (item.contains("argument")) action.argument = ReadArgument(name, item["argument"]);
    AddReference(
        name, item["target"],
        [&action](GameObject* object) {
          // Writes into the ActionList entry itself, which therefore has to stay at its address
          // until the references are resolved. Returning true accepts whatever object the path
          // leads to.
          action.target = object;
          return true;
        },
        "GameObject");
  }

  OperationArg ReadArgument(std::string_view name, const json& v) const {
    // The order decides the type: 3 becomes an int, 3.0 a float, and 3000000000, too large for an
    // int, also a float.
    if (v.is_boolean()) return v.get<bool>();
    if (IsInt(v)) return v.get<int>();
    if (IsFloat(v)) return v.get<float>();
    if (v.is_string()) return v.get<std::string>();
    Expected(name, "an int, number, bool or text argument", v);
  }

  void AddReference(std::string_view name, const json& v, std::function<bool(GameObject*)> assign,
                    std::string_view expectedType) {
    if (v.is_null()) {
      // Null needs no lookup, so it is assigned at once and not queued.
      assign(nullptr);
      return;
    }
    if (!v.is_string() || !v.get<std::string>().starts_with("@")) {
      Expected(name, "a reference \"@Path/To/Object\" or null", v);
    }
    // The text is stored without its "@", and the context is copied as it stands now, pointing at
    // this field; later fields move the reader's own context on.
    pending_.push_back(PendingReference{context_, std::string(name), v.get<std::string>().substr(1),
                                        &origin_, std::move(assign), expectedType});
  }

  Sourced fields_;
  std::vector<std::pair<std::string, Sourced>> overrides_;
  Context context_;
  GameObject& origin_;
  std::vector<PendingReference>& pending_;
  std::set<std::string, std::less<>> used_;
};

// An object as its definitions make it: the plain definition at the end of a chain of prefab
// instances, and what those instances change. Nothing is copied: the values stay in the scene
// document and the prefab cache, and the changes are applied as the object is built.
struct ObjectView {
  Sourced definition;
  std::vector<Override> overrides;  // the innermost instance's first; a later one wins
  std::vector<Sourced> extraComponents;
  std::vector<Sourced> extraChildren;
  std::vector<std::string> prefabs;  // the prefab files of the chain
};

// The object keys that an entry in "overrides" may name. The name is not among them, so the child
// names that override paths are matched against come from the definitions alone; an instance
// renames itself with its own "name" key.
const std::set<std::string, std::less<>> kObjectKeys = {"tag", "active", "position", "rotation",
                                                        "scale"};

// Turns JSON definitions into objects; references are resolved once the whole tree exists.
class Builder {
 public:
  Builder(Engine& engine, Scene& scene, std::function<const json&(const std::string&)> prefabs)
      : engine_(engine), scene_(scene), prefabs_(std::move(prefabs)) {}

  GameObject& Build(const Sourced& definition, GameObject* parent) {
    try {
      // Resolve flattens the prefab chain first, then BuildObject creates the object and, through
      // BuildChildren, resolves and builds everything below it.
      return BuildObject(Resolve(definition, 0), parent, {}, 0);
    } catch (const json::exception& e) {
      // The checks above leave none; should one slip through, it still names a file.
      Fail(definition, e.what());
    }
  }

  void ResolveReferences() {
    // Runs after all objects of the build exist, so a reference may point to an object defined
    // later in the file. A refusing assign means that the object was found but does not suit the
    // slot, which gets an error text of its own.
    for (PendingReference& ref : pending_) {
      GameObject* target = ResolvePath(scene_, ref.origin, ref.path);
      if (target == nullptr) ref.context.Fail(ref.field, "no object at @" + ref.path);
      if (!ref.assign(target)) {
        ref.context.Fail(ref.field, "@" + ref.path + " has no " + std::string(ref.expectedType));
      }
    }
    pending_.clear();
  }

 private:
  // Follows a definition through its prefab instances to the plain object they make.
  ObjectView Resolve(const Sourced& definition, int depth) {
    if (depth > kMaxObjectDepth) {
      Fail(definition, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    }
    const json& instance = *definition.value;
    if (!instance.is_object()) Fail(definition, "an object definition must be a JSON object");
    // A definition without a prefab ends the chain and is used as it is, with no changes yet.
    if (!instance.contains("prefab")) return ObjectView{definition, {}, {}, {}, {}};
    const json& file = instance["prefab"];
    if (!file.is_string() || file.get_ref<const std::string&>().empty()) {
      Fail(definition, "\"prefab\" must name a file");
    }
    const std::string& path = file.get_ref<const std::string&>();
    // The chain holds the prefabs being followed now and those whose children are being built, so
    // a prefab that contains itself is caught directly or through others. Without this, resolving
    // a self-referring prefab would not end at a plain object.
    if (std::find(prefabChain_.begin(), prefabChain_.end(), path) != prefabChain_.end()) {
      Fail(definition, "prefab " + path + " contains itself");
    }
    prefabChain_.push_back(path);
    // The depth stays the same because a prefab instance and the object it makes are one object,
    // not two levels. The address is kept in the view, so the reference from prefabs_ must stay
    // valid while further prefabs are loaded.
    ObjectView view = Resolve(Sourced{&prefabs_(path), Place{path, "/object"}}, depth);
    prefabChain_.pop_back();
    view.prefabs.push_back(path);
    // Applied after the inner definition has been resolved, which puts this instance's changes
    // behind those of the prefabs it uses.
    ApplyInstance(definition, view);
    return view;
  }

  void ApplyInstance(const Sourced& definition, ObjectView& view) const {
    const json& instance = *definition.value;
    for (const auto& [key, value] : instance.items()) {
      static const std::set<std::string, std::less<>> kKnown = {
          "prefab",   "name",  "tag",        "active",   "position",
          "rotation", "scale", "components", "children", "overrides"};
      if (kKnown.count(key) == 0) Fail(definition, "unknown key " + key + " in a prefab instance");
    }
    for (const char* key : {"name", "tag", "active", "position", "rotation", "scale"}) {
      if (instance.contains(key)) {
        // The instance's own header keys become overrides with an empty path. They are added
        // before the entries of "overrides", so a "position" listed there beats the instance's
        // plain "position".
        view.overrides.push_back(
            Override{"", key, Sourced{&instance[key], definition.place.At(key)}, key});
      }
    }
    for (const char* key : {"components", "children"}) {
      if (!instance.contains(key)) continue;
      const json& list = instance[key];
      if (!list.is_array()) Fail(definition, std::string(key) + " must be a list");
      // Collected apart from the definition's own lists: these components and children are added
      // to the prefab's and replace none of them.
      auto& extra = key == std::string_view("children") ? view.extraChildren : view.extraComponents;
      for (std::size_t i = 0; i < list.size(); ++i) {
        extra.push_back(Sourced{&list[i], definition.place.At(key).At(i)});
      }
    }
    if (!instance.contains("overrides")) return;
    const json& overrides = instance["overrides"];
    if (!overrides.is_object()) Fail(definition, "overrides must be an object");
    for (const auto& [key, value] : overrides.items()) {
      // Split at the first colon. "Body:Light.range" gives path "Body" and member "Light.range";
      // "Light.range" alone has an empty path and changes the instance itself.
      const std::size_t colon = key.find(':');
      Override change{colon == std::string::npos ? "" : key.substr(0, colon),
                      colon == std::string::npos ? key : key.substr(colon + 1),
                      Sourced{&value, definition.place.At("overrides").At(key)}, key};
      if (change.member.find('.') == std::string::npos && kObjectKeys.count(change.member) == 0) {
        Fail(change.value, "override " + key + " must name Type.field or an object key");
      }
      view.overrides.push_back(std::move(change));
    }
  }

  [[noreturn]] static void Fail(const Sourced& definition, const std::string& problem) {
    const json& value = *definition.value;
    // Looks for a name only in an object; a definition of another kind, or without a text as its
    // name, is shown as "?".
    const auto name = value.is_object() ? value.find("name") : value.end();
    const std::string shown =
        name != value.end() && name->is_string() ? name->get<std::string>() : std::string("?");
    throw SceneError(definition.place.Text() + ": " + shown + ": " + problem);
  }

  // The value an object key has after every change to it, or nullptr.
  static const Sourced* Header(const ObjectView& view, const std::vector<Override>& changes,
                               std::string_view key, Sourced& own) {
    // Walks backwards so that the latest change wins. The result points either into the changes or
    // at the caller's own variable, so it must be used before that variable is passed in again.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
      if (it->path.empty() && it->member == key) return &it->value;
    }
    const json& definition = *view.definition.value;
    const auto found = definition.find(key);
    if (found == definition.end()) return nullptr;
    own = Sourced{&*found, view.definition.place.At(key)};
    return &own;
  }

  static std::string NameOf(const ObjectView& view) {
    Sourced own{};
    const Sourced* name = Header(view, view.overrides, "name", own);
    // Empty for a missing name and for one that is not a text; BuildObject refuses both.
    return name != nullptr && name->value->is_string() ? name->value->get<std::string>() : "";
  }

  // The changes of the instances around the object (outer) come after its own (inner).
  GameObject& BuildObject(const ObjectView& view, GameObject* parent, std::vector<Override> outer,
                          int depth) {
    std::vector<Override> changes = view.overrides;
    // Appending the outer changes makes them win, since lookups search from the back: a scene that
    // moves a child inside a prefab beats the position which the prefab gave it.
    changes.insert(changes.end(), std::make_move_iterator(outer.begin()),
                   std::make_move_iterator(outer.end()));
    if (++objectCount_ > kMaxObjects) {
      Fail(view.definition, "more than " + std::to_string(kMaxObjects) + " objects");
    }
    const json& definition = *view.definition.value;
    // The name is looked up with the merged changes, not only the view's own, and has to be known
    // before the object is created.
    const std::string name = NameOf(ObjectView{view.definition, changes, {}, {}, {}});
    if (name.empty()) Fail(view.definition, "every object needs a name");
    GameObject& object = scene_.CreateObject(name, parent);
    const Context context{view.definition.place, object.Path(), ""};
    static const std::set<std::string, std::less<>> kKnown = {
        "name", "tag", "active", "position", "rotation", "scale", "components", "children"};
    for (const auto& [key, value] : definition.items()) {
      if (kKnown.count(key) == 0) context.Fail("", "unknown key " + key);
    }
    ReadObjectHeader(view, changes, object);
    AddComponents(view, changes, object, context);
    // While the children are built, this object's prefabs count as open again. Resolve had already
    // taken them off the chain, and without putting them back a child made from the same prefab
    // would pass its check and recurse. The resize afterwards removes exactly these entries, so
    // siblings may use the prefab.
    prefabChain_.insert(prefabChain_.end(), view.prefabs.begin(), view.prefabs.end());
    BuildChildren(view, changes, object, context, depth);
    prefabChain_.resize(prefabChain_.size() - view.prefabs.size());
    return object;
  }

  // The children of the object: its definition's, then those its instances add.
  static std::size_t ChildCount(const ObjectView& view) {
    const json& definition = *view.definition.value;
    const auto list = definition.find("children");
    return (list != definition.end() && list->is_array() ? list->size() : 0) +
           view.extraChildren.size();
  }
  static Sourced ChildAt(const ObjectView& view, std::size_t index) {
    const json& definition = *view.definition.value;
    const auto list = definition.find("children");
    const std::size_t own = list != definition.end() && list->is_array() ? list->size() : 0;
    // With two children in the definition and one added by an instance, index 2 gives the first
    // added child. Indexes from ChildCount always fall in one of the two lists.
    if (index >= own) return view.extraChildren[index - own];
    return Sourced{&(*list)[index], view.definition.place.At("children").At(index)};
  }

  // The name a child definition gives its object, through its prefab instances.
  std::string ChildName(const json* definition) {
    // The outermost name wins, just as it does when the object is built. The count bounds the
    // walk, since this lookup runs before the children are resolved and a circle of prefabs has
    // not been noticed yet.
    for (int depth = 0; definition->is_object() && depth <= kMaxObjectDepth; ++depth) {
      const auto name = definition->find("name");
      if (name != definition->end()) return name->is_string() ? name->get<std::string>() : "";
      const auto prefab = definition->find("prefab");
      if (prefab == definition->end() || !prefab->is_string()) break;
      definition = &prefabs_(prefab->get<std::string>());
    }
    return "";
  }

  void BuildChildren(const ObjectView& view, const std::vector<Override>& changes,
                     GameObject& object, const Context& context, int depth) {
    const json& definition = *view.definition.value;
    // Checked before counting, because ChildCount treats anything but a list as no children.
    if (definition.contains("children") && !definition["children"].is_array()) {
      context.Fail("", "children must be a list");
    }
    const std::size_t count = ChildCount(view);
    // Each change below this object goes to the last child of the name its path starts with.
    std::map<std::size_t, std::vector<Override>> passed;
    for (const Override& change : changes) {
      if (change.path.empty()) continue;
      const std::size_t slash = change.path.find('/');
      const std::string head = change.path.substr(0, slash);
      // The count itself stands for "not found", as it is one past the last valid index.
      std::size_t index = count;
      for (std::size_t i = 0; i < count; ++i) {
        if (ChildName(ChildAt(view, i).value) == head) index = i;
      }
      if (index == count) Fail(change.value, "override " + change.key + ": no child " + head);
      // The copy drops the first name of its path: "Body/Arm" reaches Body as "Arm", and Arm then
      // gets it with an empty path. Copies are queued in their original order, which keeps the
      // later change winning further down.
      Override below = change;
      below.path = slash == std::string::npos ? "" : change.path.substr(slash + 1);
      passed[index].push_back(std::move(below));
    }
    // One child at a time: a prefab's definition is read where it sits, never copied.
    for (std::size_t i = 0; i < count; ++i) {
      const auto changed = passed.find(i);
      // Each index is visited once, so its list of changes can be moved out. The raised depth is
      // what Resolve checks against the nesting limit.
      BuildObject(Resolve(ChildAt(view, i), depth + 1), &object,
                  changed == passed.end() ? std::vector<Override>{} : std::move(changed->second),
                  depth + 1);
    }
  }

  void ReadObjectHeader(const ObjectView& view, const std::vector<Override>& changes,
                        GameObject& object) const {
    auto context = [&](const Sourced& value) { return Context{value.place, object.Path(), ""}; };
    // One variable serves every lookup in this method, so each result is used up before the next
    // call to Header.
    Sourced own{};
    auto vec3 = [&](const char* key, Vec3 fallback) {
      const Sourced* found = Header(view, changes, key, own);
      if (found == nullptr) return fallback;
      const json& v = *found->value;
      if (!v.is_array() || v.size() != 3 || !AllNumbers(v)) {
        context(*found).Fail(key, "expected [x, y, z]");
      }
      return Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    };
    if (const Sourced* tag = Header(view, changes, "tag", own)) {
      if (!tag->value->is_string()) context(*tag).Fail("tag", "expected a text");
      object.SetTag(tag->value->get<std::string>());
    }
    // The transform is set in every case: missing keys mean the origin, no rotation and a scale of
    // 1. A missing tag or active key, in contrast, leaves what the new object has.
    object.transform().SetLocalPosition(vec3("position", Vec3(0.0F)));
    object.transform().SetLocalEulerAngles(vec3("rotation", Vec3(0.0F)));
    object.transform().SetLocalScale(vec3("scale", Vec3(1.0F)));
    if (const Sourced* active = Header(view, changes, "active", own)) {
      if (!active->value->is_boolean()) context(*active).Fail("active", "expected true or false");
      object.SetActive(active->value->get<bool>());
    }
  }

  void AddComponents(const ObjectView& view, const std::vector<Override>& changes,
                     GameObject& object, const Context& objectContext) {
    std::vector<Sourced> entries;
    const json& definition = *view.definition.value;
    if (definition.contains("components")) {
      const json& list = definition["components"];
      if (!list.is_array()) objectContext.Fail("", "components must be a list");
      for (std::size_t i = 0; i < list.size(); ++i) {
        entries.push_back(Sourced{&list[i], view.definition.place.At("components").At(i)});
      }
    }
    // Added components follow the definition's own, so when both have the same type a "Type.field"
    // change reaches the definition's.
    entries.insert(entries.end(), view.extraComponents.begin(), view.extraComponents.end());
    // The types are gathered before anything is attached, so that the changes can be matched to
    // components by index and an override of an absent type fails first.
    std::vector<std::string> types;
    for (const Sourced& entry : entries) {
      const json& e = *entry.value;
      const Context context{entry.place, objectContext.objectPath, ""};
      if (!e.is_object() || !e.contains("type") || !e["type"].is_string()) {
        context.Fail("", "a component needs a type");
      }
      types.push_back(e["type"].get<std::string>());
    }
    // A "Type.field" change goes to the first component of that type.
    std::vector<std::vector<std::pair<std::string, Sourced>>> fieldChanges(entries.size());
    for (const Override& change : changes) {
      // Changes for objects further down belong to BuildChildren, and object keys to
      // ReadObjectHeader; only "Type.field" members are left after this.
      if (!change.path.empty() || kObjectKeys.count(change.member) > 0 || change.member == "name") {
        continue;
      }
      const std::size_t dot = change.member.find('.');
      const std::string type = change.member.substr(0, dot);
      const auto it = std::find(types.begin(), types.end(), type);
      if (it == types.end())
        Fail(change.value, "override " + change.key + ": no component " + type);
      // For the types Mover, Light, Light, the change "Light.range" lands at index 1 as field
      // "range". The order of the changes is kept, and JsonFieldReader lets the last one win.
      fieldChanges[static_cast<std::size_t>(it - types.begin())].emplace_back(
          change.member.substr(dot + 1), change.value);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
      AddComponent(entries[i], types[i], std::move(fieldChanges[i]), object, objectContext);
    }
  }

  void AddComponent(const Sourced& entry, const std::string& type,
                    std::vector<std::pair<std::string, Sourced>> fieldChanges, GameObject& object,
                    const Context& objectContext) {
    const json& e = *entry.value;
    Context context{entry.place, objectContext.objectPath, ""};
    std::unique_ptr<Component> component = engine_.registry().Create(type);
    if (!component) context.Fail("", "unknown component type " + type);
    context.component = type;
    for (const auto& [key, value] : e.items()) {
      if (key != "type" && key != "enabled" && key != "fields") context.Fail(key, "unknown key");
    }
    // Static because Sourced keeps only a pointer. It lets a component without "fields" go through
    // the same reader, where overrides and required references still apply.
    static const json kNoFields = json::object();
    const bool hasFields = e.contains("fields");
    const Sourced fields{hasFields ? &e["fields"] : &kNoFields,
                         hasFields ? entry.place.At("fields") : entry.place};
    if (!fields.value->is_object()) context.Fail("fields", "expected an object");
    if (e.contains("enabled") && !e["enabled"].is_boolean()) {
      context.Fail("enabled", "expected true or false");
    }
    // Attached before its fields are read, since the reader and the queued references write
    // straight into the attached component.
    Component& attached = object.AttachComponent(std::move(component));
    if (e.contains("enabled")) attached.SetEnabled(e["enabled"].get<bool>());
    JsonFieldReader reader(fields, std::move(fieldChanges), context, object, pending_);
    // DescribeFields calls back into the reader once for each field it declares. The unknown-field
    // check must follow it, as it compares the keys with those calls.
    attached.DescribeFields(reader);
    reader.RejectUnknownFields();
  }

  Engine& engine_;
  Scene& scene_;
  std::function<const json&(const std::string&)> prefabs_;
  std::vector<PendingReference> pending_;
  std::vector<std::string> prefabChain_;  // the prefab files being built, outermost first
  int objectCount_ = 0;
};

// Activation waits until the whole tree is built and linked, even when building fails.
class BuildGuard {
 public:
  explicit BuildGuard(Lifecycle& lifecycle) : lifecycle_(lifecycle) {
    lifecycle_.BeginSceneBuild();
  }
  ~BuildGuard() {
    // After a success the lifecycle has already been ended with the real roots. If an exception
    // cuts the build short, it is ended here with none, so that it does not stay in build mode and
    // hold back later activations.
    if (lifecycle_.building()) lifecycle_.EndSceneBuild({});
  }
  BuildGuard(const BuildGuard&) = delete;
  BuildGuard& operator=(const BuildGuard&) = delete;

 private:
  Lifecycle& lifecycle_;
};

}  // namespace

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}
SceneLoader::~SceneLoader() = default;

// Only a SceneError is turned into false and kept in lastError_; other exceptions pass through to
// the caller. A successful load does not touch lastError_.
bool SceneLoader::LoadScene(Scene& scene, const std::filesystem::path& file) {
  try {
    // The parsed document is a temporary that lives until BuildScene returns, which is as long as
    // the builder's pointers into it are needed.
    BuildScene(scene, ReadDocument(file), file.string());
    return true;
  } catch (const SceneError& e) {
    lastError_ = e.what();
  }
  Log::Error("Scene not loaded: " + lastError_);
  return false;
}

void SceneLoader::BuildScene(Scene& scene, const json& document, const std::string& origin) {
  CheckDepth(document, origin);
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
    throw SceneError(origin + ": expected {\"objects\": [...]}");
  }
  std::vector<GameObject*> roots;
  {
    // Created before the first object, so that nothing is activated while the references are still
    // empty.
    BuildGuard guard(engine_.lifecycle());
    Builder builder(engine_, scene, [this](const std::string& path) -> const json& {
      return PrefabDefinition(path);
    });
    const json& objects = document["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
      roots.push_back(
          &builder.Build(Sourced{&objects[i], Place{origin, "/objects"}.At(i)}, nullptr));
    }
    // Done after all roots are built, so objects in different roots can refer to each other in
    // either direction, and before activation, so components start with their references filled
    // in.
    builder.ResolveReferences();
    engine_.lifecycle().EndSceneBuild(roots);
  }
}

// Returns null for any failure, after logging it. Unlike LoadScene it catches every standard
// exception and leaves lastError_ alone. An empty prefab path is reported this way too, because
// Resolve insists on a file name.
GameObject* SceneLoader::Instantiate(Scene& scene, const Prefab& prefab, GameObject* parent) {
  try {
    GameObject* object = nullptr;
    BuildGuard guard(engine_.lifecycle());
    Builder builder(engine_, scene, [this](const std::string& path) -> const json& {
      return PrefabDefinition(path);
    });
    // Wraps the path in a minimal instance definition, so a prefab made at run time takes the same
    // route through Resolve as one placed in a scene.
    const json instance{{"prefab", prefab.path}};
    object = &builder.Build(Sourced{&instance, Place{prefab.path, ""}}, parent);
    builder.ResolveReferences();
    engine_.lifecycle().EndSceneBuild({object});
    return object;
  } catch (const std::exception& e) {
    Log::Error(std::string("Prefab not instantiated: ") + e.what());
    return nullptr;
  }
}

const json& SceneLoader::PrefabDefinition(const std::string& path) {
  auto it = prefabCache_.find(path);
  if (it != prefabCache_.end()) return *it->second;
  // Reached only for a path that is not cached. If reading or checking throws, nothing is stored,
  // and the next request reads the file again.
  json document = ReadDocument(engine_.assetDir() / path);
  if (!document.is_object() || !document.contains("object")) {
    throw SceneError(path + ": a prefab file holds {\"object\": {...}}");
  }
  // Held through a pointer so that the definition keeps its address while the cache grows; views
  // under construction point into it. The reference below is taken before the pointer is moved and
  // stays valid, as the JSON itself does not move.
  auto stored = std::make_unique<json>(std::move(document["object"]));
  const json& ref = *stored;
  prefabCache_.emplace(path, std::move(stored));
  return ref;
}

}  // namespace engine
