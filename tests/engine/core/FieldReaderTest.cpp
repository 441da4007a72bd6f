/*
 * Puts known values into one Holder and checks the text that ReadFieldText gives for each field by
 * name. The fixture builds the scene and assigns the fields; the parameter table pairs each name
 * with its text, so a changed value must be changed in both places. FormatFloat is then checked on
 * its own.
 */
#include "engine/core/FieldReader.h"

#include <gtest/gtest.h>

#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

struct FieldCase {
  const char* field;
  const char* text;
};

class FieldReaderTest : public CoreTest, public ::testing::WithParamInterface<FieldCase> {
 protected:
  FieldReaderTest() {
    holder_.count = -42;
    holder_.speed = 0.1F;
    holder_.flag = true;
    holder_.label = "Jet \"Ski\"";
    holder_.size = Vec2(640.0F, 0.5F);
    holder_.offset = Vec3(1.0F, -2.5F, 1e-7F);
    holder_.tint = Color(1.0F, 0.5F, 0.0F, 1.0F);
    holder_.names = {"a", "b c"};
    holder_.points = {Vec3(1.0F, 2.0F, 3.0F), Vec3(0.5F)};
    holder_.mode = HolderMode::Low;
    // The argument 3 is printed in parentheses, while the empty one leaves just the operation
    // name, as in GameObject.SetActive.
    holder_.actions.actions = {Action{&target_, "Holder", "Add", 3},
                               Action{&target_, "GameObject", "SetActive", {}}};
    holder_.spawn.path = "crate.json";
    holder_.target = &target_;
    holder_.list = {&target_, nullptr};
  }

  // Members initialise in declaration order, so scene_ has to come before the two that are built
  // from it.
  Scene& scene_ = engine_.CreateEmptyScene();
  GameObject& target_ = scene_.CreateObject("Root").CreateChild("Target");
  Holder& holder_ = scene_.CreateObject("Holder").AddComponent<Holder>();
};

TEST_P(FieldReaderTest, ReadsTheFieldAsText) {
  EXPECT_EQ(ReadFieldText(holder_, GetParam().field), GetParam().text);
}

// The fixture leaves anchor unset to cover null. Field names double as test names, so each may
// appear once.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldReaderTest,
    ::testing::Values(FieldCase{"count", "-42"}, FieldCase{"speed", "0.1"},
                      FieldCase{"flag", "true"}, FieldCase{"label", "Jet \"Ski\""},
                      FieldCase{"size", "(640, 0.5)"}, FieldCase{"offset", "(1, -2.5, 1e-07)"},
                      FieldCase{"tint", "(1, 0.5, 0, 1)"}, FieldCase{"names", "[a, b c]"},
                      FieldCase{"points", "[(1, 2, 3), (0.5, 0.5, 0.5)]"}, FieldCase{"mode", "1"},
                      FieldCase{"actions",
                                "[Root/Target:Holder.Add(3), Root/Target:GameObject.SetActive]"},
                      FieldCase{"spawn", "crate.json"}, FieldCase{"target", "Root/Target"},
                      FieldCase{"anchor", "null"}, FieldCase{"list", "[Root/Target, null]"}),
    [](const auto& test) { return std::string(test.param.field); });

TEST_F(FieldReaderTest, AFieldTheComponentDoesNotDeclareReadsAsNothing) {
  // Names match by case: count exists, Count does not.
  EXPECT_EQ(ReadFieldText(holder_, "Count"), std::nullopt);
}

TEST(FormatFloatTest, WritesTheShortestTextThatReadsBackTheSameValue) {
  EXPECT_EQ(FormatFloat(12.0F), "12");
  EXPECT_EQ(FormatFloat(0.3F), "0.3");
  // Eight digits are needed here; 0.3333333 would read back as a different float.
  EXPECT_EQ(FormatFloat(1.0F / 3.0F), "0.33333334");
  EXPECT_EQ(FormatFloat(-0.0F), "-0");
}

}  // namespace
}  // namespace engine::test
