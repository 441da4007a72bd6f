/*
 * Turns JSON scene text into objects and checks both the result and the errors. Build parses a
 * text and hands it to the loader with a fresh empty scene; Get then looks up a component by
 * object path, so a scene has to be built before Get is used. An error inside Build reaches the
 * test as a SceneError, while LoadSceneFile catches the failure, logs it and returns false. The
 * tests go from refused input to references, prefabs with overrides, action lists and plain
 * fields, with Holder as the usual target and Needs covering the rules for required references.
 */
#include "engine/core/SceneLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Declares references that its code would use without a test.
class Needs : public Component {
  // The component must be registered under this name before a scene can use it as a "type"; the
  // fixture's constructor does that.
  ENGINE_COMPONENT(Needs)
 public:
  Probe* probe = nullptr;
  std::vector<GameObject*> list;
  GameObject* spare = nullptr;

  // The strings are the keys looked up under "fields" and also the names shown in errors, such as
  // "Needs.probe". A probe that is null or left out is refused. The list needs two entries or
  // more, none of them null. With no rule given, spare may be left out and then stays null.
  void DescribeFields(FieldVisitor& v) override {
    v.Visit("probe", probe, Required);
    v.Visit("list", list, RequiredAtLeast(2));
    v.Visit("spare", spare);
  }
};

class SceneLoaderTest : public CoreTest {
 protected:
  // Runs before each test body, because a text that names "Needs" would otherwise end in the
  // "unknown component type" error.
  SceneLoaderTest() { engine_.registry().Register<Needs>(); }

  // Builds the scene from a JSON text as if it came from "level.json".
  void Build(const std::string& text) {
    // Parsing comes first, so malformed JSON throws the JSON library's own exception and not a
    // SceneError. The last argument is only a label for messages, which is why expected errors
    // begin with "level.json" although no such file is read.
    engine_.loader().BuildScene(engine_.CreateEmptyScene(), nlohmann::json::parse(text),
                                "level.json");
  }
  template <class T>
  T& Get(const std::string& path) {
    GameObject* object = scene().Find(path);
    // A mistyped path ends the test with the path in the message, before the pointer is used. The
    // object found must also hold a T, since the result is a reference.
    if (object == nullptr) throw std::runtime_error("no object " + path);
    return *object->GetComponent<T>();
  }
};

struct ErrorCase {
  const char* name;
  // Must be one complete JSON object, as it is pasted between the brackets of Root's "children"
  // list.
  const char* child;  // the definition of Root/Child
  // Compared with the whole error text, so a change of wording or of the JSON pointer in the
  // loader has to be made here too.
  const char* message;
};

// Inherits the fixture for Build and the parameter interface for GetParam, so each case gets its
// own fixture with a new engine.
class SceneFileErrorTest : public SceneLoaderTest,
                           public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SceneFileErrorTest, NamesFileObjectPathAndField) {
  // The child becomes the first entry of the first object, which gives the pointer
  // /objects/0/children/0 in the messages. The closing text ends, in order, the children list,
  // Root, the objects list and the document.
  const std::string text =
      std::string(R"({"objects": [{"name": "Root", "children": [)") + GetParam().child + "]}]}";
  try {
    Build(text);
    // Reached only if the loader accepts the bad text; without it such a case would pass silently.
    FAIL() << "built without an error";
  } catch (const SceneError& e) {
    // Compares the full text rather than a part, so the file, the JSON pointer, the object path
    // and the field are all pinned down.
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// Messages run from file and JSON pointer to object path and problem. A missing field has no place
// of its own, so RequiredReferenceMissing points at "fields", whereas the null one points at
// "fields/probe". A prefab entry without a name shows as "?". Errors inside a prefab name the
// prefab's file instead of level.json. 4294967296 is 2^32, one more than 32 bits can hold, and
// 1e300 is beyond the range of a float; both are refused rather than narrowed. The lambda takes
// the test name from the case, so names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Errors, SceneFileErrorTest,
    ::testing::Values(
        ErrorCase{"UnknownField",
                  R"({"name": "Child", "components": [{"type": "Holder", "fields": {"cont": 1}}]})",
                  "level.json at /objects/0/children/0/components/0/fields/cont: Root/Child: "
                  "Holder.cont: unknown field"},
        ErrorCase{
            "WrongType",
            R"({"name": "Child", "components": [{"type": "Holder", "fields": {"count": "5"}}]})",
            "level.json at /objects/0/children/0/components/0/fields/count: Root/Child: "
            "Holder.count: expected an integer, found \"5\""},
        ErrorCase{
            "WrongVector",
            R"({"name": "Child", "components": [{"type": "Holder", "fields": {"offset": [1, 2]}}]})",
            "level.json at /objects/0/children/0/components/0/fields/offset: Root/Child: "
            "Holder.offset: expected [x, y, z], found [1,2]"},
        ErrorCase{
            "MissingReference",
            R"({"name": "Child", "components": [{"type": "Holder", "fields": {"target": "@Root/Gone"}}]})",
            "level.json at /objects/0/children/0/components/0/fields/target: Root/Child: "
            "Holder.target: no object at @Root/Gone"},
        ErrorCase{
            "ReferenceWithoutTheComponent",
            R"({"name": "Child", "components": [{"type": "Holder", "fields": {"probe": "@Root"}}]})",
            "level.json at /objects/0/children/0/components/0/fields/probe: Root/Child: "
            "Holder.probe: @Root has no Probe"},
        ErrorCase{
            "NotAReference",
            R"({"name": "Child", "components": [{"type": "Holder", "fields": {"target": "Root"}}]})",
            "level.json at /objects/0/children/0/components/0/fields/target: Root/Child: "
            "Holder.target: expected a reference \"@Path/To/Object\" "
            "or null, found \"Root\""},
        ErrorCase{"UnknownComponent", R"({"name": "Child", "components": [{"type": "Nope"}]})",
                  "level.json at /objects/0/children/0/components/0: Root/Child: unknown component "
                  "type Nope"},
        ErrorCase{"UnknownObjectKey", R"({"name": "Child", "colour": [1, 0, 0]})",
                  "level.json at /objects/0/children/0: Root/Child: unknown key colour"},
        ErrorCase{
            "FloatOutOfRange",
            R"({"name": "Child", "components": [{"type": "Holder", "fields": {"speed": 1e300}}]})",
            "level.json at /objects/0/children/0/components/0/fields/speed: Root/Child: "
            "Holder.speed: expected a number, found 1e+300"},
        ErrorCase{
            "IntOutOfRange",
            R"({"name": "Child", "components": [{"type": "Holder", "fields": {"count": 4294967296}}]})",
            "level.json at /objects/0/children/0/components/0/fields/count: Root/Child: "
            "Holder.count: expected an integer, found 4294967296"},
        ErrorCase{
            "RequiredReferenceNull",
            R"({"name": "Child", "components": [{"type": "Needs", "fields": {"probe": null, "list": ["@Root", "@Root"]}}]})",
            "level.json at /objects/0/children/0/components/0/fields/probe: Root/Child: "
            "Needs.probe: a reference is required, found null"},
        ErrorCase{
            "RequiredReferenceMissing",
            R"({"name": "Child", "components": [{"type": "Needs", "fields": {"list": ["@Root", "@Root"]}}]})",
            "level.json at /objects/0/children/0/components/0/fields: Root/Child: Needs.probe: a "
            "reference is required, "
            "found none"},
        ErrorCase{
            "RequiredListTooShort",
            R"({"name": "Child", "components": [{"type": "Needs", "fields": {"probe": "@.", "list": ["@Root"]}}]})",
            "level.json at /objects/0/children/0/components/0/fields/list: Root/Child: Needs.list: "
            "needs at least 2 references, found [\"@Root\"]"},
        ErrorCase{
            "RequiredListWithNull",
            R"({"name": "Child", "components": [{"type": "Needs", "fields": {"probe": "@.", "list": ["@Root", null]}}]})",
            "level.json at /objects/0/children/0/components/0/fields/list: Root/Child: Needs.list: "
            "entry 1 is null; every entry is required"},
        ErrorCase{
            "LongValueIsCut",
            R"({"name": "Child", "components": [{"type": "Holder", "fields": {"count": [[[[1]]], "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"]}}]})",
            "level.json at /objects/0/children/0/components/0/fields/count: Root/Child: "
            "Holder.count: expected an integer, found "
            "[[[[...]]],\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa..."},
        ErrorCase{"EmptyPrefabName", R"({"prefab": ""})",
                  "level.json at /objects/0/children/0: ?: \"prefab\" must name a file"},
        ErrorCase{"PrefabFolder", R"({"prefab": "limits"})",
                  JETSKI_FIXTURE_DIR "/core/limits: is a folder"},
        ErrorCase{"PrefabCycle", R"({"prefab": "limits/loop_a.json"})",
                  "limits/loop_b.json at /object/children/0: ?: prefab limits/loop_a.json contains "
                  "itself"},
        ErrorCase{"TooManyObjects", R"({"prefab": "limits/fan_1.json"})",
                  "limits/fan_3.json at /object/children/11: Leaf11: more than 20000 objects"},
        ErrorCase{"BadPosition", R"({"name": "Child", "position": [1, "up", 3]})",
                  "level.json at /objects/0/children/0/position: Root/Child.position: expected [x, "
                  "y, z]"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SceneLoaderTest, AFileThatFailsLogsItsErrorRunsNoHooksAndLeavesAnEmptyScene) {
  // Has to exist before the load, since it collects the lines logged during its lifetime.
  LogCapture log;
  EXPECT_FALSE(engine_.LoadSceneFile(JETSKI_FIXTURE_DIR "/core/broken.json", 3));
  // An assertion, not an expectation, because the next check reads the first line. Exactly one
  // line also means that a single fault is not reported twice.
  ASSERT_EQ(log.Lines().size(), 1U);
  EXPECT_THAT(log.Lines()[0].text,
              HasSubstr("broken.json at /objects/1/components/0/fields/count: Bad: Holder.count: "
                        "expected an integer, found \"many\""));
  EXPECT_THAT(TakeJournal(), IsEmpty());
  // The index 3 passed to the failed load must not stick; the scene reports -1.
  EXPECT_EQ(scene().buildIndex(), -1);
  // The fault is in /objects/1, so another object comes before it in the file. Even that one must
  // not be left in the scene.
  EXPECT_TRUE(scene().roots().empty());
}

TEST_F(SceneLoaderTest, RequiredReferencesThatAreSetLoad) {
  // "@." means the object that holds the component, here N itself. The list names N twice and
  // still meets the minimum of two, so duplicates count as separate entries.
  Build(R"({"objects": [{"name": "N", "components": [
    {"type": "Probe"}, {"type": "Needs", "fields": {"probe": "@.", "list": ["@N", "@N"]}}]}]})");
  EXPECT_EQ(Get<Needs>("N").probe, &Get<Probe>("N"));
  EXPECT_EQ(Get<Needs>("N").spare, nullptr);
}

// Nesting that would overflow the stack while copying, expanding or describing the value.
TEST_F(SceneLoaderTest, DeepNestingIsRefusedWithAClearError) {
  // 100000 levels are far above the limit of 64. Build parses the text before it calls the loader,
  // so the expected SceneError shows that parsing got through and the loader refused the value.
  const std::string deepValue = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_THAT(
      [&] {
        Build(
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"count": )" +
            deepValue + "}}]}]}");
      },
      ::testing::ThrowsMessage<SceneError>(
          HasSubstr("level.json: values nested deeper than 64 levels")));

  // Plain child nesting is not a prefab cycle, and says so.
  std::string chain = R"({"name": "Leaf"})";
  // Each round adds two JSON levels, an object and its list. Thirty rounds give 60, and with the
  // document, the "objects" list and the leaf the total is 63, just under the limit of 64 for
  // values. The 31 nested objects therefore run into the limit of 24 for objects, which is the one
  // wanted here. More rounds could trip the other limit first.
  for (int i = 0; i < 30; ++i) chain = R"({"name": "N", "children": [)" + chain + "]}";
  EXPECT_THAT(
      [&] { Build(R"({"objects": [)" + chain + "]}"); },
      ::testing::ThrowsMessage<SceneError>(HasSubstr("objects nested deeper than 24 levels")));
}

TEST_F(SceneLoaderTest, AFolderGivenAsASceneFileIsAnErrorNotAnAbort) {
  LogCapture log;
  // The path exists but cannot be read as a scene. The load must return false and log the reason,
  // with no exception leaving the call.
  EXPECT_FALSE(engine_.LoadSceneFile(JETSKI_FIXTURE_DIR "/core", 3));
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Scene not loaded: " JETSKI_FIXTURE_DIR "/core: is a folder"));
}

TEST_F(SceneLoaderTest, ReferencesResolveByAbsoluteAndRelativePaths) {
  // Paths start at a scene root unless they begin with a dot. Seen from Root/A/Holder, "@./Leaf"
  // is its own child, "@.." is A, "@../Sibling" is a child of A, and "@../../B" climbs to Root and
  // then goes down to B.
  Build(R"({"objects": [
    {"name": "Root", "children": [
      {"name": "A", "children": [
        {"name": "Holder", "components": [{"type": "Holder", "fields": {
          "target": "@Root/B",
          "anchor": "@./Leaf",
          "probe": "@../../B",
          "list": ["@../Sibling", "@..", null, "@Other"]}}],
         "children": [{"name": "Leaf"}]},
        {"name": "Sibling"}]},
      {"name": "B", "components": [{"type": "Probe"}]}]},
    {"name": "Other"}]})");
  auto& holder = Get<Holder>("Root/A/Holder");
  EXPECT_EQ(holder.target, scene().Find("Root/B"));
  // The text in the file looks the same for each kind of reference; the type of the field decides
  // what is stored. Target gets the object, anchor its transform and probe the Probe component on
  // it.
  EXPECT_EQ(holder.anchor, &scene().Find("Root/A/Holder/Leaf")->transform());
  EXPECT_EQ(holder.probe, &Get<Probe>("Root/B"));
  // A null in a list without a minimum is kept as an entry, so the entries after it hold their
  // positions.
  EXPECT_EQ(holder.list,
            (std::vector<GameObject*>{scene().Find("Root/A/Sibling"), scene().Find("Root/A"),
                                      nullptr, scene().Find("Other")}));
}

TEST_F(SceneLoaderTest, ReferencesMayPointAtObjectsBuiltLater) {
  // First is listed before Last, so its reference can be filled in only once Last exists.
  // Resolving references while objects are still being read would fail here.
  Build(R"({"objects": [
    {"name": "First", "components": [{"type": "Holder", "fields": {"target": "@Last"}}]},
    {"name": "Last"}]})");
  EXPECT_EQ(Get<Holder>("First").target, scene().Find("Last"));
}

TEST_F(SceneLoaderTest, PrefabInstancesApplyTheirChangesAndOverrides) {
  // An override key is "Component.field" for the prefab's top object, or "Child:" in front of that
  // for an object below it. After the colon, "active" and "tag" address the object itself instead
  // of a component.
  Build(R"({"objects": [
    {"prefab": "crate.json"},
    {"prefab": "crate.json", "name": "Big", "position": [1, 2, 3],
     "overrides": {"Holder.count": 5, "Lid:Holder.count": 7, "Lid:active": false,
                   "Lid:tag": "Top"}}]})");
  // The first instance has no changes of its own, so it shows the prefab's values: counts 1 and 2,
  // and the lid active. Since the second instance changes the same fields, these checks also prove
  // that its overrides do not leak into the first.
  EXPECT_EQ(scene().Find("Crate")->tag(), "Prop");
  EXPECT_EQ(Get<Holder>("Crate").count, 1);
  EXPECT_EQ(Get<Holder>("Crate/Lid").count, 2);
  EXPECT_TRUE(scene().Find("Crate/Lid")->activeSelf());
  // References inside a prefab resolve within each instance.
  EXPECT_EQ(Get<Holder>("Crate/Lid").target, scene().Find("Crate"));

  GameObject& big = *scene().Find("Big");
  EXPECT_EQ(big.transform().position(), Vec3(1.0F, 2.0F, 3.0F));
  EXPECT_EQ(Get<Holder>("Big").count, 5);
  EXPECT_EQ(Get<Holder>("Big/Lid").count, 7);
  EXPECT_FALSE(scene().Find("Big/Lid")->activeSelf());
  EXPECT_EQ(scene().Find("Big/Lid")->tag(), "Top");
  // The top object was renamed to Big, yet the lid's reference still leads to it and not to the
  // other crate.
  EXPECT_EQ(Get<Holder>("Big/Lid").target, &big);
}

TEST_F(SceneLoaderTest, AnOverrideOfAMissingPartIsAnError) {
  // Lid is a real child, so this key fails on the part after the colon; the next one fails on the
  // object name. Both must throw, as a skipped override would hide a typing error in a level.
  EXPECT_THROW(
      Build(R"({"objects": [{"prefab": "crate.json", "overrides": {"Lid:Probe.count": 1}}]})"),
      SceneError);
  EXPECT_THROW(
      Build(R"({"objects": [{"prefab": "crate.json", "overrides": {"Box:Holder.count": 1}}]})"),
      SceneError);
}

TEST_F(SceneLoaderTest, InstantiatingAPrefabAtRunTimeCreatesAndEnablesIt) {
  GameObject& parent = engine_.CreateEmptyScene().CreateObject("Parent");
  GameObject* crate = engine_.loader().Instantiate(scene(), Prefab{"crate.json"}, &parent);
  // Stops the test on null, because the following lines use the pointer.
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->Path(), "Parent/Crate");
  EXPECT_EQ(Get<Holder>("Parent/Crate/Lid").target, crate);
  // No frame has run yet, so both hooks were called within Instantiate, Awake before OnEnable.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Crate.Awake", "Crate.OnEnable"}));
}

TEST_F(SceneLoaderTest, ActionListsCallOperationsInOrderAndSkipFailedCalls) {
  // The target's count goes 0, 3, then stays at 3 because "x" is refused, then reaches 7. The last
  // action has no "component", so SetActive goes to the object itself.
  Build(R"({"objects": [
    {"name": "Caller", "components": [{"type": "Holder", "fields": {"actions": [
      {"target": "@Target", "component": "Holder", "operation": "Add", "argument": 3},
      {"target": "@Target", "component": "Holder", "operation": "Add", "argument": "x"},
      {"target": "@Target", "component": "Holder", "operation": "Add", "argument": 4},
      {"target": "@Target", "operation": "SetActive", "argument": false}]}}]},
    {"name": "Target", "components": [{"type": "Holder"}]}]})");
  // Created after Build, so it holds only what the calls themselves log.
  LogCapture log;
  Get<Holder>("Caller").actions.Invoke();
  // Seven needs both valid calls: stopping at the failed one would leave 3.
  EXPECT_EQ(Get<Holder>("Target").count, 7);
  EXPECT_FALSE(scene().Find("Target")->activeSelf());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Holder.Add on Target cannot take the argument \"x\""));
}

TEST_F(SceneLoaderTest, FieldsOfEveryKindAreRead) {
  // The fractions used here have exact binary forms, which lets the checks below compare floats
  // with plain equality.
  Build(R"({"objects": [{"name": "H", "components": [{"type": "Holder", "fields": {
    "count": -4, "speed": 2.5, "flag": true, "label": "hi", "size": [1, 2],
    "offset": [1, 2, 3], "tint": [0.5, 0.25, 0], "names": ["a", "b"], "mode": 2,
    "spawn": "crate.json"}}]}]})");
  const auto& h = Get<Holder>("H");
  EXPECT_EQ(h.count, -4);
  EXPECT_EQ(h.speed, 2.5F);
  EXPECT_TRUE(h.flag);
  EXPECT_EQ(h.label, "hi");
  EXPECT_EQ(h.size, Vec2(1.0F, 2.0F));
  EXPECT_EQ(h.offset, Vec3(1.0F, 2.0F, 3.0F));
  // The file gives three numbers for the tint; the alpha that is left out becomes 1.
  EXPECT_EQ(h.tint, Color(0.5F, 0.25F, 0.0F, 1.0F));
  EXPECT_EQ(h.names, (std::vector<std::string>{"a", "b"}));
  // An enum field is written as its number, here 2 for High.
  EXPECT_EQ(h.mode, HolderMode::High);
  // Only the path is kept in the field; no crate appears in the scene through it.
  EXPECT_EQ(h.spawn.path, "crate.json");
}

}  // namespace
}  // namespace engine::test
