#pragma once
// TostUICtrl: the toast form. A toast shows its line fully for 0.8 s, fades out over 1 s
// and closes its form; a second toast on the open form replaces the text and fades again,
// and the first fade's end still closes the form.

#include <string>

#include "ui/form/base_ui_form.h"

class TostUICtrl : public UGUI::BaseUIForm {
 public:
  static constexpr float kShowSeconds = 0.8f;
  static constexpr float kFadeSeconds = 1.0f;

  void ShowPhoneToast(const std::string& text);

  // Opens the toast form and shows the text on it (nothing when it cannot be opened).
  static void ShowOnToastForm(const std::string& text);
};
