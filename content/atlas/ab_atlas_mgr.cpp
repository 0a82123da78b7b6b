#include "content/atlas/ab_atlas_mgr.h"

AbAtlasMgr::~AbAtlasMgr() = default;
