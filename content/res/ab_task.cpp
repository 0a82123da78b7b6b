/*
 * Returns a task's base fields to their initial state for reuse.
 */
#include "content/res/ab_task.h"

#include "content/bundle/ab_res_config.h"

void AbTask::Clear() {
  mIsDone = false;
  abConfigItem.reset();
  abConfig.reset();
  woker = nullptr;
  strError.clear();
}
