/*
 * Reads scene and prefab files in JSON and builds objects from them. Scenes and single prefabs
 * share one path: a Builder expands prefab instances into plain definitions, then creates the
 * objects and attaches their components, whose declared fields a JsonFieldReader fills in.
 * References are only collected on the way and looked up once the whole tree exists; the lifecycle
 * hooks run after that, so Awake finds its fields linked. Bad data is reported by exceptions,
 * which LoadScene and Instantiate turn into a logged error. Parsed prefab definitions stay in a
 * cache that later builds use again.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

using nlohmann::json;

// Limits that keep a damaged or hostile file from exhausting the stack or memory. The shipped
// scenes stay far below them.
constexpr int kMaxJsonDepth = 64;
// Depth counts from 0 at a root, so 25 levels fit. In a scene file the innermost object then sits
// at JSON level 3 + 2 * 24 = 51, within kMaxJsonDepth. Prefabs can stack objects across files,
// which the JSON limit of a single file does not catch.
constexpr int kMaxObjectDepth = 24;
// Counted per Builder, so the limit spans all the roots of one scene with their expanded prefabs,
// and starts anew for each Instantiate.
constexpr int kMaxObjects = 20000;
constexpr std::size_t kSketchLength = 60;

// Counted with a stack of its own: the document may be deep enough to overflow the call stack.
bool NestedDeeperThan(const json& root, int limit) {
  // Only lists and objects count as levels, the root being 1. With a limit of 2, [[1]] passes,
  // because the number at level 3 is skipped, while [[[]]] has a list at level 3 and fails.
  std::vector<std::pair<const json*, int>> open{{&root, 1}};
  while (!open.empty()) {
    // A copy, not a reference: pop_back and the later emplace_back would leave a reference
    // dangling.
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
    throw SceneError(origin + ": values nested deeper than " + std::to_string(kMaxJsonDepth) +
                     " levels");
  }
}

json ReadJsonFile(const std::filesystem::path& file) {
  // A folder opens like a file and then fails every read.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw SceneError(file.string() + ": is a folder");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SceneError(file.string() + ": cannot open the file");
  json document;
  try {
    document = json::parse(in);
  } catch (const json::parse_error& e) {
    throw SceneError(file.string() + ": not valid JSON: " + e.what());
  } catch (const std::ios_base::failure& e) {
    throw SceneError(file.string() + ": cannot read the file: " + e.what());
  }
  CheckDepth(document, file.string());
  return document;
}

// Appends a bounded sketch of the value: the first few items at the first few levels only.
void Sketch(const json& value, std::string& out, int depth) {
  if (out.size() > kSketchLength) return;
  if (!value.is_structured()) {
    // A long text is cut before it is dumped. One of 100 plain letters becomes 60, or 62
    // characters with its quotes, and Describe then shortens that to 57 plus "...".
    const json shown =
        value.is_string() && value.get_ref<const std::string&>().size() > kSketchLength
            ? json(value.get_ref<const std::string&>().substr(0, kSketchLength))
            : value;
    // The cut above goes by bytes and can split a UTF-8 character; without the replace handler,
    // dump would throw on it and hide the real error.
    out += shown.dump(-1, ' ', false, json::error_handler_t::replace);
    return;
  }
  const bool array = value.is_array();
  out += array ? '[' : '{';
  // The fourth level is shown only as a mark: [[[[1]]]] comes out as [[[[...]]]].
  if (depth >= 3 && !value.empty()) out += "...";
  for (auto it = value.begin(); depth < 3 && it != value.end() && out.size() <= kSketchLength;
       ++it) {
    if (it != value.begin()) out += ',';
    if (!array) out += json(it.key()).dump(-1, ' ', false, json::error_handler_t::replace) + ':';
    Sketch(*it, out, depth + 1);
  }
  out += array ? ']' : '}';
}

std::string Describe(const json& value) {
  std::string text;
  Sketch(value, text, 0);
  return text.size() > kSketchLength ? text.substr(0, kSketchLength - 3) + "..." : text;
}

// Where a value comes from, for error texts.
struct Context {
  std::string file;
  std::string objectPath;
  std::string component;

  // Leaves out the parts that are empty. A component field gives "file: Root/Door: Light.range:
  // problem", an object key gives "file: Root/Door.position: problem".
  [[noreturn]] void Fail(std::string_view field, const std::string& problem) const {
    std::string where = file + ": " + objectPath;
    if (!component.empty()) where += ": " + component;
    if (!field.empty()) where += "." + std::string(field);
    throw SceneError(where + ": " + problem);
  }
};

// A reference seen in the file but not yet looked up. It carries its own copy of the context,
// because the reader that met it is gone by the time the path is resolved. The expected type is
// only a view, so its text must live until then.
struct PendingReference {
  Context context;
  std::string field;
  std::string path;
  GameObject* origin;
  std::function<bool(GameObject*)> assign;
  std::string_view expectedType;
};

GameObject* ResolvePath(Scene& scene, GameObject* origin, std::string_view path) {
  if (path.starts_with("./")) return origin->FindChild(path.substr(2));
  if (path == ".") return origin;
  if (path.starts_with("../")) {
    GameObject* parent = origin->parent();
    const std::string_view rest = path.substr(3);
    // Each further "../" climbs one more level; above a scene root lie the other roots.
    if (rest.starts_with("../") || rest == "..") {
      return parent == nullptr ? nullptr : ResolvePath(scene, parent, rest);
    }
    // From Root/A, "../B" means Root/B. From a root object there is no parent to search, so "../B"
    // finds the root named B.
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
  // Unsigned values are tested first, because a huge one would wrap when read as a signed 64-bit
  // number. 3000000000 is refused as too large for an int, and 2.0 because JSON holds it as a
  // floating-point number.
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<int>::max();
  if (!v.is_number_integer()) return false;
  const std::int64_t i = v.get<std::int64_t>();
  return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

// True for an empty list as well, so callers check the size too.
bool AllNumbers(const json& array) { return std::all_of(array.begin(), array.end(), IsFloat); }

// Reads a component's declared fields from its JSON "fields" object.
class JsonFieldReader : public FieldVisitor {
 public:
  JsonFieldReader(const json& fields, Context context, GameObject& origin,
                  std::vector<PendingReference>& pending)
      : fields_(fields), context_(std::move(context)), origin_(origin), pending_(pending) {}

  void RejectUnknownFields() const {
    // Has to run after DescribeFields: a field counts as known only once a Visit call has asked
    // for it through Find.
    for (const auto& [key, value] : fields_.items()) {
      if (used_.count(key) == 0) context_.Fail(key, "unknown field");
    }
  }

  void Visit(std::string_view name, int& value) override {
    // As in the other Visit methods, a field missing from the file leaves the component's own
    // default untouched.
    if (const json* v = Find(name)) {
      if (!IsInt(*v)) Expected(name, "an integer", *v);
      value = v->get<int>();
    }
  }
  void Visit(std::string_view name, float& value) override {
    if (const json* v = Find(name)) {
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
      value = Color((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                    v->size() == 4 ? (*v)[3].get<float>() : 1.0F);
    }
  }
  void Visit(std::string_view name, std::vector<std::string>& value) override {
    if (const json* v = Find(name)) {
      if (!v->is_array()) Expected(name, "a list of texts", *v);
      // The list in the file replaces the component's default entries; it is not added to them.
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
    // Sized once before any entry is read. The reference callbacks keep the address of their
    // action until ResolveReferences, so the list must not grow or move before then.
    value.actions.assign(v->size(), Action{});
    for (std::size_t i = 0; i < v->size(); ++i) ReadAction(name, (*v)[i], value.actions[i]);
  }
  void Visit(std::string_view name, Prefab& value) override {
    if (const json* v = Find(name)) {
      if (v->is_null()) {
        // Null stands for no prefab and leaves an empty path, which Instantiate later answers with
        // a logged error and a null result.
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
    // A missing field and an explicit null are both refused for a required slot. For an optional
    // one, null is assigned and a missing field changes nothing.
    if (slot.required && (v == nullptr || v->is_null())) {
      context_.Fail(name, "a reference is required, found " + (v ? Describe(*v) : "none"));
    }
    if (v != nullptr) AddReference(name, *v, std::move(slot.assign), slot.expectedType);
  }
  void VisitReferenceList(std::string_view name, ReferenceListSlot slot) override {
    const json* v = Find(name);
    // Checks the length before anything is resized. With a minimum of 2, a missing field, a value
    // that is no list and a list of one entry all fail here.
    if (slot.minimum > 0 && (v == nullptr || !v->is_array() || v->size() < slot.minimum)) {
      const std::string count =
          slot.minimum == 1 ? "1 reference" : std::to_string(slot.minimum) + " references";
      context_.Fail(name, "needs at least " + count + ", found " + (v ? Describe(*v) : "none"));
    }
    if (v == nullptr) return;
    if (!v->is_array()) Expected(name, "a list of references", *v);
    // Entries are assigned by index, some only when references are resolved, so the slots must
    // exist first.
    slot.resize(v->size());
    for (std::size_t i = 0; i < v->size(); ++i) {
      // A null entry would satisfy the count without giving an object. Lists with no minimum may
      // hold nulls, which keep their position.
      if (slot.minimum > 0 && (*v)[i].is_null()) {
        context_.Fail(name, "entry " + std::to_string(i) + " is null; every entry is required");
      }
      // Each entry takes its own copy of the callback together with its index, since the slot
      // itself is gone when the references are resolved.
      auto assign = [assignAt = slot.assign, i](GameObject* object) { return assignAt(i, object); };
      AddReference(name, (*v)[i], std::move(assign), slot.expectedType);
    }
  }

 private:
  const json* Find(std::string_view name) {
    auto it = fields_.find(name);
    if (it == fields_.end()) return nullptr;
    // Marks the key as used, which RejectUnknownFields relies on.
    used_.insert(std::string(name));
    return &*it;
  }

  [[noreturn]] void Expected(std::string_view name, const char* what, const json& found) const {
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
      if (key != "target" && key != "component" && key != "operation" && key != "argument") {
        context_.Fail(name, "unknown action key " + key);
      }
    }
    // An action without a component name is meant for the object itself.
    action.component = item.value("component", std::string("GameObject"));
    if (!item["operation"].is_string()) Expected(name, "an operation name", item["operation"]);
    action.operation = item["operation"].get<std::string>();
    if (item.contains("argument")) action.argument = ReadArgument(name, item["argument"]);
    // The callback accepts whatever object the path finds; whether that object has the named
    // component and operation is not checked here.
    AddReference(
        name, item["target"],
        [&action](GameObject* object) {
          action.target = object;
          return true;
        },
        "GameObject");
  }

  OperationArg ReadArgument(std::string_view name, const json& v) const {
    if (v.is_boolean()) return v.get<bool>();
    // Integers are tried before floats, because IsFloat accepts them too: 3 stays an int and 3.0
    // becomes a float. 3000000000 does not fit an int and is passed on as a float.
    if (IsInt(v)) return v.get<int>();
    if (IsFloat(v)) return v.get<float>();
    if (v.is_string()) return v.get<std::string>();
    Expected(name, "an int, number, bool or text argument", v);
  }

  void AddReference(std::string_view name, const json& v, std::function<bool(GameObject*)> assign,
                    std::string_view expectedType) {
    // Null needs no lookup and is assigned at once. Any other value must be a text such as
    // "@Root/Door", which is queued without its "@" as "Root/Door".
    if (v.is_null()) {
      assign(nullptr);
      return;
    }
    if (!v.is_string() || !v.get<std::string>().starts_with("@")) {
      Expected(name, "a reference \"@Path/To/Object\" or null", v);
    }
    pending_.push_back(PendingReference{context_, std::string(name), v.get<std::string>().substr(1),
                                        &origin_, std::move(assign), expectedType});
  }

  const json& fields_;
  Context context_;
  GameObject& origin_;
  std::vector<PendingReference>& pending_;
  std::set<std::string, std::less<>> used_;
};

// Turns JSON definitions into objects; references are resolved once the whole tree exists.
class Builder {
 public:
  Builder(Engine& engine, Scene& scene, std::string file,
          std::function<const json&(const std::string&)> prefabs)
      : engine_(engine), scene_(scene), file_(std::move(file)), prefabs_(std::move(prefabs)) {}

  GameObject& Build(const json& definition, GameObject* parent) {
    // Expansion finishes for the whole definition before the first object is created, so a faulty
    // prefab or override fails before this definition has added anything to the scene.
    return BuildObject(Expand(definition, 0), parent);
  }

  void ResolveReferences() {
    for (PendingReference& ref : pending_) {
      GameObject* target = ResolvePath(scene_, ref.origin, ref.path);
      if (target == nullptr) ref.context.Fail(ref.field, "no object at @" + ref.path);
      // The callback returns false when the object exists but does not suit the slot, which gets a
      // different error text from a path that leads nowhere.
      if (!ref.assign(target)) {
        ref.context.Fail(ref.field, "@" + ref.path + " has no " + std::string(ref.expectedType));
      }
    }
    pending_.clear();
  }

 private:
  // Replaces prefab instances by the prefab's definition with the instance's changes applied.
  json Expand(const json& definition, int depth) {
    if (depth > kMaxObjectDepth) {
      Fail(definition, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    }
    if (!definition.is_object()) Fail(definition, "an object definition must be a JSON object");
    // A prefab instance leaves before the count below, because the definition it stands for is
    // counted when that is expanded in turn.
    if (definition.contains("prefab")) return ExpandPrefab(definition, depth);
    if (++objectCount_ > kMaxObjects) {
      Fail(definition, "more than " + std::to_string(kMaxObjects) + " objects");
    }
    json result = definition;
    if (result.contains("children")) {
      if (!result["children"].is_array()) Fail(definition, "children must be a list");
      // Works on the copy, so a cached prefab definition is never changed by the instance being
      // expanded.
      for (json& child : result["children"]) child = Expand(child, depth + 1);
    }
    return result;
  }

  json ExpandPrefab(const json& instance, int depth) {
    const json& file = instance["prefab"];
    if (!file.is_string() || file.get_ref<const std::string&>().empty()) {
      Fail(instance, "\"prefab\" must name a file");
    }
    const std::string& path = file.get_ref<const std::string&>();
    // The chain holds only the files open at this moment. A file that leads back to itself through
    // others is caught, while two instances of one prefab side by side are fine, since the first
    // is popped before the second begins.
    if (std::find(prefabChain_.begin(), prefabChain_.end(), path) != prefabChain_.end()) {
      Fail(instance, "prefab " + path + " contains itself");
    }
    prefabChain_.push_back(path);
    // The depth stays the same, as the prefab's object takes the place of the instance and is not
    // a child of it.
    json result = Expand(prefabs_(path), depth);
    prefabChain_.pop_back();
    ApplyInstance(instance, result, depth);
    return result;
  }

  // Applies the changes in a fixed order: object keys replace the prefab's values, components and
  // children are appended to its lists, and overrides come last, so that they can reach the
  // appended entries as well.
  void ApplyInstance(const json& instance, json& target, int depth) {
    for (const auto& [key, value] : instance.items()) {
      static const std::set<std::string, std::less<>> kKnown = {
          "prefab",   "name",  "tag",        "active",   "position",
          "rotation", "scale", "components", "children", "overrides"};
      if (kKnown.count(key) == 0) Fail(instance, "unknown key " + key + " in a prefab instance");
    }
    for (const char* key : {"name", "tag", "active", "position", "rotation", "scale"}) {
      if (instance.contains(key)) target[key] = instance[key];
    }
    for (const char* key : {"components", "children"}) {
      if (!instance.contains(key)) continue;
      if (!instance[key].is_array()) Fail(instance, std::string(key) + " must be a list");
      for (const json& item : instance[key]) {
        // Added children may be prefab instances themselves and have not been through Expand yet.
        // Components hold no prefabs and go in as they are.
        target[key].push_back(key == std::string_view("children") ? Expand(item, depth + 1) : item);
      }
    }
    if (instance.contains("overrides")) {
      if (!instance["overrides"].is_object()) Fail(instance, "overrides must be an object");
      for (const auto& [key, value] : instance["overrides"].items()) {
        ApplyOverride(target, key, value);
      }
    }
  }

  void ApplyOverride(json& root, const std::string& key, const json& value) {
    // Splits the key at the first colon and the rest at its first dot. "Arm/Hand:Light.range"
    // gives the child path Arm/Hand, the type Light and the field range; "Arm:active" sets an
    // object key on Arm; without a colon the override applies to the prefab's top object.
    const std::size_t colon = key.find(':');
    const std::string childPath = colon == std::string::npos ? "" : key.substr(0, colon);
    const std::string member = colon == std::string::npos ? key : key.substr(colon + 1);
    const std::size_t dot = member.find('.');
    static const std::set<std::string, std::less<>> kObjectKeys = {"tag", "active", "position",
                                                                   "rotation", "scale"};
    if (dot == std::string::npos && kObjectKeys.count(member) == 0) {
      Fail(root, "override " + key + " must name Type.field or an object key");
    }
    json* object = &root;
    std::string_view rest = childPath;
    while (!rest.empty()) {
      const std::size_t slash = rest.find('/');
      const std::string part(rest.substr(0, slash));
      rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
      json* next = nullptr;
      for (json& child : (*object)["children"]) {
        // The search does not stop at a match, so among children of the same name the last one is
        // taken.
        if (child.value("name", std::string()) == part) next = &child;
      }
      if (next == nullptr) Fail(root, "override " + key + ": no child " + part);
      object = next;
    }
    if (dot == std::string::npos) {
      (*object)[member] = value;
      return;
    }
    const std::string type = member.substr(0, dot);
    for (json& component : (*object)["components"]) {
      // The first component of the type takes the value. It replaces the whole field, lists
      // included, and the fields object is created if the component had none.
      if (component.value("type", std::string()) == type) {
        component["fields"][member.substr(dot + 1)] = value;
        return;
      }
    }
    Fail(root, "override " + key + ": no component " + type);
  }

  [[noreturn]] void Fail(const json& definition, const std::string& problem) const {
    const std::string name =
        definition.is_object() ? definition.value("name", std::string("?")) : "?";
    throw SceneError(file_ + ": " + name + ": " + problem);
  }

  GameObject& BuildObject(const json& def, GameObject* parent) {
    // The keys "prefab" and "overrides" are absent, because expansion has already used them up. An
    // "overrides" key on a plain object is therefore reported as unknown.
    static const std::set<std::string, std::less<>> kKnown = {
        "name", "tag", "active", "position", "rotation", "scale", "components", "children"};
    const std::string name = def.value("name", std::string());
    if (name.empty()) Fail(def, "every object needs a name");
    GameObject& object = scene_.CreateObject(name, parent);
    const Context context{file_, object.Path(), ""};
    for (const auto& [key, value] : def.items()) {
      if (kKnown.count(key) == 0) context.Fail("", "unknown key " + key);
    }
    ReadObjectHeader(def, object, context);
    if (def.contains("components")) {
      for (const json& entry : def["components"]) AddComponent(entry, object, context);
    }
    if (def.contains("children")) {
      for (const json& child : def["children"]) BuildObject(child, &object);
    }
    return object;
  }

  void ReadObjectHeader(const json& def, GameObject& object, const Context& context) {
    auto vec3 = [&](const char* key, Vec3 fallback) {
      if (!def.contains(key)) return fallback;
      const json& v = def[key];
      if (!v.is_array() || v.size() != 3 || !AllNumbers(v)) context.Fail(key, "expected [x, y, z]");
      return Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    };
    if (def.contains("tag")) object.SetTag(def["tag"].get<std::string>());
    // Position, rotation and scale are set even when the file leaves them out, with zero, zero and
    // one.
    object.transform().SetLocalPosition(vec3("position", Vec3(0.0F)));
    object.transform().SetLocalEulerAngles(vec3("rotation", Vec3(0.0F)));
    object.transform().SetLocalScale(vec3("scale", Vec3(1.0F)));
    if (def.contains("active")) {
      if (!def["active"].is_boolean()) context.Fail("active", "expected true or false");
      object.SetActive(def["active"].get<bool>());
    }
  }

  void AddComponent(const json& entry, GameObject& object, const Context& objectContext) {
    if (!entry.is_object() || !entry.contains("type")) {
      objectContext.Fail("", "a component needs a type");
    }
    const std::string type = entry["type"].get<std::string>();
    std::unique_ptr<Component> component = engine_.registry().Create(type);
    if (!component) objectContext.Fail("", "unknown component type " + type);
    Context context = objectContext;
    context.component = type;
    for (const auto& [key, value] : entry.items()) {
      if (key != "type" && key != "enabled" && key != "fields") context.Fail(key, "unknown key");
    }
    // Static, because the reader keeps a reference to its fields and not a copy.
    static const json kNoFields = json::object();
    const json& fields = entry.contains("fields") ? entry["fields"] : kNoFields;
    if (!fields.is_object()) context.Fail("fields", "expected an object");
    // The object owns the component from here on. Activate returns at once during a build, so the
    // lifecycle does not start the component before its fields are read.
    Component& attached = object.AttachComponent(std::move(component));
    if (entry.contains("enabled")) attached.SetEnabled(entry["enabled"].get<bool>());
    JsonFieldReader reader(fields, context, object, pending_);
    attached.DescribeFields(reader);
    reader.RejectUnknownFields();
  }

  Engine& engine_;
  Scene& scene_;
  std::string file_;
  std::function<const json&(const std::string&)> prefabs_;
  std::vector<PendingReference> pending_;
  std::vector<std::string> prefabChain_;  // the prefab files being expanded, outermost first
  int objectCount_ = 0;
};

// Activation waits until the whole tree is built and linked, even when building fails.
class BuildGuard {
 public:
  explicit BuildGuard(Lifecycle& lifecycle) : lifecycle_(lifecycle) {
    lifecycle_.BeginSceneBuild();
  }
  ~BuildGuard() {
    // After a good build EndSceneBuild has already run and nothing is left to do. When an
    // exception passes through, the empty list ends the build state without running a hook; left
    // on, that state would hold back every later activation.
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

bool SceneLoader::LoadScene(Scene& scene, const std::filesystem::path& file) {
  try {
    // Only errors in the data are caught below; other exceptions, such as one thrown by a
    // component's hook, pass on to the caller.
    BuildScene(scene, ReadJsonFile(file), file.string());
    return true;
  } catch (const SceneError& e) {
    lastError_ = e.what();
  } catch (const nlohmann::json::exception& e) {
    lastError_ = file.string() + ": " + e.what();
  }
  Log::Error("Scene not loaded: " + lastError_);
  return false;
}

void SceneLoader::BuildScene(Scene& scene, const json& document, const std::string& origin) {
  // Must come before the Builder, whose expansion and copies recurse through the document.
  CheckDepth(document, origin);
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
    throw SceneError(origin + ": expected {\"objects\": [...]}");
  }
  std::vector<GameObject*> roots;
  {
    BuildGuard guard(engine_.lifecycle());
    Builder builder(engine_, scene, origin, [this](const std::string& path) -> const json& {
      return PrefabDefinition(path);
    });
    for (const json& definition : document["objects"])
      roots.push_back(&builder.Build(definition, nullptr));
    // Runs after the last root is built, so an object may refer to one that stands later in the
    // file. It must also come before EndSceneBuild, whose hooks may use the linked objects.
    builder.ResolveReferences();
    engine_.lifecycle().EndSceneBuild(roots);
  }
}

GameObject* SceneLoader::Instantiate(Scene& scene, const Prefab& prefab, GameObject* parent) {
  try {
    GameObject* object = nullptr;
    BuildGuard guard(engine_.lifecycle());
    Builder builder(engine_, scene, prefab.path, [this](const std::string& path) -> const json& {
      return PrefabDefinition(path);
    });
    // Wraps the path in an instance without changes, so a prefab made at run time goes through the
    // same expansion, limits and checks as one placed in a scene.
    object = &builder.Build(json{{"prefab", prefab.path}}, parent);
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
  json document = ReadJsonFile(engine_.assetDir() / path);
  if (!document.is_object() || !document.contains("object")) {
    throw SceneError(path + ": a prefab file holds {\"object\": {...}}");
  }
  // Held by pointer, so the definition keeps its address while nested prefabs add entries to the
  // cache; Expand is still reading the outer one at that time.
  auto stored = std::make_unique<json>(std::move(document["object"]));
  const json& ref = *stored;
  prefabCache_.emplace(path, std::move(stored));
  return ref;
}

}  // namespace engine
