#pragma once
// UserDataManager: the server client's user data, created on its first Instance() read
// (possibly from a pool thread; the base creates it under its lock).

#include <memory>
#include <string>

#include "core/framework/singleton.h"
#include "net/records/user_data.h"

class UserDataManager : public Singleton<UserDataManager> {
 public:
  UserDataManager();

  // Creates a fresh user record.
  void Init() override;

  UserData* GetUserData() { return m_userData.get(); }

  // Adds 1 and returns the new value: 2 on the first call.
  int GetBroadcastId() { return ++mBroadcastIdIndex; }

  // The resource version put after "?" in remote bundle addresses; nothing sets another
  // value, so the addresses end in "?" and the CRC.
  std::string ResVersion;

  std::string path;
  std::string UserCountry;

 private:
  std::unique_ptr<UserData> m_userData;
  int mBroadcastIdIndex = 1;
};
