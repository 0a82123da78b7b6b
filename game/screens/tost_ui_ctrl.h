#pragma once
// TostUICtrl: the toast form. A toast shows its line fully for 0.8 s, fades out over 1 s
// and closes its form; a second toast on the open form replaces the first one, whose fade
// then stops touching the form.

#include <string>

#include "ui/form/base_ui_form.h"

class TostUICtrl : public UGUI::BaseUIForm {
 public:
  static constexpr float kShowSeconds = 0.8f;
  static constexpr float kFadeSeconds = 1.0f;

  void ShowPhoneToast(const std::string& text);

  // Opens the toast form and shows the text on it (nothing when it cannot be opened).
  static void ShowOnToastForm(const std::string& text);

 private:
  int shown_ = 0;  // toasts shown on this form; only the latest one's fade acts
};
