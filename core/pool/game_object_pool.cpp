#include "core/pool/game_object_pool.h"

void CGameObjectPool::Update() {}
