/*
 * Runs the consent question over two saved values, one telling whether it still has to be asked
 * and one holding the answer. Start shows the dialog and stops game time while the question is
 * open. The answer buttons all end in Answer, which saves the choice, lets time run and passes it
 * on to the ads.
 */
#include "game/services/ConsentScript.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AddressBook.h"
#include "engine/platform/Platform.h"
#include "game/services/Services.h"

namespace game {

// The saved value defaults to 0, so a first run finds the question open; any other value closes
// it.
bool ConsentScript::showConsent(engine::PreferenceStore& store) {
  return SavedProgress(store).ShowConsent() == 0;
}

bool ConsentScript::getuserconsent(engine::PreferenceStore& store) {
  return SavedProgress(store).SetConsent() != 0;
}

void ConsentScript::DescribeFields(engine::FieldVisitor& v) {
  v.Visit("PrivacyLink", PrivacyLink);
  v.Visit("dialog", dialog);
}

void ConsentScript::DescribeOperations(engine::OperationTable& ops) {
  ops.Add("Yes", this, &ConsentScript::Yes);
  ops.Add("No", this, &ConsentScript::No);
  ops.Add("Decline", this, &ConsentScript::Decline);
  ops.Add("openPrivacyPolicy", this, &ConsentScript::openPrivacyPolicy);
  ops.Add("ShowConsentDialog", this, &ConsentScript::ShowConsentDialog);
}

// The dialog is shown as the scene loads, so that the renderer prepares its textures and text with
// the rest of the first scene rather than in the first frame; Start decides again, as a
// preference may have changed since.
void ConsentScript::Awake() { ShowDialog(showConsent(engine().prefs())); }

void ConsentScript::Start() {
  engine::PreferenceStore& store = engine().prefs();
  const bool open = showConsent(store);
  if (open) {
    // Preset to refusal until the player answers.
    Progress(*this).SetSetConsent(0);
    engine().SetTimeScale(0.0);
  } else {
    // Set explicitly, so a scene entered with time still stopped from before does not stay frozen.
    engine().SetTimeScale(1.0);
  }
  ShowDialog(open);
  if (!open) {
    engine::Log::Info(getuserconsent(store) ? "Consent Given as True" : "Consent Given as False");
  }
  engine::Log::Info("Initailizing start called...");
}

void ConsentScript::Yes() {
  Progress(*this).SetShowConsent(1);
  Answer("Yes", 1);
}

void ConsentScript::No() {
  Progress(*this).SetShowConsent(1);
  Answer("No", 0);
}

// Unlike No, this leaves showConsent as it is, so a question that was still open is asked again at
// the next start.
void ConsentScript::Decline() { Answer("Decline", 0); }

void ConsentScript::openPrivacyPolicy() {
  Progress(*this).SetShowConsent(1);
  if (PrivacyLink.empty()) {
    engine().addresses().Open(kPrivacyAddressName, engine().platform());
  } else {
    engine().platform().OpenURL(PrivacyLink);
  }
}

// Neither stops time nor changes the saved answer; that stays in force until a button is pressed.
void ConsentScript::ShowConsentDialog() { ShowDialog(true); }

void ConsentScript::Answer(std::string_view button, int consent) {
  ShowDialog(false);
  SavedProgress progress = Progress(*this);
  progress.SetSetConsent(consent);
  engine().SetTimeScale(1.0);
  engine::Log::Info("Consent: " + std::string(button) + " pressed Consent Given " +
                    std::to_string(progress.SetConsent()));
  // Must follow the save above, because ApplyConsent takes the choice from the preferences, not
  // from an argument.
  Ads(*this).ApplyConsent();
}

void ConsentScript::ShowDialog(bool show) {
  if (dialog != nullptr) dialog->SetActive(show);
}

}  // namespace game
