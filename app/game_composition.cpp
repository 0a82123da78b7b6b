/*
 * Builds a single composition value and hands it to the framework: two ordered lists over the same
 * singletons, and two callbacks for the form manager's passes.
 */
#include "app/game_composition.h"

#include "content/atlas/ab_atlas_mgr.h"
#include "content/text/text_manager.h"
#include "core/data/game_data_mgr.h"
#include "core/event/event_router.h"
#include "core/framework/game_system_composition.h"
#include "core/pool/game_object_pool.h"
#include "core/state/game_state_mgr.h"
#include "core/state/vostra_scene_mgr.h"
#include "core/timer/timer_manager.h"
#include "net/api/game_http_net.h"
#include "ui/form/ui_manager.h"

namespace app {

void ComposeGameSystem() {
  using Framework::FrameworkSingleton;
  Framework::GameSystemComposition c;
  c.startUp = {
      FrameworkSingleton::Of<GameHttpNet>(),     FrameworkSingleton::Of<CTextManager>(),
      FrameworkSingleton::Of<EventRouter>(),     FrameworkSingleton::Of<CTimerManager>(),
      FrameworkSingleton::Of<AbAtlasMgr>(),      FrameworkSingleton::Of<UGUI::CUIManager>(),
      FrameworkSingleton::Of<CGameStateMgr>(),   FrameworkSingleton::Of<CGameObjectPool>(),
      FrameworkSingleton::Of<UniGameLib::VostraSceneMgr>(), FrameworkSingleton::Of<GameDataMgr>(),
  };
  // Not the reverse of startUp: GameHttpNet and CTextManager come first there and last here, and
  // CGameStateMgr goes before CUIManager. The run test compares both orders name by name, so a
  // change to either list must be made there too.
  c.tearDown = {
      FrameworkSingleton::Of<EventRouter>(),     FrameworkSingleton::Of<CTimerManager>(),
      FrameworkSingleton::Of<AbAtlasMgr>(),      FrameworkSingleton::Of<CGameStateMgr>(),
      FrameworkSingleton::Of<UGUI::CUIManager>(), FrameworkSingleton::Of<CGameObjectPool>(),
      FrameworkSingleton::Of<UniGameLib::VostraSceneMgr>(), FrameworkSingleton::Of<GameDataMgr>(),
      FrameworkSingleton::Of<CTextManager>(),    FrameworkSingleton::Of<GameHttpNet>(),
  };
  // The instance is looked up on every call instead of being captured, so a pass that runs before
  // the form manager exists or after it is destroyed does nothing.
  c.uiUpdate = [] {
    if (UGUI::CUIManager::HasInstance()) UGUI::CUIManager::Instance()->Update();
  };
  c.uiLateUpdate = [] {
    if (UGUI::CUIManager::HasInstance()) UGUI::CUIManager::Instance()->LateUpdate();
  };
  Framework::GameSystem::SetComposition(std::move(c));
}

}  // namespace app
