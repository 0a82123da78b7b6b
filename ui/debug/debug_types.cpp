/*
 * Ties each debug component class to a type name and ties its reference members to field names, so
 * that the component registry can reach them by text. The two dump forms have the same set of
 * fields and share one template helper, while the other classes list theirs directly. The names
 * are plain strings beside the member pointers: renaming a member in C++ leaves its string as it
 * was, and a new member stays unknown to the registry until it is listed here.
 */
#include "ui/debug/debug_types.h"

#include "engine/template/component_registry.h"
#include "ui/debug/log_console.h"
#include "ui/debug/table_test.h"
#include "ui/debug/ui_debug.h"
#include "ui/debug/ui_dump_ab.h"
#include "ui/debug/ui_dump_res.h"
#include "ui/debug/ui_test.h"

namespace UGUI {

namespace {
// Works for any class that has these seven members with these types; a missing member or another
// type stops the build.
template <class Form>
void RegisterDumpForm(const char* name) {
  using engine::Field;
  using engine::Ref;
  // When a member is inherited, &Form::member has the type of a pointer into the base class, not
  // into Form. The casts turn each one into a pointer to a member of Form, so all fields belong to
  // the type being registered.
  engine::RegisterComponentType<Form>(
      name, Field("searchType", static_cast<Ref<engine::Dropdown> Form::*>(&Form::searchType)),
      Field("btnClose", static_cast<Ref<engine::SceneObject> Form::*>(&Form::btnClose)),
      Field("btnSearch", static_cast<Ref<engine::SceneObject> Form::*>(&Form::btnSearch)),
      Field("inFilterRegex", static_cast<Ref<engine::InputField> Form::*>(&Form::inFilterRegex)),
      Field("imgSeer", static_cast<Ref<engine::Image> Form::*>(&Form::imgSeer)),
      Field("uiSearchResultTableView", static_cast<Ref<CUITableView> Form::*>(&Form::uiSearchResultTableView)),
      Field("prefabButton", static_cast<Ref<engine::SceneObject> Form::*>(&Form::prefabButton)));
}
}  // namespace

void RegisterDebugTypes() {
  RegisterDumpForm<UIDumpRes>("UIDumpRes");
  RegisterDumpForm<UIDumpAB>("UIDumpAB");
  engine::RegisterComponentType<UITest>("UITest", engine::Field("btnClose", &UITest::btnClose),
                                        engine::Field("prefabButton", &UITest::prefabButton));
  // LogConsole tests the references it uses for null, so a field left unset disables its own part
  // and not the whole console.
  engine::RegisterComponentType<LogConsole>(
      "LogConsole", engine::Field("detectorWindow", &LogConsole::detectorWindow),
      engine::Field("consoleWindow", &LogConsole::consoleWindow),
      engine::Field("detectorButton", &LogConsole::detectorButton),
      engine::Field("detectorText", &LogConsole::detectorText), engine::Field("listText", &LogConsole::listText),
      engine::Field("toggleInfo", &LogConsole::toggleInfo), engine::Field("toggleWarn", &LogConsole::toggleWarn),
      engine::Field("toggleError", &LogConsole::toggleError), engine::Field("toggleStack", &LogConsole::toggleStack),
      engine::Field("btnClose", &LogConsole::btnClose), engine::Field("btnClear", &LogConsole::btnClear));
  using Framework::UIDebug;
  // The class lives in the Framework namespace, but the registered name is the bare "UIDebug".
  engine::RegisterComponentType<UIDebug>(
      "UIDebug", engine::Field("txtFpsCur", &UIDebug::txtFpsCur), engine::Field("txtFpsMax", &UIDebug::txtFpsMax),
      engine::Field("txtAssetMenUsed", &UIDebug::txtAssetMenUsed),
      engine::Field("txtAssetMenTotal", &UIDebug::txtAssetMenTotal),
      engine::Field("txtMonoMenUsed", &UIDebug::txtMonoMenUsed),
      engine::Field("txtMonoMenTotal", &UIDebug::txtMonoMenTotal),
      engine::Field("txtConfigTimeStamp", &UIDebug::txtConfigTimeStamp), engine::Field("uiCanvas", &UIDebug::uiCanvas),
      engine::Field("btnFPS", &UIDebug::btnFPS), engine::Field("txtInfo", &UIDebug::txtInfo));
  engine::RegisterComponentType<TableTest>("TableTest", engine::Field("Text1", &TableTest::Text1),
                                           engine::Field("Text2", &TableTest::Text2));
}

}  // namespace UGUI
