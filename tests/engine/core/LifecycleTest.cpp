#include "engine/core/Lifecycle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for a window: notes when it draws and presents, around the overlay pass.
class JournalRenderer : public FrameRenderer, public Overlay {
 public:
  void Render(Scene& /*scene*/) override { Journal().push_back("Render"); }
  // One object plays both roles, so OnGUI has an overlay to run against without a window.
  Overlay& overlay() override { return *this; }
  void Present() override { Journal().push_back("Present"); }
  void Label(float, float, float, float, std::string_view) override {}
  float Width() const override { return 1024.0F; }
  float Height() const override { return 576.0F; }
};

// Suspends once before noting, so the entry shows at which point of a frame waiting routines are
// resumed.
Routine NoteNextFrame(Probe* probe) {
  co_await WaitFrame();
  probe->Note("Routine");
}

class LifecycleTest : public CoreTest {};

TEST_F(LifecycleTest, SceneLoadRunsCreationForEveryActiveObjectThenOnEnable) {
  ASSERT_TRUE(engine_.LoadSceneFile(JETSKI_FIXTURE_DIR "/core/first.json"));
  // Off is inactive; Disabled is created but not enabled.
  EXPECT_THAT(TakeJournal(), ElementsAre("A.Awake", "C.Awake", "B.Awake", "Disabled.Awake",
                                         "A.OnEnable", "C.OnEnable", "B.OnEnable"));
  // One default frame of 1/60 s is shorter than a 0.02 s step, so no FixedUpdate is expected.
  Frames(1);
  EXPECT_THAT(TakeJournal(),
              ElementsAre("A.Start", "C.Start", "B.Start", "A.Update", "C.Update", "B.Update",
                          "A.LateUpdate", "C.LateUpdate", "B.LateUpdate"));
}

TEST_F(LifecycleTest, OneFrameRunsItsPassesInOrder) {
  JournalRenderer renderer;
  engine_.SetRenderer(&renderer);
  auto& probe = engine_.CreateEmptyScene().CreateObject("P").AddComponent<Probe>();
  probe.Invoke("Ping", 0.0);
  probe.StartRoutine("Next", NoteNextFrame(&probe));
  // Drops the Awake and OnEnable entries that AddComponent caused on an active object.
  TakeJournal();
  // One physics step: Start comes before the first step as well as the first update.
  Frames(1, 0.02);
  EXPECT_THAT(TakeJournal(),
              ElementsAre("P.Start", "P.FixedUpdate", "P.Update", "P.Ping", "P.Routine",
                          "P.LateUpdate", "Render", "P.OnGUI", "Present"));
}

TEST_F(LifecycleTest, ObjectActivatedLaterIsCreatedOnceAndStartsBeforeItsNextUpdate) {
  GameObject& object = engine_.CreateEmptyScene().CreateObject("P");
  object.SetActive(false);
  object.AddComponent<Probe>();
  // Time gathers even though no hook runs: two frames make 0.0333 s, one step is taken and 0.0133
  // s stays. The next frame therefore reaches 0.03 s and has a FixedUpdate.
  Frames(2);
  EXPECT_THAT(TakeJournal(), IsEmpty());

  object.SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("P.Awake", "P.OnEnable"));
  Frames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("P.Start", "P.FixedUpdate", "P.Update", "P.LateUpdate"));

  // Both switches take effect at once, within no frame. Awake and Start are not repeated, only
  // OnDisable and OnEnable.
  object.SetActive(false);
  object.SetActive(true);
  Frames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("P.OnDisable", "P.OnEnable", "P.FixedUpdate", "P.Update",
                                         "P.LateUpdate"));
}

TEST_F(LifecycleTest, ChildOfAnInactiveParentWaitsForTheParent) {
  GameObject& parent = engine_.CreateEmptyScene().CreateObject("Parent");
  parent.SetActive(false);
  GameObject& child = parent.CreateChild("Child");
  child.AddComponent<Probe>();
  // The child's own flag stays on; it is the parent that keeps it inactive in the hierarchy and
  // holds back its Awake.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  Frames(1);
  EXPECT_THAT(TakeJournal(), IsEmpty());

  parent.SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("Child.Awake", "Child.OnEnable"));
  parent.SetActive(false);
  EXPECT_THAT(TakeJournal(), ElementsAre("Child.OnDisable"));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooksAndStartsOnceEnabled) {
  auto& probe = engine_.CreateEmptyScene().CreateObject("P").AddComponent<Probe>();
  // Awake and OnEnable already ran inside AddComponent, so switching off adds OnDisable. Start has
  // not run yet and waits until the component is enabled again.
  probe.SetEnabled(false);  // before its first frame
  Frames(2);
  EXPECT_THAT(TakeJournal(), ElementsAre("P.Awake", "P.OnEnable", "P.OnDisable"));
  EXPECT_FALSE(probe.isActiveAndEnabled());

  probe.SetEnabled(true);
  Frames(1);
  EXPECT_THAT(TakeJournal(),
              ElementsAre("P.OnEnable", "P.Start", "P.FixedUpdate", "P.Update", "P.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyedObjectGoesAtTheEndOfTheFrameChildrenIncluded) {
  Scene& scene = engine_.CreateEmptyScene();
  GameObject& parent = scene.CreateObject("Parent");
  parent.AddComponent<Probe>();
  parent.CreateChild("Child").AddComponent<Probe>();
  Frames(1);
  TakeJournal();

  // Destroy leaves the object in place for now: it can still be found and gets all its hooks in
  // the coming frame. At the end every OnDisable runs before the first OnDestroy, parent ahead of
  // child.
  scene.Destroy(parent);
  EXPECT_NE(scene.Find("Parent/Child"), nullptr);
  Frames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("Parent.FixedUpdate", "Child.FixedUpdate", "Parent.Update",
                                         "Child.Update", "Parent.LateUpdate", "Child.LateUpdate",
                                         "Parent.OnDisable", "Child.OnDisable", "Parent.OnDestroy",
                                         "Child.OnDestroy"));
  EXPECT_EQ(scene.Find("Parent"), nullptr);
}

TEST_F(LifecycleTest, SceneLoadHappensAtTheEndOfTheFrame) {
  engine_.SetBuildScenes({"first.json", "second.json"});
  // Loads at once, unlike LoadScene below, which leaves scene 0 current until the frame ends.
  ASSERT_TRUE(engine_.LoadSceneNow(0));
  Frames(1);
  TakeJournal();

  engine_.LoadScene(1);
  EXPECT_EQ(scene().buildIndex(), 0);
  // Disabled was created but never enabled, so it gets OnDestroy without OnDisable; Off was never
  // created and gets neither.
  Frames(1);
  // The old scene finishes its frame and is torn down before the new one is built.
  EXPECT_THAT(TakeJournal(),
              ElementsAre("A.FixedUpdate", "C.FixedUpdate", "B.FixedUpdate", "A.Update", "C.Update",
                          "B.Update", "A.LateUpdate", "C.LateUpdate", "B.LateUpdate", "A.OnDisable",
                          "C.OnDisable", "B.OnDisable", "A.OnDestroy", "C.OnDestroy", "B.OnDestroy",
                          "Disabled.OnDestroy", "Next.Awake", "Next.OnEnable"));
  EXPECT_EQ(scene().buildIndex(), 1);
  EXPECT_NE(scene().Find("Next"), nullptr);
}

}  // namespace
}  // namespace engine::test
