#pragma once
// UserDataManager: the server client's user data, created on its first Instance() read
// (possibly from a pool thread; the base creates it under its lock). It keeps the user
// record, the values the rest of the game reads from it (the sound switches for the audio
// manager, ResVersion for the content system, the push id for the facade) and the reply
// cache, one slot per reply kind of the story service.

#include <memory>
#include <string>

#include "core/framework/singleton.h"
#include "net/api/reply_cache.h"
#include "net/api/user_data.h"

class UserDataManager : public Singleton<UserDataManager>, public net::ReplyCache {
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
  int mBillingReqIndex = 0;
  int mAdmobReqIndex = 0;
  int Version = 0;
  int CatAction = 0;
  int InPlaceCatThings = 0;
  bool ToPrintResPath = false;
  bool FBHadInit = false;
  bool CatTimeDwonOpen = false;
  bool TemListFirst = false;
  bool IsCatUiOpent = false;

 private:
  std::unique_ptr<UserData> m_userData;
  int mBroadcastIdIndex = 1;
};
