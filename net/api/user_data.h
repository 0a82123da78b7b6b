#pragma once
// UserData: the user record. Nothing changes it after construction, so the sound
// switches stay on.

#include <string>
#include <vector>

class UserData {
 public:
  std::string UserID;
  int KeyNum = 0;
  int DiamondNum = 0;
  int CurSelectBookID = 0;
  int BgMusicIsOn = 1;
  int TonesIsOn = 1;
  int IsFirstEnter = 0;
  int IsFirstLogin = 0;
  int IsSelectFirstBook = 0;
  int IsStartReadBook = 0;
  std::string IdToken;
  std::string UserName;
  int PlatformType = 0;
  std::string JPushId;
  int TicketNum = 0;
  std::vector<int> bookList;
  std::string bookNickName;
};
