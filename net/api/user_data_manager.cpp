/*
 * Stores the writable folder's path at construction; Init replaces the user record, which
 * invalidates earlier GetUserData() pointers.
 */
#include "net/api/user_data_manager.h"

#include "core/util/game_utility.h"

UserDataManager::UserDataManager() : path(GameUtility::WritablePath()) {}

void UserDataManager::Init() { m_userData = std::make_unique<UserData>(); }
