#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class PreferenceStore;
}

namespace game {

// Asks the player once for consent to personalised ads and data collection, keeps the answer,
// holds game time still while the question asked at start is open, and offers the privacy
// page. Its handlers are bound to the dialog's controls and the settings panel.
class ConsentScript : public engine::Component {
  ENGINE_COMPONENT(ConsentScript)
 public:
  // The privacy page's name in the address book, used while PrivacyLink is empty.
  static constexpr std::string_view kPrivacyAddressName = "PrivacyPolicyAddress";

  std::string PrivacyLink;
  engine::GameObject* dialog = nullptr;

  // True while the question is open.
  static bool showConsent(engine::PreferenceStore& store);
  // True when the player consented. Silence is not consent: unanswered reads as false.
  static bool getuserconsent(engine::PreferenceStore& store);

  void DescribeFields(engine::FieldVisitor& v) override;
  void DescribeOperations(engine::OperationTable& ops) override;
  void Awake() override;
  void Start() override;

  void Yes();
  void No();
  void Decline();
  void openPrivacyPolicy();
  void ShowConsentDialog();

 private:
  // Hides the dialog, stores the consent, lets time run again and hands the choice to the ads.
  void Answer(std::string_view button, int consent);
  void ShowDialog(bool show);
};

}  // namespace game
