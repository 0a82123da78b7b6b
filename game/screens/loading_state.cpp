/*
 * Takes the game from start-up to the main screen: entering the state opens the loading form and
 * hands it LoadingFinis, which closes that form, opens the main one and starts the music. play is
 * a separate step that places a level and then opens the in-level form.
 */
#include "game/screens/loading_state.h"

#include <string>

#include "core/bridge/super_sdk.h"
#include "core/data/player_data_manger.h"
#include "core/data/utile.h"
#include "core/log/log.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/enum_names.h"
#include "game/audio/audio_manager.h"
#include "game/level/component_manage.h"
#include "game/level/game_mange.h"
#include "game/screens/loading_ctrl.h"
#include "ui/form/ui_form_names.h"
#include "ui/form/ui_manager.h"

void CLoadingState::OnStateEnter() {
  GameStateBase::OnStateEnter();
  LOG::Info(std::string("开始===="), false);
  Utile record;
  // Comes before the UI check, so the registry is filled even when there is no UI manager.
  ComponentManage::Instance()->ComponentRegist();
  UGUI::CUIManager* ui = UGUI::CUIManager::Instance();
  if (ui == nullptr) return;
  ui->OpenForm(UGUI::UIFormName::Loading, false, true, false);
  // The form reads finishCall only when its bar completes, so setting it after OpenForm is early
  // enough.
  if (auto* loading = ui->GetForm<LoadingCtrl>(UGUI::UIFormName::Loading)) loading->finishCall = &LoadingFinis;
}

// Being static, it fits finishCall as a plain function pointer and needs no live state object.
void CLoadingState::LoadingFinis() {
  UGUI::CUIManager* ui = UGUI::CUIManager::Instance();
  if (ui == nullptr) return;
  ui->CloseForm(UGUI::UIFormName::Loading);
  LOG::Info(std::string("loading 界面加载完成===="), false);
  ui->OpenForm(UGUI::UIFormName::MainForm, false, true, false);
  AudioManager::Instance()->PlayBGM(engine::AudioClip::Load("music/Bgm_01"));
  if (PlayerDataManger::useSuperSdk)
    SuperSdk::AddFullVideoNoShowIntervalEntrance(std::string(engine::EnumName(eEntranceType::go_next_level)));
}

void CLoadingState::play() {
  GameMange::Instance()->SpwanLevel();
  if (UGUI::CUIManager* ui = UGUI::CUIManager::Instance())
    ui->OpenForm(UGUI::UIFormName::GamePlay, false, true, false);
}
